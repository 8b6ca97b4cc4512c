// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/history_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

#include "apps/z48plus/history_plot.h"
#include "apps/z48plus/qt_main_thread.h"
#include "desktop/filter_extension.h"
#include "texts/translate.h"
#include "history/csv_export.h"
#include "history/event_kinds.h"
#include "history/trend_channels.h"
#include "recording/sqlite_db.h"

namespace z48plus {

namespace {

using history::TSpanKind;

// Caption is the untranslated source text; RetranslateUi passes it through tr(), so the context in
// QT_TRANSLATE_NOOP must stay this class's name.
struct TSpanButton {
  TSpanKind Kind;
  const char *Caption;
};
// The number of Kind is also the button's id in spans_ and part of its object name; clicks are
// turned back into a TSpanKind from that id.
constexpr TSpanButton kSpanButtons[] = {
    {TSpanKind::skLastHour, QT_TRANSLATE_NOOP("z48plus::THistoryWindow", "Última hora")},
    {TSpanKind::skToday, QT_TRANSLATE_NOOP("z48plus::THistoryWindow", "Hoje")},
    {TSpanKind::skSevenDays, QT_TRANSLATE_NOOP("z48plus::THistoryWindow", "7 dias")},
    {TSpanKind::skThirtyDays, QT_TRANSLATE_NOOP("z48plus::THistoryWindow", "30 dias")}};

// What an operator looks at first: a phase voltage, a current, the load and the engine.
bool TickedAtFirst(recording::TChannel c) {
  return c == recording::chGenVoltageUN || c == recording::chCurrentL1 ||
         c == recording::chActivePower || c == recording::chWaterTemperature ||
         c == recording::chOilPressure;
}

QString LocalText(std::int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

THistoryWindow::THistoryWindow(TOptions options, QWidget *parent)
    : QWidget(parent, Qt::Window), options_(std::move(options)) {
  setObjectName(QStringLiteral("Historico"));
  // ticked_ must be filled before BuildUi, which reads one entry per channel for the check marks.
  // The rest of the order matters too: RetranslateUi needs the widgets, FillUnits uses the opened
  // data, and ShowSpan comes last because it draws.
  for (const history::TTrendChannel &t : history::TrendChannels())
    ticked_.push_back(TickedAtFirst(t.Channel));
  // An empty result means the operator cancelled. `chosen` goes in as the filter to preselect and
  // comes back as the one picked, which ExportCsv uses to choose the format.
  chooseFile_ = [this](const QString &caption, const QString &filters, QString *chosen) {
    return QFileDialog::getSaveFileName(this, caption, QString(), filters, chosen);
  };
  post_ = QtPostFunction();
  BuildUi();
  RetranslateUi();
  liveTimer_.setInterval(1000);
  connect(&liveTimer_, &QTimer::timeout, this, [this] { LiveTick(); });
  OpenData();
  FillUnits();
  ShowSpan(TSpanKind::skToday);
}

THistoryWindow::~THistoryWindow() {
  // The export's last step is a call posted to this window, dropped with it.
  cancelExport_ = true;
  // The thread reads cancelExport_ through `this`, so it must have ended before the members go.
  // Destroying a std::thread that is still joinable would also end the program.
  if (exporter_.joinable())
    exporter_.join();
}

// Builds the widgets without their texts, which RetranslateUi sets so that they can change later.
// Widgets made without a parent get one when their layout is installed.
void THistoryWindow::BuildUi() {
  auto *top = new QHBoxLayout;
  unitLabel_ = new QLabel;
  top->addWidget(unitLabel_);
  units_ = new QComboBox;
  units_->setObjectName(QStringLiteral("units"));
  units_->setMinimumContentsLength(16);
  top->addWidget(units_);
  // activated comes only from the operator's choice, not from setCurrentIndex, so FillUnits and
  // SelectUnit can move the combo box without being called back.
  connect(units_, &QComboBox::activated, this, [this](int index) {
    SelectUnit(static_cast<std::uint8_t>(units_->itemData(index).toInt()));
  });
  top->addSpacing(12);
  spans_ = new QButtonGroup(this);
  for (const TSpanButton &b : kSpanButtons) {
    auto *button = new QPushButton;
    button->setCheckable(true);
    button->setObjectName(QStringLiteral("span%1").arg(static_cast<int>(b.Kind)));
    spans_->addButton(button, static_cast<int>(b.Kind));
    top->addWidget(button);
  }
  // idClicked is not sent when a button is checked from code, so ShowSpan can check its button
  // without starting itself again.
  connect(spans_, &QButtonGroup::idClicked, this,
          [this](int id) { ShowSpan(static_cast<TSpanKind>(id)); });
  top->addSpacing(12);
  fromLabel_ = new QLabel;
  top->addWidget(fromLabel_);
  from_ = new QDateTimeEdit;
  from_->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
  from_->setCalendarPopup(true);
  top->addWidget(from_);
  toLabel_ = new QLabel;
  top->addWidget(toLabel_);
  to_ = new QDateTimeEdit;
  to_->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
  to_->setCalendarPopup(true);
  top->addWidget(to_);
  auto *show = show_ = new QPushButton;
  show->setObjectName(QStringLiteral("showRange"));
  top->addWidget(show);
  connect(show, &QPushButton::clicked, this, [this] {
    // Live mode goes off first; otherwise the next tick would replace the chosen range within a
    // second.
    SetLive(false);
    ShowRange({from_->dateTime().toMSecsSinceEpoch(), to_->dateTime().toMSecsSinceEpoch()});
  });
  top->addSpacing(12);
  live_ = new QCheckBox;
  live_->setObjectName(QStringLiteral("live"));
  top->addWidget(live_);
  connect(live_, &QCheckBox::toggled, this, [this](bool on) { SetLive(on); });
  top->addStretch(1);
  exportCsv_ = new QPushButton;
  exportCsv_->setObjectName(QStringLiteral("exportCsv"));
  connect(exportCsv_, &QPushButton::clicked, this, [this] { ExportCsv(); });
  top->addWidget(exportCsv_);
  auto *png = saveImage_ = new QPushButton;
  png->setObjectName(QStringLiteral("saveImage"));
  connect(png, &QPushButton::clicked, this, [this] { SaveImage(); });
  top->addWidget(png);

  channels_ = new QListWidget;
  channels_->setObjectName(QStringLiteral("channels"));
  const auto trends = history::TrendChannels();
  // The items get their check marks before itemChanged is connected, so building the list starts
  // no refresh.
  for (std::size_t k = 0; k < trends.size(); ++k) {
    auto *item = new QListWidgetItem(channels_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked_[k] ? Qt::Checked : Qt::Unchecked);
  }
  // itemChanged comes for any change to an item, so the check mark is compared with ticked_.
  // SetTrendTicked updates ticked_ before the item, and the call that follows from its own change
  // stops here.
  connect(channels_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    const int row = channels_->row(item);
    if (row >= 0 && ticked_[static_cast<std::size_t>(row)] != (item->checkState() == Qt::Checked))
      SetTrendTicked(static_cast<std::size_t>(row), item->checkState() == Qt::Checked);
  });

  plot_ = new THistoryPlot;
  plot_->setMinimumSize(480, 320);
  empty_ = new QLabel;
  empty_->setObjectName(QStringLiteral("empty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  plotArea_ = new QStackedWidget;
  plotArea_->addWidget(plot_);
  plotArea_->addWidget(empty_);
  // Dragging and the wheel arrive here. ShowRange holds refreshing_ while it sets the range, so
  // its change is not drawn twice.
  connect(plot_->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this] {
    if (!refreshing_)
      Refresh();
  });
  // A press in the plot ends live mode, or the next tick would pull the range away from the
  // operator. Unchecking the box stops the timer through toggled and SetLive.
  connect(plot_, &QCustomPlot::mousePress, this, [this] { live_->setChecked(false); });
  connect(plot_, &THistoryPlot::cursorMoved, this, [this](const QString &reading) {
    status_ = nullptr; // the reading is the plot's, which renders it again itself
    cursor_->setText(reading);
  });

  auto *right = new QWidget;
  auto *rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto *filterRow = new QHBoxLayout;
  eventsLabel_ = new QLabel;
  filterRow->addWidget(eventsLabel_);
  filter_ = new QComboBox;
  filter_->setObjectName(QStringLiteral("eventFilter"));
  // The data -1 stands for every group: FillEventTable takes any negative filter as no filter.
  // This entry must stay first, because RetranslateUi writes the names of the groups from index 1
  // on.
  filter_->addItem(QString(), -1);
  for (const history::TEventGroupInfo &g : history::EventGroups())
    filter_->addItem(QString(), static_cast<int>(g.Group));
  connect(filter_, &QComboBox::activated, this,
          [this](int index) { SetEventFilter(filter_->itemData(index).toInt()); });
  filterRow->addWidget(filter_, 1);
  rightLayout->addLayout(filterRow);
  events_ = new QTableWidget(0, 4);
  events_->setObjectName(QStringLiteral("events"));
  events_->verticalHeader()->setVisible(false);
  events_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  events_->setSelectionBehavior(QAbstractItemView::SelectRows);
  events_->horizontalHeader()->setStretchLastSection(true);
  events_->setWordWrap(false);
  connect(events_, &QTableWidget::cellClicked, this, [this](int row, int) { CentreOnEvent(row); });
  rightLayout->addWidget(events_);

  auto *splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(channels_);
  splitter->addWidget(plotArea_);
  splitter->addWidget(right);
  // Only the plot area takes up extra width when the window grows.
  splitter->setStretchFactor(1, 1);
  splitter_ = splitter;

  cursor_ = new QLabel(QString::fromUtf8(" "));
  cursor_->setObjectName(QStringLiteral("cursor"));
  cursor_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  layout->addWidget(cursor_);
  resize(1280, 640);
}

// Runs at construction and again at each change of language, so it may set only what depends on
// the language and must leave ticks, range and selected unit alone.
void THistoryWindow::RetranslateUi() {
  setWindowTitle(tr("Histórico"));
  unitLabel_->setText(tr("Gerador:"));
  for (const TSpanButton &b : kSpanButtons)
    if (QAbstractButton *button = spans_->button(static_cast<int>(b.Kind)))
      button->setText(tr(b.Caption));
  fromLabel_->setText(tr("De:"));
  toLabel_->setText(tr("Até:"));
  show_->setText(tr("Mostrar"));
  live_->setText(tr("Ao vivo"));
  exportCsv_->setText(tr("Exportar CSV..."));
  saveImage_->setText(tr("Salvar imagem..."));
  const auto trends = history::TrendChannels();
  int listWidth = 0;
  for (std::size_t k = 0; k < trends.size(); ++k) {
    QString caption = QCoreApplication::translate("history", trends[k].Caption);
    if (*trends[k].Unit)
      caption += QStringLiteral(" (%1)").arg(QString::fromUtf8(trends[k].Unit));
    QListWidgetItem *item = channels_->item(static_cast<int>(k));
    const QSignalBlocker block(channels_); // a new text, not a new tick
    item->setText(caption);
    listWidth = std::max(listWidth, channels_->fontMetrics().horizontalAdvance(caption));
  }
  // The list is as wide as its longest caption in this language; the plot takes the rest.
  channels_->setMaximumWidth(listWidth + 48);
  // The sizes are set the first time only; a later change of language keeps the split the operator
  // has dragged.
  if (!splitterSized_) {
    splitter_->setSizes({listWidth + 48, 840, 400});
    splitterSized_ = true;
  }
  empty_->setText(tr(kEmptyText));
  eventsLabel_->setText(tr("Eventos:"));
  filter_->setItemText(0, tr("Todos"));
  const auto groups = history::EventGroups();
  for (std::size_t g = 0; g < groups.size(); ++g)
    filter_->setItemText(static_cast<int>(g) + 1,
                         QCoreApplication::translate("history", groups[g].Caption));
  events_->setHorizontalHeaderLabels(
      {tr("Hora"), tr("Unidade"), tr("Evento"), tr("Texto do alarme")});
}

void THistoryWindow::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange)
    return;
  RetranslateUi();
  FillEventTable(); // the events' names
  // The line at the bottom holds either a status or the plot's reading. A status is rendered again
  // by calling its function; without one, a visible cursor is read again at its old time. The
  // cursorMoved handler clears status_ to mark the second case.
  if (status_)
    cursor_->setText(status_());
  else if (plot_->CursorShown())
    plot_->CursorAt(plot_->CursorKey()); // the reading names the channels
}

void THistoryWindow::ShowStatus(std::function<QString()> text) {
  // Keeps the function, not its text, so that changeEvent can render it in the new language.
  // Whatever it needs must therefore be captured by value or live as long as the window. nullptr
  // empties the line.
  status_ = std::move(text);
  cursor_->setText(status_ ? status_() : QString());
}

std::int64_t THistoryWindow::Now() const {
  // options_.now, when given, replaces the system clock for spans, live mode and data preparation
  // alike. Both count milliseconds since the epoch.
  if (options_.now)
    return options_.now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool THistoryWindow::OpenData() {
  // Refresh calls this each time, so a file that cannot be opened yet is tried again at the next
  // redraw. Once open, the data stays open.
  if (data_)
    return true;
  try {
    data_ = std::make_unique<history::THistoryData>(options_.path.toStdString());
  } catch (const recording::ESqliteError &) {
    return false; // not recorded yet: the empty state says what to do
  }
  return true;
}

void THistoryWindow::FillUnits() {
  std::map<int, QString> names;
  // Configured names win; the database only fills empty ones and adds units that are not
  // configured. With 1 "A" and 2 "" configured, and 2 "B" and 3 "C" recorded, the list is A, B, C.
  // The map sorts it by address. If the database cannot be read, the configured names remain.
  for (const recording::TUnitRecord &u : options_.generators)
    names[u.Unit] = QString::fromStdString(u.Name);
  if (data_) {
    try {
      for (const recording::TUnitRecord &u : data_->Units())
        if (!names.count(u.Unit) || names[u.Unit].isEmpty())
          names[u.Unit] = QString::fromStdString(u.Name);
    } catch (const recording::ESqliteError &) {
    }
  }
  // clear() loses the selection, so the unit is looked up again by address. If it is gone, the
  // first entry is taken, and unit_ is then read back from the combo box so that both agree.
  const int current = unit_;
  units_->clear();
  for (const auto &[address, name] : names)
    // One arg() for both: a "%1" in the generator's name stays as written.
    units_->addItem(QStringLiteral("%1 (%2)").arg(name, QString::number(address)), address);
  const int index = units_->findData(current);
  units_->setCurrentIndex(index >= 0 ? index : 0);
  if (units_->count() > 0)
    unit_ = static_cast<std::uint8_t>(units_->currentData().toInt());
}

void THistoryWindow::SelectUnit(std::uint8_t unit) {
  const int index = units_->findData(int{unit});
  if (index >= 0)
    units_->setCurrentIndex(index);
  if (unit == unit_)
    return;
  unit_ = unit;
  if (data_)
    data_->Forget();
  // The visible span stays the same when the unit changes, so ShowEvents would take the old unit's
  // events as current. An empty span makes it query again.
  eventsSpan_ = {};
  Refresh();
}

void THistoryWindow::ShowSpan(TSpanKind kind) {
  // The range comes first because ShowRange unchecks whichever span button is down; checking the
  // button before it would be undone.
  ShowRange(history::SpanFor(kind, Now()));
  if (QAbstractButton *b = spans_->button(static_cast<int>(kind)))
    b->setChecked(true);
}

void THistoryWindow::ShowRange(const history::TTimeSpan &span) {
  // An empty or reversed range, such as a start date after the end date, is ignored and the plot
  // stays as it is.
  if (span.Length() <= 0)
    return;
  // A free range is none of the spans' buttons (ShowSpan checks its own again).
  if (spans_->checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for that one step.
    spans_->setExclusive(false);
    spans_->checkedButton()->setChecked(false);
    spans_->setExclusive(true);
  }
  // The flag keeps the rangeChanged handler from refreshing during the change. The explicit
  // Refresh after it is also needed when the range is the same as before, because then no signal
  // comes.
  refreshing_ = true;
  plot_->SetVisibleSpan(span);
  refreshing_ = false;
  Refresh();
}

void THistoryWindow::SetTrendTicked(std::size_t trend, bool ticked) {
  if (trend >= ticked_.size())
    return;
  // Must come before setCheckState: the itemChanged handler then finds both equal and does not
  // call back here, which leaves one Refresh for each tick.
  ticked_[trend] = ticked;
  if (QListWidgetItem *item = channels_->item(static_cast<int>(trend));
      item && (item->checkState() == Qt::Checked) != ticked)
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  Refresh();
}

bool THistoryWindow::ShowingEmpty() const {
  return plotArea_->currentWidget() == empty_;
}

void THistoryWindow::Refresh() {
  if (refreshing_)
    return;
  refreshing_ = true;
  // Clears the flag on every way out, the early returns and exceptions included. If it stayed set,
  // all later refreshes would be skipped.
  struct TDone {
    bool &flag;
    ~TDone() { flag = false; }
  } done{refreshing_};
  if (!OpenData()) {
    plotArea_->setCurrentWidget(empty_);
    return;
  }
  // The list may have been empty at construction, with no file and no configured generators; it is
  // filled once the data can be opened.
  if (units_->count() == 0)
    FillUnits();
  const history::TTimeSpan visible = plot_->VisibleSpan();
  from_->setDateTime(QDateTime::fromMSecsSinceEpoch(visible.FromMs));
  to_->setDateTime(QDateTime::fromMSecsSinceEpoch(visible.ToMs));
  try {
    // No unit, or a unit with nothing recorded, shows the empty page instead of blank axes.
    if (units_->count() == 0 || !data_->Extent(unit_)) {
      plotArea_->setCurrentWidget(empty_);
      return;
    }
    plotArea_->setCurrentWidget(plot_);
    // Prepare comes before the Plot calls, with the same unit and span. The graphs are then
    // rebuilt from nothing in channel order, which is also their order in the legend. FitValueAxes
    // waits until all are added, as it looks at every graph on an axis.
    data_->Prepare(unit_, visible, Now());
    plot_->ClearTrends();
    const int columns = plot_->Columns();
    for (std::size_t k = 0; k < ticked_.size(); ++k)
      if (ticked_[k])
        plot_->AddTrend(k, data_->Plot(k, visible, columns));
    plot_->FitValueAxes();
    ShowEvents(visible);
  } catch (const recording::ESqliteError &e) {
    // A busy or damaged file: say so where the cursor reads, and keep what is drawn.
    ShowStatus([this, reason = QString::fromStdString(e.what())] {
      return tr("Não foi possível ler o histórico: %1").arg(reason);
    });
  }
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void THistoryWindow::ShowEvents(const history::TTimeSpan &span) {
  // Ticking a channel redraws the same span, and the events are not queried again.
  if (span == eventsSpan_)
    return;
  std::vector<recording::TEventRecord> events = data_->Events(unit_, span);
  // Set only after the query has succeeded: if Events throws, the old span stays and the next
  // refresh asks again.
  eventsSpan_ = span;
  // In live mode the span moves every second while the events seldom change. Leaving an equal list
  // alone keeps the table's selection and spares rebuilding the rows and marks.
  if (events == spanEvents_)
    return;
  spanEvents_ = std::move(events);
  FillEventTable();
}

// Works from spanEvents_ without touching the database, so a new filter or language needs no
// query. Table and plot marks get the same filtered list, but the plot limits how many it marks.
void THistoryWindow::FillEventTable() {
  std::vector<recording::TEventRecord> shown;
  for (const recording::TEventRecord &e : spanEvents_)
    if (eventFilter_ < 0 || static_cast<int>(history::GroupOf(e.Kind)) == eventFilter_)
      shown.push_back(e);
  plot_->SetEvents(shown);
  events_->setRowCount(static_cast<int>(shown.size()));
  const QString unitName = units_->currentText();
  for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
    const recording::TEventRecord &e = shown[static_cast<std::size_t>(row)];
    auto *time = new QTableWidgetItem(LocalText(e.TimeMs));
    // The exact milliseconds travel with the row, since the visible text stops at seconds;
    // CentreOnEvent reads them from here.
    time->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(e.TimeMs));
    events_->setItem(row, 0, time);
    events_->setItem(row, 1, new QTableWidgetItem(unitName));
    events_->setItem(row, 2, new QTableWidgetItem(texts::Translate(history::EventCaption(e))));
    events_->setItem(row, 3, new QTableWidgetItem(QString::fromStdString(e.Text)));
  }
  events_->resizeColumnsToContents();
}

void THistoryWindow::SetEventFilter(int group) {
  eventFilter_ = group;
  const int index = filter_->findData(group);
  if (index >= 0)
    filter_->setCurrentIndex(index);
  FillEventTable();
  // SetEvents only changes the plot's items; they appear at the next replot. Refresh does its own
  // at the end, but this path does not go through it.
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void THistoryWindow::CentreOnEvent(int row) {
  QTableWidgetItem *item = events_->item(row, 0);
  if (!item)
    return;
  // Off before the range moves, or the next live tick would take the plot back to the present.
  live_->setChecked(false);
  ShowRange(history::CentredOn(plot_->VisibleSpan(), item->data(Qt::UserRole).toLongLong()));
}

void THistoryWindow::SetLive(bool live) {
  // From code with the box unchecked, SetLive(true) checks it, toggled calls SetLive(true) again,
  // and that inner call starts the timer. Back in the outer call the timer already runs, so it
  // returns below without a second tick.
  if (live_->isChecked() != live)
    live_->setChecked(live); // comes back here through toggled
  if (live == liveTimer_.isActive())
    return;
  if (live) {
    liveTimer_.start();
    // Moves to the present at once instead of waiting a second for the first timeout.
    LiveTick();
  } else {
    liveTimer_.stop();
  }
}

void THistoryWindow::LiveTick() {
  // Keeps the width on screen and moves its end to just past now, so a record stamped this very
  // millisecond falls inside. With a width of 3600000 and a clock at 10000000, the span is 6400001
  // to 10000001.
  const std::int64_t width = plot_->VisibleSpan().Length();
  const std::int64_t end = Now() + 1;
  ShowRange({end - width, end});
}

bool THistoryWindow::ExportCsv() {
  if (Exporting())
    return false;
  const QString rfc4180 = tr("Arquivos CSV (*.csv)");
  const QString spreadsheet = tr("CSV para planilha (ponto e vírgula, vírgula decimal) (*.csv)");
  QString chosen = rfc4180;
  const QString path = desktop::WithFilterExtension(
      chooseFile_(tr("Exportar CSV"), rfc4180 + QStringLiteral(";;") + spreadsheet, &chosen),
      chosen);
  if (path.isEmpty())
    return false;
  // The format follows from the filter's translated text, so both strings must be the ones given
  // to the dialog. Anything but the spreadsheet filter gives RFC 4180.
  const history::TCsvFormat format =
      chosen == spreadsheet ? history::kSpreadsheetCsv : history::kRfc4180Csv;
  exportCsv_->setEnabled(false);
  ShowStatus([this] { return tr("Exportando..."); });
  // Reset before the thread starts; after it, the reset could wipe out a request to cancel.
  cancelExport_ = false;
  // The end comes back through the panel's hand-over to the event loop, to the window if it is
  // still there.
  exporter_ = std::thread([this, post = post_, guard = QPointer<THistoryWindow>(this), path,
                           database = options_.path.toStdString(), unit = unit_,
                           span = plot_->VisibleSpan(), format] {
    bool ok = false;
    qint64 rows = 0;
    TExportError error;
    try {
      // The thread opens its own reader on the file; data_ stays with the window's thread, which
      // goes on drawing from it.
      recording::THistoryReader reader(database);
      std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
      if (out)
        rows = history::WriteCsv(reader, unit, span, out, &cancelExport_, format);
      // Closing writes out what is still buffered, so a disk that fills up at the end shows in the
      // stream's state, read only afterwards. A file that could not be opened also ends as a
      // failure here.
      out.close();
      ok = static_cast<bool>(out);
      if (!ok)
        error = {TExportError::ekWrite, path};
    } catch (const recording::ESqliteError &e) {
      error = {TExportError::ekRead, QString::fromStdString(e.what())};
    } catch (const history::ECsvCancelled &) {
      return; // the window is closing
    } catch (const std::exception &) {
      error = {TExportError::ekWrite, path};
    }
    // Widgets may be touched only on the window's thread, so the result is handed over instead of
    // used here. The guard is null by then if the window has been destroyed.
    post([guard, ok, rows, error] {
      if (guard)
        guard->FinishExport(ok, rows, error);
    });
  });
  return true;
}

void THistoryWindow::FinishExport(bool ok, qint64 rows, const TExportError &error) {
  // The post was the thread's last step, so the join is short. It must happen before the next
  // export, because assigning to a std::thread that is still joinable ends the program.
  if (exporter_.joinable())
    exporter_.join();
  exportCsv_->setEnabled(true);
  if (ok) {
    ShowStatus([this, rows] { return tr("%1 linhas exportadas.").arg(rows); });
  } else {
    // Takes the progress text away before the message appears. Detail holds the database's reason
    // for a read error and the file's path for a write error.
    ShowStatus(nullptr);
    ShowError(error.Kind == TExportError::ekRead
                  ? tr("Não foi possível ler o histórico: %1").arg(error.Detail)
                  : tr("Não foi possível gravar o arquivo %1.").arg(error.Detail));
  }
  emit exportFinished(ok, rows);
}

QString THistoryWindow::ImageTitle() const {
  const history::TTimeSpan span = plot_->VisibleSpan();
  // One arg() call fills all three places, so a percent sign with a digit in the generator's name
  // is not taken for a placeholder.
  return tr("%1 — %2 a %3")
      .arg(units_->currentText(), LocalText(span.FromMs), LocalText(span.ToMs));
}

bool THistoryWindow::SaveImage() {
  const QString filter = tr("Imagens PNG (*.png)");
  QString chosen = filter;
  const QString path =
      desktop::WithFilterExtension(chooseFile_(tr("Salvar imagem"), filter, &chosen), filter);
  if (path.isEmpty())
    return false;
  // The picture says what it shows: a file of it alone names neither generator nor period.
  auto *title = new QCPTextElement(plot_, ImageTitle());
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  // The title gets a row of its own above the plot, only while the file is written. remove()
  // deletes the title and simplify() drops the emptied row; without that, each saved image would
  // leave a blank row behind.
  plot_->plotLayout()->insertRow(0);
  plot_->plotLayout()->addElement(0, 0, title);
  const bool saved = plot_->savePng(path);
  plot_->plotLayout()->remove(title);
  plot_->plotLayout()->simplify();
  // Draws the window's plot again without the title, whether or not the file was saved.
  plot_->replot();
  if (!saved) {
    ShowError(tr("Não foi possível gravar o arquivo %1.").arg(path));
    return false;
  }
  return true;
}

void THistoryWindow::ShowError(const QString &text) {
  // Blocks until the operator closes the message, so after a failed export exportFinished is sent
  // only then.
  QMessageBox::warning(this, tr("Histórico"), text);
}

} // namespace z48plus
