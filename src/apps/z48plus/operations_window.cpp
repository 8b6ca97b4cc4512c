// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/operations_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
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

#include "desktop/text_translation.h"
#include "history/local_time.h"
#include "operations/operations_store.h"
#include "operations/report_csv.h"
#include "recording/history_reader.h"
#include "reports/pdf_report.h"

namespace z48plus {

using namespace operations;

namespace {

QString S(const std::string &s) { return QString::fromStdString(s); }

QTableWidget *Table(const QStringList &captions, const char *name) {
  auto *t = new QTableWidget(0, static_cast<int>(captions.size()));
  t->setObjectName(QString::fromLatin1(name));
  t->setHorizontalHeaderLabels(captions);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

void AddRow(QTableWidget *t, const QStringList &cells) {
  const int row = t->rowCount();
  t->insertRow(row);
  for (int c = 0; c < cells.size(); ++c)
    t->setItem(row, c, new QTableWidgetItem(cells[c]));
}

QString Optional(const std::optional<double> &v, int decimals, const char *unit) {
  return v ? S(DecimalText(*v, decimals)) + " " + QString::fromUtf8(unit) : QStringLiteral("—");
}

QString Range(const TRange &r, int decimals, const char *unit) {
  return r.Min ? S(DecimalText(*r.Min, decimals)) + " a " + S(DecimalText(*r.Max, decimals)) +
                     " " + QString::fromUtf8(unit)
               : QStringLiteral("—");
}

} // namespace

TOperationsWindow::TOperationsWindow(TOptions options, QWidget *parent)
    : QWidget(parent, Qt::Window), options_(std::move(options)) {
  setObjectName(QStringLiteral("Operacao"));
  setWindowTitle(QString::fromUtf8("Operação"));
  auto *layout = new QVBoxLayout(this);
  auto *filters = new QHBoxLayout;
  filters->addWidget(new QLabel(QString::fromUtf8("Gerador:")));
  unit_ = new QComboBox;
  unit_->setObjectName(QStringLiteral("unidade"));
  unit_->addItem(QString::fromUtf8("Todos"), 0);
  for (const auto &g : options_.generators)
    unit_->addItem(S(g.Name), g.Unit);
  filters->addWidget(unit_);
  filters->addWidget(new QLabel(QString::fromUtf8("Mês:")));
  month_ = new QDateEdit(QDate::currentDate());
  month_->setObjectName(QStringLiteral("mes"));
  month_->setDisplayFormat(QStringLiteral("MM/yyyy"));
  filters->addWidget(month_);
  filters->addStretch();
  auto *report = new QPushButton(QString::fromUtf8("Relatório..."));
  report->setObjectName(QStringLiteral("Relatorio"));
  filters->addWidget(report);
  layout->addLayout(filters);
  totals_ = new QLabel;
  totals_->setObjectName(QStringLiteral("totais"));
  layout->addWidget(totals_);

  tabs_ = new QTabWidget;
  runs_ = Table({QString::fromUtf8("Gerador"), QString::fromUtf8("Início"),
                 QString::fromUtf8("Duração"), QString::fromUtf8("Causa"),
                 QString::fromUtf8("Término"), QString::fromUtf8("kWh"),
                 QString::fromUtf8("Em carga"), QString::fromUtf8("Temp. máx."),
                 QString::fromUtf8("Pressão mín."), QString::fromUtf8("Tensão"),
                 QString::fromUtf8("Frequência"), QString::fromUtf8("Alarmes")},
                "funcionamentos");
  outages_ = Table({QString::fromUtf8("Gerador"), QString::fromUtf8("Início"),
                    QString::fromUtf8("Duração"), QString::fromUtf8("Transferência"),
                    QString::fromUtf8("Retorno à rede"), QString()},
                   "faltas");
  tests_ = Table({QString::fromUtf8("Gerador"), QString::fromUtf8("Início"),
                  QString::fromUtf8("Duração"), QString::fromUtf8("Resultado"),
                  QString::fromUtf8("Motivos")},
                 "testes");
  auto *testsPage = new QWidget;
  auto *testsLayout = new QVBoxLayout(testsPage);
  auto *ratedRow = new QHBoxLayout;
  ratedRow->addWidget(new QLabel(QString::fromUtf8("Potência nominal do gerador (kW):")));
  rated_ = new QDoubleSpinBox;
  rated_->setObjectName(QStringLiteral("potenciaNominal"));
  rated_->setRange(0, 100000);
  rated_->setDecimals(1);
  rated_->setSpecialValueText(QString::fromUtf8("não informada"));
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
  journal_ = Table({QString::fromUtf8("Gerador"), QString::fromUtf8("Data"),
                    QString::fromUtf8("Horímetro"), QString::fromUtf8("Responsável"),
                    QString::fromUtf8("Serviço")},
                   "diario");
  serviceLayout->addWidget(journal_);
  auto *add = new QPushButton(QString::fromUtf8("Registrar serviço..."));
  add->setObjectName(QStringLiteral("RegistrarServico"));
  auto *addRow = new QHBoxLayout;
  addRow->addStretch();
  addRow->addWidget(add);
  serviceLayout->addLayout(addRow);

  auto *runsPage = new QWidget;
  auto *runsLayout = new QVBoxLayout(runsPage);
  runsLayout->addWidget(runs_);
  auto *mark = new QPushButton(QString::fromUtf8("Contar como teste periódico"));
  mark->setObjectName(QStringLiteral("MarcarTeste"));
  mark->setCheckable(true);
  auto *markRow = new QHBoxLayout;
  markRow->addStretch();
  markRow->addWidget(mark);
  runsLayout->addLayout(markRow);
  connect(runs_, &QTableWidget::currentCellChanged, this, [this, mark](int row) {
    const QTableWidgetItem *item = row >= 0 ? runs_->item(row, 0) : nullptr;
    const QSignalBlocker block(mark);
    mark->setEnabled(item && item->data(Qt::UserRole + 1).toBool());
    mark->setChecked(item && item->data(Qt::UserRole + 2).toBool());
  });
  connect(mark, &QPushButton::toggled, this, [this](bool on) {
    if (runs_->currentRow() >= 0)
      MarkRunAsTest(runs_->currentRow(), on);
  });
  mark->setEnabled(false);
  tabs_->addTab(runsPage, QString::fromUtf8("Funcionamentos"));
  tabs_->addTab(outages_, QString::fromUtf8("Faltas de rede"));
  tabs_->addTab(testsPage, QString::fromUtf8("Testes"));
  tabs_->addTab(servicePage, QString::fromUtf8("Manutenção"));
  layout->addWidget(tabs_);
  resize(1000, 520);

  connect(unit_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(month_, &QDateEdit::dateChanged, this, [this] { Refresh(); });
  connect(report, &QPushButton::clicked, this, [this] { ReportClick(); });
  connect(add, &QPushButton::clicked, this, [this] { RegisterServiceClick(); });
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

std::int64_t TOperationsWindow::Now() const {
  if (options_.now)
    return options_.now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void TOperationsWindow::SelectUnit(std::uint8_t unit) {
  const int i = unit_->findData(unit);
  if (i >= 0)
    unit_->setCurrentIndex(i);
}

void TOperationsWindow::SelectMonth(int year, int month) { month_->setDate(QDate(year, month, 1)); }

TReport TOperationsWindow::Collect() const {
  TReport report;
  if (!options_.log)
    return report;
  const QDate d = month_->date();
  TPeriod period = *MonthPeriod(d.toString(QStringLiteral("yyyy-MM")).toStdString());
  std::vector<std::pair<std::uint8_t, std::string>> units;
  for (const auto &g : options_.generators)
    units.emplace_back(g.Unit, g.Name);
  return CollectReport(options_.log->Store(), units,
                       static_cast<std::uint8_t>(unit_->currentData().toInt()), period, Now(),
                       options_.log->Options().Criteria, options_.log->Options().DueSoon);
}

void TOperationsWindow::Refresh() {
  for (QTableWidget *t : {runs_, outages_, tests_, journal_})
    t->setRowCount(0);
  const auto unit = static_cast<std::uint8_t>(unit_->currentData().toInt());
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
    totals_->setText(QString::fromUtf8("Não foi possível ler o registro de operação: ") +
                     S(e.what()));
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
      AddRow(runs_, {name, S(LocalText(r.StartMs)),
                     r.EndMs ? S(DurationText(r.DurationMs())) : QString::fromUtf8("em andamento"),
                     QCoreApplication::translate(kOperationsTextContext, CauseCaption(r.Cause)),
                     QCoreApplication::translate(kOperationsTextContext, EndCaption(r.End)) +
                         (r.GapMs ? QString::fromUtf8(" (lacuna ") + S(DurationText(r.GapMs)) + ")"
                                  : QString()),
                     S(DecimalText(r.EnergyKWh, 1)), S(DurationText(r.OnLoadMs)),
                     Optional(r.MaxWaterC, 0, "°C"), Optional(r.MinOilBar, 2, "bar"),
                     Range(r.GenVoltage, 0, "V"), Range(r.GenFrequency, 1, "Hz"), alarms});
      QTableWidgetItem *first = runs_->item(runs_->rowCount() - 1, 0);
      first->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.Id));
      // A run in mode Test is a test anyway; a closed one in another mode may be counted.
      first->setData(Qt::UserRole + 1, r.EndMs != 0 && !r.TestMode);
      first->setData(Qt::UserRole + 2, r.MarkedTest);
      if (r.IsTest())
        AddRow(tests_, {name, S(LocalText(r.StartMs)),
                        r.EndMs ? S(DurationText(r.DurationMs())) : QString::fromUtf8("em andamento"),
                        r.Test == TTestResult::trPassed   ? QString::fromUtf8("Aprovado")
                        : r.Test == TTestResult::trFailed ? QString::fromUtf8("Reprovado")
                                                          : QString(),
                        desktop::Translate(TestReasonsText(r.TestReasons))});
    }
    for (const TOutage &o : u.Outages)
      AddRow(outages_, {name, S(LocalText(o.StartMs)),
                        o.EndMs ? S(DurationText(o.DurationMs())) : QString::fromUtf8("em andamento"),
                        o.TransferMs ? S(DurationText(*o.TransferMs)) : QStringLiteral("—"),
                        o.BackToMainsMs ? S(DurationText(*o.BackToMainsMs)) : QStringLiteral("—"),
                        o.Brief ? QString::fromUtf8("breve") : QString()});
    for (const TJournalEntry &j : u.Journal)
      AddRow(journal_, {name, S(LocalText(j.TimeMs)),
                        j.HourMeterS ? S(DecimalText(static_cast<double>(*j.HourMeterS) / 3600.0, 1)) + " h"
                                     : QStringLiteral("—"),
                        S(j.Who), S(j.What)});
    all.RunMs += u.Total.RunMs;
    all.EnergyKWh += u.Total.EnergyKWh;
    all.Runs += u.Total.Runs;
    all.Outages += u.Total.Outages;
    all.LongestOutageMs = std::max(all.LongestOutageMs, u.Total.LongestOutageMs);
    QString line = "<b>" + name.toHtmlEscaped() + "</b>: ";
    if (u.Maintenance) {
      const TMaintenanceStatus &m = *u.Maintenance;
      line += QString::fromUtf8("próxima manutenção em ") + S(DecimalText(m.HoursLeft, 0)) + " h";
      if (m.DaysLeft)
        line += QString::fromUtf8(" ou %1 dias (%2)")
                    .arg(*m.DaysLeft)
                    .arg(S(LocalText(*m.DueDateMs)).left(10));
      if (m.Overdue)
        line += QString::fromUtf8(" — <font color='#b00000'>vencida</font>");
      else if (m.DueSoon)
        line += QString::fromUtf8(" — <font color='#b06000'>vence em breve</font>");
    } else {
      line += QString::fromUtf8("manutenção ainda não lida do controlador");
    }
    line += QString::fromUtf8("; último teste aprovado: ") +
            (u.Test.LastPassed ? S(LocalText(u.Test.LastPassed->EndMs)) : QString::fromUtf8("nenhum"));
    if (u.Test.Overdue)
      line += QString::fromUtf8(" — <font color='#b00000'>teste atrasado</font>");
    due << line;
  }
  for (QTableWidget *t : {runs_, outages_, tests_, journal_})
    t->resizeColumnsToContents();
  totals_->setText(QString::fromUtf8("No mês: %1 h de funcionamento, %2 kWh, %3 funcionamentos, "
                                     "%4 faltas de rede, a maior de %5")
                       .arg(S(DecimalText(static_cast<double>(all.RunMs) / 3.6e6, 1)),
                            S(DecimalText(all.EnergyKWh, 1)), QString::number(all.Runs),
                            QString::number(all.Outages),
                            all.Outages ? S(DurationText(all.LongestOutageMs)) : QStringLiteral("—")));
  maintenance_->setText(due.join("<br>"));
}

void TOperationsWindow::AddService(const QString &who, const QString &what) {
  if (!options_.log || options_.generators.empty())
    return;
  auto unit = static_cast<std::uint8_t>(unit_->currentData().toInt());
  if (unit == 0)
    unit = options_.generators.front().Unit;
  TJournalEntry e;
  e.Unit = unit;
  e.TimeMs = Now();
  if (const auto m = options_.log->Store().Maintenance(unit))
    e.HourMeterS = m->HourMeterS;
  e.Who = who.trimmed().toStdString();
  e.What = what.trimmed().toStdString();
  options_.log->AddJournalEntry(e);
  Refresh();
}

void TOperationsWindow::MarkRunAsTest(int row, bool marked) {
  const QTableWidgetItem *item = runs_->item(row, 0);
  if (!item || !options_.log)
    return;
  try {
    options_.log->MarkAsTest(item->data(Qt::UserRole).toLongLong(), marked);
  } catch (const std::exception &e) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8("Não foi possível gravar: ") + S(e.what()));
  }
  Refresh();
}

void TOperationsWindow::RegisterServiceClick() {
  QDialog dialog(this);
  dialog.setWindowTitle(QString::fromUtf8("Registrar serviço"));
  auto *form = new QFormLayout(&dialog);
  auto *who = new QLineEdit;
  auto *what = new QPlainTextEdit;
  form->addRow(QString::fromUtf8("Responsável:"), who);
  form->addRow(QString::fromUtf8("Serviço realizado:"), what);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Cancelar"));
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted || what->toPlainText().trimmed().isEmpty())
    return;
  try {
    AddService(who->text(), what->toPlainText());
  } catch (const std::exception &e) {
    QMessageBox::warning(this, windowTitle(),
                         QString::fromUtf8("O serviço não foi registrado: ") + S(e.what()));
  }
}

void TOperationsWindow::WriteReport(const QString &path) {
  if (!options_.log)
    throw std::runtime_error("no operations log");
  TReport report = Collect();
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    recording::THistoryReader reader(options_.log->Options().Path);
    reports::WritePdfReport(report, reader, path);
    return;
  }
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  if (out)
    WriteReportCsv(out, report);
  if (!out || !out.flush())
    throw std::runtime_error("cannot write " + path.toStdString());
}

void TOperationsWindow::ReportClick() {
  const QString path = QFileDialog::getSaveFileName(
      this, QString::fromUtf8("Relatório"), QString(),
      QString::fromUtf8("PDF (*.pdf);;CSV (*.csv)"));
  if (path.isEmpty())
    return;
  try {
    WriteReport(path);
  } catch (const std::exception &e) {
    QMessageBox::warning(this, windowTitle(),
                         QString::fromUtf8("O relatório não foi gravado: ") + S(e.what()));
  }
}

} // namespace z48plus
