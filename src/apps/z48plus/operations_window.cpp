// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/operations_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <chrono>
#include <fstream>

#include "texts/translate.h"
#include "history/local_time.h"
#include "operations/operations_store.h"
#include "operations/report_csv.h"
#include "recording/history_reader.h"
#include "reports/pdf_report.h"

namespace z48plus {

using namespace operations;

namespace {

// Shows the operations log of one month, for one generator or all of them, and writes the same
// data to a PDF or CSV report. Collect() turns the two filters into a TReport; Refresh() rebuilds
// the tables, totals and maintenance lines from it, and WriteReport() puts it into a file.
// AddService() and MarkRunAsTest() change the log and then call Refresh(), so the screen is read
// back from the store. In the generator filter 0 stands for all, and without a log the tables stay
// empty. Fixed texts live in RetranslateUi(), apart from the data.
QString S(const std::string &s) { return QString::fromStdString(s); }

// The tables' column captions; an empty one has no caption.
constexpr const char *kRunColumns[] = {
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Gerador"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Início"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Duração"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Causa"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Término"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "kWh"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Em carga"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Temp. máx."),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Pressão mín."),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Tensão"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Frequência"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Alarmes")};
// The order must match the cells Refresh() hands to AddRow() for outages_; the sixth column takes
// the word for a brief outage.
constexpr const char *kOutageColumns[] = {
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Gerador"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Início"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Duração"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Transferência"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Retorno à rede"), ""};
constexpr const char *kTestColumns[] = {
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Gerador"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Início"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Duração"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Resultado"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Motivos")};
constexpr const char *kJournalColumns[] = {
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Gerador"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Data"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Horímetro"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Responsável"),
    QT_TRANSLATE_NOOP("z48plus::TOperationsWindow", "Serviço")};

// N comes from the array itself, the same one whose size Table() was given, so captions and
// columns agree in number.
template <std::size_t N> void SetColumns(QTableWidget *t, const char *const (&columns)[N]) {
  QStringList captions;
  for (const char *c : columns)
    captions << (*c ? TOperationsWindow::tr(c) : QString());
  t->setHorizontalHeaderLabels(captions);
}

// The table has no parent yet; the layout or tab widget it is added to takes ownership. Editing is
// off because the cells are copies of the log and Refresh() throws them away.
QTableWidget *Table(int columns, const char *name) {
  auto *t = new QTableWidget(0, columns);
  t->setObjectName(QString::fromLatin1(name));
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// The cells must come in the order of the table's captions. Sorting has to stay off: with it on,
// setItem() could move the row while its other cells are still being filled.
void AddRow(QTableWidget *t, const QStringList &cells) {
  const int row = t->rowCount();
  t->insertRow(row);
  for (int c = 0; c < cells.size(); ++c)
    t->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// A missing value becomes a dash, which keeps it apart from a measured 0.
QString Optional(const std::optional<double> &v, int decimals, const char *unit) {
  return v ? S(DecimalText(*v, decimals)) + " " + QString::fromUtf8(unit) : QStringLiteral("—");
}

// Only Min is tested before both ends are read, so a TRange must have Max set whenever it has Min.
QString Range(const TRange &r, int decimals, const char *unit) {
  return r.Min ? TOperationsWindow::tr("%1 a %2 %3")
                     .arg(S(DecimalText(*r.Min, decimals)), S(DecimalText(*r.Max, decimals)),
                          QString::fromUtf8(unit))
               : QStringLiteral("—");
}

} // namespace

TOperationsWindow::TOperationsWindow(TOptions options, QWidget *parent)
    : QWidget(parent, Qt::Window), options_(std::move(options)) {
  setObjectName(QStringLiteral("Operacao"));
  auto *layout = new QVBoxLayout(this);
  auto *filters = new QHBoxLayout;
  unitLabel_ = new QLabel;
  filters->addWidget(unitLabel_);
  unit_ = new QComboBox;
  unit_->setObjectName(QStringLiteral("unidade"));
  // Data 0 means all generators. The text is filled in by RetranslateUi(), which addresses this
  // item by index 0, so it must stay the first.
  unit_->addItem(QString(), 0);
  for (const auto &g : options_.generators)
    unit_->addItem(S(g.Name), g.Unit);
  filters->addWidget(unit_);
  monthLabel_ = new QLabel;
  filters->addWidget(monthLabel_);
  month_ = new QDateEdit(QDate::currentDate());
  month_->setObjectName(QStringLiteral("mes"));
  month_->setDisplayFormat(QStringLiteral("MM/yyyy"));
  filters->addWidget(month_);
  filters->addStretch();
  auto *report = report_ = new QPushButton;
  report->setObjectName(QStringLiteral("Relatorio"));
  filters->addWidget(report);
  layout->addLayout(filters);
  totals_ = new QLabel;
  totals_->setObjectName(QStringLiteral("totais"));
  layout->addWidget(totals_);

  tabs_ = new QTabWidget;
  runs_ = Table(int(std::size(kRunColumns)), "funcionamentos");
  outages_ = Table(int(std::size(kOutageColumns)), "faltas");
  tests_ = Table(int(std::size(kTestColumns)), "testes");
  auto *testsPage = new QWidget;
  auto *testsLayout = new QVBoxLayout(testsPage);
  auto *ratedRow = new QHBoxLayout;
  ratedLabel_ = new QLabel;
  ratedRow->addWidget(ratedLabel_);
  rated_ = new QDoubleSpinBox;
  rated_->setObjectName(QStringLiteral("potenciaNominal"));
  rated_->setRange(0, 100000);
  rated_->setDecimals(1);
  ratedRow->addWidget(rated_);
  ratedRow->addStretch();
  testsLayout->addLayout(ratedRow);
  testsLayout->addWidget(tests_);

  auto *servicePage = new QWidget;
  auto *serviceLayout = new QVBoxLayout(servicePage);
  maintenance_ = new QLabel;
  maintenance_->setObjectName(QStringLiteral("manutencao"));
  maintenance_->setWordWrap(true);
  serviceLayout->addWidget(maintenance_);
  journal_ = Table(int(std::size(kJournalColumns)), "diario");
  serviceLayout->addWidget(journal_);
  auto *add = add_ = new QPushButton;
  add->setObjectName(QStringLiteral("RegistrarServico"));
  auto *addRow = new QHBoxLayout;
  addRow->addStretch();
  addRow->addWidget(add);
  serviceLayout->addLayout(addRow);

  auto *runsPage = new QWidget;
  auto *runsLayout = new QVBoxLayout(runsPage);
  runsLayout->addWidget(runs_);
  auto *mark = mark_ = new QPushButton;
  mark->setObjectName(QStringLiteral("MarcarTeste"));
  mark->setCheckable(true);
  auto *markRow = new QHBoxLayout;
  markRow->addStretch();
  markRow->addWidget(mark);
  runsLayout->addLayout(markRow);
  // Sets the button to the chosen run, using the flags Refresh() stores in the row's first cell:
  // UserRole + 1 says whether the run may be marked, UserRole + 2 whether it is. With no row
  // chosen the button is disabled and unchecked.
  connect(runs_, &QTableWidget::currentCellChanged, this, [this, mark](int row) {
    const QTableWidgetItem *item = row >= 0 ? runs_->item(row, 0) : nullptr;
    // Without the blocker, setChecked() would emit toggled, and merely choosing another run could
    // write a mark to the log.
    const QSignalBlocker block(mark);
    mark->setEnabled(item && item->data(Qt::UserRole + 1).toBool());
    mark->setChecked(item && item->data(Qt::UserRole + 2).toBool());
  });
  connect(mark, &QPushButton::toggled, this, [this](bool on) {
    if (runs_->currentRow() >= 0)
      MarkRunAsTest(runs_->currentRow(), on);
  });
  mark->setEnabled(false);
  tabs_->addTab(runsPage, QString());
  tabs_->addTab(outages_, QString());
  tabs_->addTab(testsPage, QString());
  tabs_->addTab(servicePage, QString());
  layout->addWidget(tabs_);
  resize(1000, 520);
  RetranslateUi();

  // Connected only after the widgets exist: adding the first item to unit_ already changes its
  // current index, and a Refresh() at that point would reach for tables not yet made. The call at
  // the end of the constructor does the first fill.
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(month_, &QDateEdit::dateChanged, this, [this] { Refresh(); });
  connect(report, &QPushButton::clicked, this, [this] { ReportClick(); });
  connect(add, &QPushButton::clicked, this, [this] { RegisterServiceClick(); });
  // editingFinished comes on Enter and also when the box loses focus, so an unchanged value can be
  // stored again. With all generators chosen there is no single unit to store it for.
  connect(rated_, &QDoubleSpinBox::editingFinished, this, [this] {
    const auto unit = static_cast<std::uint8_t>(unit_->currentData().toInt());
    if (unit == 0 || !options_.log)
      return;
    options_.log->SetRatedKw(unit, rated_->value());
    if (options_.storeRatedKw)
      options_.storeRatedKw(unit, rated_->value());
  });
  Refresh();
}

TOperationsWindow::~TOperationsWindow() = default;

// Called by the constructor and again on each language change, so it sets texts on existing
// widgets and creates none. The tab indexes follow the order of the addTab() calls.
void TOperationsWindow::RetranslateUi() {
  setWindowTitle(tr("Operação"));
  unitLabel_->setText(tr("Gerador:"));
  unit_->setItemText(0, tr("Todos"));
  monthLabel_->setText(tr("Mês:"));
  report_->setText(tr("Relatório..."));
  SetColumns(runs_, kRunColumns);
  SetColumns(outages_, kOutageColumns);
  SetColumns(tests_, kTestColumns);
  SetColumns(journal_, kJournalColumns);
  ratedLabel_->setText(tr("Potência nominal do gerador (kW):"));
  // A spin box shows this text in place of its minimum, so a rating of 0 reads as not given. The
  // range must keep starting at 0 for that.
  rated_->setSpecialValueText(tr("não informada"));
  add_->setText(tr("Registrar serviço..."));
  mark_->setText(tr("Contar como teste periódico"));
  tabs_->setTabText(0, tr("Funcionamentos"));
  tabs_->setTabText(1, tr("Faltas de rede"));
  tabs_->setTabText(2, tr("Testes"));
  tabs_->setTabText(3, tr("Manutenção"));
}

void TOperationsWindow::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange)
    return;
  RetranslateUi();
  // The rows and totals are words too: drawn again, the chosen run still chosen.
  const int row = runs_->currentRow();
  // Empties and refills the runs table, which loses the current row; hence the row is saved before
  // and chosen again after, if the new table still reaches that far.
  Refresh();
  if (row >= 0 && row < runs_->rowCount())
    runs_->setCurrentCell(row, 0);
}

// Milliseconds since 1970 in UTC, the form in which AddService() stamps its entries. A clock given
// in options_.now replaces the system's.
std::int64_t TOperationsWindow::Now() const {
  if (options_.now)
    return options_.now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A unit that is not in the list leaves the choice as it is. A new choice refreshes the window
// through currentIndexChanged.
void TOperationsWindow::SelectUnit(std::uint8_t unit) {
  const int i = unit_->findData(unit);
  if (i >= 0)
    unit_->setCurrentIndex(i);
}

// The day is fixed at 1 because Collect() uses just the year and month.
void TOperationsWindow::SelectMonth(int year, int month) { month_->setDate(QDate(year, month, 1)); }

// Gives an empty report when there is no log. A failure to read the store comes out as an
// exception, which Refresh() and ReportClick() catch.
TReport TOperationsWindow::Collect() const {
  TReport report;
  if (!options_.log)
    return report;
  const QDate d = month_->date();
  // Any day of March 2024 gives the text 2024-03. The result is dereferenced without a test, so
  // the format must stay one that MonthPeriod() accepts.
  TPeriod period = *MonthPeriod(d.toString(QStringLiteral("yyyy-MM")).toStdString());
  std::vector<std::pair<std::uint8_t, std::string>> units;
  for (const auto &g : options_.generators)
    units.emplace_back(g.Unit, g.Name);
  return CollectReport(options_.log->Store(), units,
                       static_cast<std::uint8_t>(unit_->currentData().toInt()), period, Now(),
                       options_.log->Options().Criteria, options_.log->Options().DueSoon);
}

void TOperationsWindow::Refresh() {
  // Emptied before the read, so that after a failure the error text does not stand over the rows
  // of an earlier choice.
  for (QTableWidget *t : {runs_, outages_, tests_, journal_})
    t->setRowCount(0);
  const auto unit = static_cast<std::uint8_t>(unit_->currentData().toInt());
  // The rating belongs to a single generator, so the box is off while all are chosen.
  rated_->setEnabled(unit != 0 && options_.log);
  if (options_.log && unit != 0) {
    const auto &rated = options_.log->Options().RatedKw;
    const auto it = rated.find(unit);
    const QSignalBlocker block(rated_);
    rated_->setValue(it == rated.end() ? 0 : it->second);
  }
  TReport report;
  try {
    report = Collect();
  } catch (const std::exception &e) {
    totals_->setText(tr("Não foi possível ler o registro de operação: %1").arg(S(e.what())));
    return;
  }
  TTotals all;
  QStringList due;
  for (const TUnitReport &u : report.Units) {
    const QString name = S(u.Name);
    for (const TRun &r : u.Runs) {
      QString alarms;
      for (int a : r.Alarms)
        alarms += (alarms.isEmpty() ? "" : ", ") + QString::number(a);
      const QString end = QCoreApplication::translate("operations", EndCaption(r.End));
      // An EndMs of 0 marks a run still going on, which has no duration to show yet. A non-zero
      // GapMs adds the length of the gap to the caption of the run's end.
      AddRow(runs_, {name, S(LocalText(r.StartMs)),
                     r.EndMs ? S(DurationText(r.DurationMs())) : tr("em andamento"),
                     QCoreApplication::translate("operations", CauseCaption(r.Cause)),
                     r.GapMs ? tr("%1 (lacuna %2)").arg(end, S(DurationText(r.GapMs))) : end,
                     S(DecimalText(r.EnergyKWh, 1)), S(DurationText(r.OnLoadMs)),
                     Optional(r.MaxWaterC, 0, "°C"), Optional(r.MinOilBar, 2, "bar"),
                     Range(r.GenVoltage, 0, "V"), Range(r.GenFrequency, 1, "Hz"), alarms});
      // The first cell carries the run's id and flags, so the mark button and MarkRunAsTest() work
      // from the chosen row without keeping the report.
      QTableWidgetItem *first = runs_->item(runs_->rowCount() - 1, 0);
      first->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.Id));
      // A run in mode Test is a test anyway; a closed one in another mode may be counted.
      first->setData(Qt::UserRole + 1, r.EndMs != 0 && !r.TestMode);
      first->setData(Qt::UserRole + 2, r.MarkedTest);
      if (r.IsTest())
        AddRow(tests_, {name, S(LocalText(r.StartMs)),
                        r.EndMs ? S(DurationText(r.DurationMs())) : tr("em andamento"),
                        r.Test == TTestResult::trPassed   ? tr("Aprovado")
                        : r.Test == TTestResult::trFailed ? tr("Reprovado")
                                                          : QString(),
                        texts::Translate(TestReasonsText(r.TestReasons))});
    }
    // TransferMs and BackToMainsMs are optional; a dash stands for a time that is not there, as
    // distinct from one of 0.
    for (const TOutage &o : u.Outages)
      AddRow(outages_, {name, S(LocalText(o.StartMs)),
                        o.EndMs ? S(DurationText(o.DurationMs())) : tr("em andamento"),
                        o.TransferMs ? S(DurationText(*o.TransferMs)) : QStringLiteral("—"),
                        o.BackToMainsMs ? S(DurationText(*o.BackToMainsMs)) : QStringLiteral("—"),
                        o.Brief ? tr("breve") : QString()});
    // The hour meter counts seconds: 4,500,000 / 3600 gives 1250 hours.
    for (const TJournalEntry &j : u.Journal)
      AddRow(journal_, {name, S(LocalText(j.TimeMs)),
                        j.HourMeterS ? S(DecimalText(static_cast<double>(*j.HourMeterS) / 3600.0, 1)) + " h"
                                     : QStringLiteral("—"),
                        S(j.Who), S(j.What)});
    // Adds up over the generators in the report, except for the longest outage, which is a
    // maximum: 5 minutes on one unit and 12 on another give 12, not 17.
    all.RunMs += u.Total.RunMs;
    all.EnergyKWh += u.Total.EnergyKWh;
    all.Runs += u.Total.Runs;
    all.Outages += u.Total.Outages;
    all.LongestOutageMs = std::max(all.LongestOutageMs, u.Total.LongestOutageMs);
    // Each clause is a text of its own: the line lists what holds for the unit.
    QString line = "<b>" + name.toHtmlEscaped() + "</b>: ";
    if (u.Maintenance) {
      const TMaintenanceStatus &m = *u.Maintenance;
      const QString hours = S(DecimalText(m.HoursLeft, 0));
      // The due date is read as soon as DaysLeft is present, so the two must be set together. The
      // first ten characters of the local time are taken as the date.
      line += m.DaysLeft ? tr("próxima manutenção em %1 h ou %2 dias (%3)")
                               .arg(hours, QString::number(*m.DaysLeft),
                                    S(LocalText(*m.DueDateMs)).left(10))
                         : tr("próxima manutenção em %1 h").arg(hours);
      // Overdue is tested first, so a unit with both flags set is shown as overdue.
      if (m.Overdue)
        line += tr(" — <font color='#b00000'>vencida</font>");
      else if (m.DueSoon)
        line += tr(" — <font color='#b06000'>vence em breve</font>");
    } else {
      line += tr("manutenção ainda não lida do controlador");
    }
    line += tr("; último teste aprovado: %1")
                .arg(u.Test.LastPassed ? S(LocalText(u.Test.LastPassed->EndMs)) : tr("nenhum"));
    if (u.Test.Overdue)
      line += tr(" — <font color='#b00000'>teste atrasado</font>");
    due << line;
  }
  for (QTableWidget *t : {runs_, outages_, tests_, journal_})
    t->resizeColumnsToContents();
  // An hour is 3.6e6 ms, so 5,400,000 ms reads as 1.5 h. With no outages the longest one is a
  // dash.
  totals_->setText(tr("No mês: %1 h de funcionamento, %2 kWh, %3 funcionamentos, "
                      "%4 faltas de rede, a maior de %5")
                       .arg(S(DecimalText(static_cast<double>(all.RunMs) / 3.6e6, 1)),
                            S(DecimalText(all.EnergyKWh, 1)), QString::number(all.Runs),
                            QString::number(all.Outages),
                            all.Outages ? S(DurationText(all.LongestOutageMs)) : QStringLiteral("—")));
  // The lines are HTML: they are joined with a break tag, and the generator's name was escaped so
  // that its characters cannot act as markup.
  maintenance_->setText(due.join("<br>"));
}

void TOperationsWindow::AddService(const QString &who, const QString &what) {
  if (!options_.log || options_.generators.empty())
    return;
  // An entry belongs to one generator; with all chosen it goes to the first one configured.
  auto unit = static_cast<std::uint8_t>(unit_->currentData().toInt());
  if (unit == 0)
    unit = options_.generators.front().Unit;
  TJournalEntry e;
  e.Unit = unit;
  e.TimeMs = Now();
  // The hour meter is taken from the maintenance data in the store, not asked of the user. When
  // there is none, the entry goes in without it and the journal shows a dash.
  if (const auto m = options_.log->Store().Maintenance(unit))
    e.HourMeterS = m->HourMeterS;
  e.Who = who.trimmed().toStdString();
  e.What = what.trimmed().toStdString();
  options_.log->AddJournalEntry(e);
  Refresh();
}

void TOperationsWindow::MarkRunAsTest(int row, bool marked) {
  // Null for a row outside the table, and then nothing is marked. The item must not be used after
  // Refresh(), which deletes the table's items.
  const QTableWidgetItem *item = runs_->item(row, 0);
  if (!item || !options_.log)
    return;
  try {
    options_.log->MarkAsTest(item->data(Qt::UserRole).toLongLong(), marked);
  } catch (const std::exception &e) {
    QMessageBox::warning(this, windowTitle(), tr("Não foi possível gravar: %1").arg(S(e.what())));
  }
  // Runs after a failed write too, so the table shows what the log holds and not what was clicked.
  Refresh();
}

void TOperationsWindow::RegisterServiceClick() {
  // The dialog owns the fields, so who and what can still be read after exec() returns; they are
  // destroyed with it when the function ends.
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Registrar serviço"));
  auto *form = new QFormLayout(&dialog);
  auto *who = new QLineEdit;
  auto *what = new QPlainTextEdit;
  form->addRow(tr("Responsável:"), who);
  form->addRow(tr("Serviço realizado:"), what);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The description is required, the name is not: a blank description ends here without a message.
  if (dialog.exec() != QDialog::Accepted || what->toPlainText().trimmed().isEmpty())
    return;
  try {
    AddService(who->text(), what->toPlainText());
  } catch (const std::exception &e) {
    QMessageBox::warning(this, windowTitle(),
                         tr("O serviço não foi registrado: %1").arg(S(e.what())));
  }
}

void TOperationsWindow::WriteReport(const QString &path) {
  if (!options_.log)
    throw std::runtime_error("no operations log");
  // Collected anew rather than taken from the screen, so it includes what was logged since the
  // last Refresh().
  TReport report = Collect();
  // The extension alone decides the format, in either case: x.PDF becomes a PDF, while any other
  // name, even one with no extension, gets CSV.
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    // The PDF writer also gets a reader on the log's own database file; the CSV is made from the
    // report alone.
    recording::THistoryReader reader(options_.log->Options().Path);
    reports::WritePdfReport(report, reader, path);
    return;
  }
  // Binary mode keeps the line ends exactly as WriteReportCsv() writes them. An existing file is
  // replaced.
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  if (out)
    WriteReportCsv(out, report);
  // Catches a file that did not open, a failed write and a failed flush. The flush is explicit
  // because an error while the stream is being destroyed would go unnoticed.
  if (!out || !out.flush())
    throw std::runtime_error("cannot write " + path.toStdString());
}

void TOperationsWindow::ReportClick() {
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Relatório"), QString(), QStringLiteral("PDF (*.pdf);;CSV (*.csv)"));
  // The file dialog returns an empty path when it is cancelled.
  if (path.isEmpty())
    return;
  try {
    WriteReport(path);
  } catch (const std::exception &e) {
    QMessageBox::warning(this, windowTitle(),
                         tr("O relatório não foi gravado: %1").arg(S(e.what())));
  }
}

} // namespace z48plus
