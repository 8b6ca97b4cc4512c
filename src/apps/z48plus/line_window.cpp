// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/line_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "desktop/filter_extension.h"
#include "texts/translate.h"
#include "apps/z48plus/frame_cell_delegate.h"
#include "apps/z48plus/frame_table_model.h"
#include "apps/z48plus/steady_scroll_bar_style.h"
#include "apps/z48plus/unit_lamp_colours.h"
#include "linewatch/health_row.h"
#include "widgets/led.h"

namespace z48plus {

namespace {

// Shows a watched Modbus line: a table with the health of each generator above a list of captured
// frames that can be filtered, paused, cleared and saved. The data stays in the TLineWatch, held
// by reference, so that object must outlive the window. WatchChanged marks a hidden window stale
// or starts a timer for the moment the throttle gives, and Refresh then redraws both tables.
// UnitsChanged has to run when the set of units changes, because it makes the rows that Refresh
// fills. Captions are set in RetranslateUi, which runs again at a language change.
const char *const kHealthHeaders[] = {QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Gerador"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Endereço"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Estado"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Última resposta"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Válidas"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Falhas"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Falhas por tipo"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Mediana"),
                                      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "P95")};

// The order of the verdict filter's entries: kKinds[i] sits at combo index i + 1, after the entry
// for every verdict. The constructor adds the entries and RetranslateUi names them by walking this
// same array, so the two stay in step.
constexpr linewatch::TFrameKind kKinds[] = {
    linewatch::TFrameKind::fkRequest,   linewatch::TFrameKind::fkOk,
    linewatch::TFrameKind::fkBadCrc,    linewatch::TFrameKind::fkNoReply,
    linewatch::TFrameKind::fkException, linewatch::TFrameKind::fkOtherUnit,
    linewatch::TFrameKind::fkInvalid};

} // namespace

TLineWindow::TLineWindow(linewatch::TLineWatch &watch, QWidget *parent)
    : QWidget(parent, Qt::Window), watch_(watch) {
  setObjectName(QStringLiteral("LinhaModbus"));
  auto *layout = new QVBoxLayout(this);
  auto *splitter = new QSplitter(Qt::Vertical, this);
  layout->addWidget(splitter, 1);

  auto *healthBox = healthBox_ = new QGroupBox(splitter);
  auto *healthLayout = new QVBoxLayout(healthBox);
  health_ = new QTableWidget(0, int(std::size(kHealthHeaders)), healthBox);
  health_->setObjectName(QStringLiteral("Saude"));
  health_->verticalHeader()->hide();
  health_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  health_->setSelectionMode(QAbstractItemView::NoSelection);
  // Sized to the texts once they are there, not at every redraw.
  health_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  health_->horizontalHeader()->setStretchLastSection(true);
  healthLayout->addWidget(health_);
  auto *healthButtons = new QHBoxLayout;
  reset_ = new QPushButton(healthBox);
  reset_->setObjectName(QStringLiteral("Zerar"));
  healthButtons->addWidget(reset_);
  healthButtons->addStretch(1);
  intervalLabel_ = new QLabel(healthBox);
  healthButtons->addWidget(intervalLabel_);
  interval_ = new QSpinBox(healthBox);
  interval_->setObjectName(QStringLiteral("Intervalo"));
  interval_->setRange(1, 3600);
  interval_->setSuffix(QStringLiteral(" s"));
  // Set before valueChanged is connected, so the opening value is not reported through
  // OnIntervalChanged. The division drops fractions of a second: a count of 2500 shows as 2.
  interval_->setValue(int(watch_.OthersInterval().count() / 1000));
  healthButtons->addWidget(interval_);
  healthLayout->addLayout(healthButtons);

  auto *framesBox = framesBox_ = new QGroupBox(splitter);
  auto *framesLayout = new QVBoxLayout(framesBox);
  auto *controls = new QHBoxLayout;
  pause_ = new QCheckBox(framesBox);
  pause_->setObjectName(QStringLiteral("Pausar"));
  controls->addWidget(pause_);
  unitLabel_ = new QLabel(framesBox);
  controls->addWidget(unitLabel_);
  unitFilter_ = new QComboBox(framesBox);
  unitFilter_->setObjectName(QStringLiteral("FiltroUnidade"));
  controls->addWidget(unitFilter_);
  verdictLabel_ = new QLabel(framesBox);
  controls->addWidget(verdictLabel_);
  verdictFilter_ = new QComboBox(framesBox);
  verdictFilter_->setObjectName(QStringLiteral("FiltroVeredito"));
  // Its items change with the language: it takes the width of the longest one each time.
  verdictFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // -1 means every verdict, since ApplyFilter sets a kind only for data of 0 or more. The texts
  // stay empty until RetranslateUi fills them.
  verdictFilter_->addItem(QString(), -1);
  for (linewatch::TFrameKind kind : kKinds)
    verdictFilter_->addItem(QString(), int(kind));
  controls->addWidget(verdictFilter_);
  controls->addStretch(1);
  clear_ = new QPushButton(framesBox);
  clear_->setObjectName(QStringLiteral("Limpar"));
  controls->addWidget(clear_);
  save_ = new QPushButton(framesBox);
  save_->setObjectName(QStringLiteral("Salvar"));
  controls->addWidget(save_);
  framesLayout->addLayout(controls);
  model_ = new TFrameTableModel(watch_.Frames(), this);
  frames_ = new QTableView(framesBox);
  frames_->setObjectName(QStringLiteral("Quadros"));
  frames_->setModel(model_);
  frames_->setItemDelegate(new TFrameCellDelegate(TFrameTableModel::kFrameKeyRole, frames_));
  frames_->verticalHeader()->hide();
  frames_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // Rows of one height, never measured: the list grows by the frame.
  frames_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frames_->setWordWrap(false);
  frames_->horizontalHeader()->setStretchLastSection(true);
  frames_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Column widths are counted in digits of the window's font: with a digit 7 pixels wide, the 13
  // of the first column becomes 91 pixels.
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const int widths[] = {13, 10, 8, 7, 44, 16};
  for (int c = 0; c < int(std::size(widths)); ++c)
    frames_->setColumnWidth(c, widths[c] * digit);
  framesLayout->addWidget(frames_);
  // The list grows several times a second: its scroll bars are copied, not drawn again, while
  // they look the same.
  auto *steadyBars = new TSteadyScrollBarStyle(this);
  for (QAbstractScrollArea *area :
       {static_cast<QAbstractScrollArea *>(frames_), static_cast<QAbstractScrollArea *>(health_)}) {
    // setStyle does not take ownership. The window owns the style as its parent, and one instance
    // serves the four bars.
    area->verticalScrollBar()->setStyle(steadyBars);
    area->horizontalScrollBar()->setStyle(steadyBars);
  }
  splitter->setStretchFactor(1, 2);
  QScrollBar *framesBar = frames_->verticalScrollBar();
  // The list follows new frames while its bar is at the end: scrolling up turns following off,
  // scrolling back to the bottom turns it on. Movements during the reload in Refresh are ignored,
  // or they would count as the operator's own.
  connect(framesBar, &QScrollBar::valueChanged, this, [this, framesBar](int value) {
    if (!reloading_)
      following_ = value >= framesBar->maximum();
  });
  // The view may update the bar's range only after the rows have changed, so a list that follows
  // is taken to the new end here as well.
  connect(framesBar, &QScrollBar::rangeChanged, this, [this, framesBar](int, int maximum) {
    if (following_ && !reloading_ && framesBar->value() != maximum)
      frames_->scrollToBottom();
  });

  recording_ = new QLabel(this);
  recording_->setObjectName(QStringLiteral("Historico"));
  recording_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Its text changes every second (the file grows): no new layout of the window for that.
  recording_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  layout->addWidget(recording_);

  connect(reset_, &QPushButton::clicked, this, [this] { watch_.ResetHealth(); });
  connect(pause_, &QCheckBox::toggled, this, [this](bool on) { watch_.Frames().SetPaused(on); });
  connect(unitFilter_, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
  connect(verdictFilter_, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    watch_.Frames().Clear();
    model_->Reload();
  });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  // The window only reports the chosen interval to whoever set the callback; UnitsChanged later
  // reads back the value the watch holds.
  connect(interval_, &QSpinBox::valueChanged, this, [this](int seconds) {
    if (OnIntervalChanged)
      OnIntervalChanged(std::chrono::seconds(seconds));
  });
  // A replaceable member, so that Save can run without the dialog. Either the filter or the name
  // selects CSV: "a.csv" typed under the text filter still sets *csv. When the dialog reports no
  // filter, the text one supplies the extension.
  AskSavePath = [this](bool *csv) {
    QString filter;
    const QString text = tr("Texto (*.txt)"), comma = QStringLiteral("CSV (*.csv)");
    const QString path = QFileDialog::getSaveFileName(this, tr("Salvar quadros"), {},
                                                      text + QStringLiteral(";;") + comma, &filter);
    *csv = filter == comma || path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    return desktop::WithFilterExtension(path, filter.isEmpty() ? text : filter);
  };

  // One shot per redraw, started by WatchChanged. The window may have been hidden while the timer
  // ran, so visibility is checked again at the timeout and a missed redraw is left to showEvent.
  refreshTimer_.setSingleShot(true);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] {
    if (isVisible())
      Refresh();
    else
      stale_ = true;
  });
  // The order matters: RetranslateUi supplies the headers, UnitsChanged makes the health rows and
  // fills them through Refresh, and only then does OpeningSize have texts to measure.
  RetranslateUi();
  UnitsChanged();
  QSize opening = OpeningSize();
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    opening = opening.boundedTo(screen->availableGeometry().size());
  resize(opening);
}

// Adds up, for each table, the wider of content and header in every column, then the space around
// the viewport, and takes the larger total but at least 900. It resizes the window to measure it,
// so the caller has to set the final size afterwards.
QSize TLineWindow::OpeningSize() {
  // Wide enough for every column of both tables with the texts they start with, within the
  // screen; the health table's longest text ("sem resposta 0, inválidas 0, exceções 0") is
  // wider than a fixed 900 pixels left room for.
  int healthWidth = 0;
  // sizeHintForColumn is protected in QTableView but public in QAbstractItemView, hence the cast.
  // The call is virtual and still reaches the table's own version.
  for (int c = 0; c < health_->columnCount(); ++c)
    healthWidth += std::max(static_cast<const QAbstractItemView *>(health_)->sizeHintForColumn(c),
                            health_->horizontalHeader()->sectionSizeHint(c));
  int framesWidth = 0;
  for (int c = 0; c < model_->columnCount(); ++c)
    framesWidth +=
        std::max(frames_->columnWidth(c), frames_->horizontalHeader()->sectionSizeHint(c));
  // What the window puts around each table's viewport, measured on the laid-out window, and
  // room for a vertical scroll bar the table may need later.
  resize(900, 600);
  // Forces the layout now; otherwise the viewports of a window not yet shown would not have the
  // widths that belong to 900 by 600.
  layout()->activate();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // A visible bar has already narrowed the viewport, so its width is added only when it is not
  // showing. With a window of 900, a viewport of 850 and a bar of 16, the result is 50 + 16 = 66.
  const int healthChrome = width() - health_->viewport()->width() +
                           (health_->verticalScrollBar()->isVisible() ? 0 : bar);
  const int framesChrome = width() - frames_->viewport()->width() +
                           (frames_->verticalScrollBar()->isVisible() ? 0 : bar);
  return {std::max({900, healthWidth + healthChrome, framesWidth + framesChrome}), 600};
}

TLineWindow::~TLineWindow() = default;

// Combo entries are renamed in place rather than rebuilt, which keeps their data and the
// operator's current choice.
void TLineWindow::RetranslateUi() {
  setWindowTitle(tr(kCaption));
  healthBox_->setTitle(tr("Saúde de cada gerador"));
  QStringList headers;
  for (const char *h : kHealthHeaders)
    headers << tr(h);
  health_->setHorizontalHeaderLabels(headers);
  reset_->setText(tr("Zerar contadores"));
  intervalLabel_->setText(tr("Intervalo dos outros geradores:"));
  framesBox_->setTitle(tr("Quadros na linha"));
  pause_->setText(tr("Pausar"));
  unitLabel_->setText(tr("Unidade:"));
  verdictLabel_->setText(tr("Veredito:"));
  verdictFilter_->setItemText(0, tr("Todos"));
  for (int i = 0; i < int(std::size(kKinds)); ++i)
    verdictFilter_->setItemText(i + 1, texts::Translate(linewatch::KindText(kKinds[i])));
  // Qt's size hint leaves the longest verdict a few pixels short of the room the style draws
  // text in: give it those too, so no verdict is cut in any language.
  verdictFilter_->setMinimumWidth(0);
  verdictFilter_->setMinimumWidth(verdictFilter_->sizeHint().width() + 6);
  // The unit filter is still empty when the constructor calls this; UnitsChanged adds its first
  // entry, already translated, right after.
  if (unitFilter_->count() > 0)
    unitFilter_->setItemText(0, tr("Todas"));
  clear_->setText(tr("Limpar"));
  save_->setText(tr("Salvar..."));
}

void TLineWindow::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange)
    return;
  RetranslateUi();
  // The health rows' texts are drawn in the new language, and their columns measured again.
  healthWidths_.clear();
  if (isVisible())
    Refresh();
  else
    stale_ = true;
}

// Many changes between two redraws end in a single Refresh: the throttle returns a time only when
// a redraw has to be scheduled, and Refresh reports back to it through Updated.
void TLineWindow::WatchChanged() {
  if (!isVisible()) {
    stale_ = true; // drawn when shown again: a closed window costs nothing
    return;
  }
  const auto now = linewatch::TViewThrottle::TClock::now();
  const auto due = throttle_.Changed(now);
  if (!due)
    return; // already on its way
  // The delay is measured from the same instant the throttle was given, and the cast cuts it to
  // whole milliseconds: 40.9 ms ahead becomes a 40 ms timer.
  refreshTimer_.start(
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*due - now).count()));
}

// Rebuilds the unit filter and the health rows from the watch's units. The chosen address is kept
// if it is still listed; if 3 was chosen and only 1 and 2 remain, findData gives -1 and the filter
// returns to entry 0, all units. On the first call the empty combo yields 0, which selects that
// same entry.
void TLineWindow::UnitsChanged() {
  const int keep = unitFilter_->currentData().toInt();
  // Clearing and refilling would emit currentIndexChanged and apply filters from a half-built
  // list. With the signals blocked, ApplyFilter has to be called explicitly below.
  QSignalBlocker block(unitFilter_);
  unitFilter_->clear();
  unitFilter_->addItem(tr("Todas"), 0);
  for (const linewatch::TWatchedUnit &unit : watch_.Units())
    unitFilter_->addItem(QString::number(unit.Address) + QStringLiteral(" - ") +
                             QString::fromStdString(unit.Name),
                         int(unit.Address));
  const int at = unitFilter_->findData(keep);
  unitFilter_->setCurrentIndex(at < 0 ? 0 : at);
  {
    // Shows the watch's interval without sending it back through OnIntervalChanged as if the
    // operator had typed it.
    QSignalBlocker blockInterval(interval_);
    interval_->setValue(int(watch_.OthersInterval().count() / 1000));
  }
  health_->setRowCount(int(watch_.Units().size()));
  for (int row = 0; row < health_->rowCount(); ++row) {
    auto *lamp = new widgets::TLed(health_);
    // The table takes ownership of the lamp and disposes of the one the cell held before, so rows
    // that survive a change of units simply get a new one.
    health_->setCellWidget(row, 2, lamp);
  }
  // An empty vector never equals the nine lengths Refresh collects, so the Refresh below is sure
  // to fit the columns again.
  healthWidths_.clear();
  ApplyFilter();
  Refresh();
}

// Passes both combo choices to the frame log as one filter. Unit 0 comes from the entry for all
// units; with -1 as the verdict, Kind stays as TFrameFilter initialises it.
void TLineWindow::ApplyFilter() {
  linewatch::TFrameFilter filter;
  filter.Unit = static_cast<std::uint8_t>(unitFilter_->currentData().toInt());
  const int kind = verdictFilter_->currentData().toInt();
  if (kind >= 0)
    filter.Kind = static_cast<linewatch::TFrameKind>(kind);
  watch_.Frames().SetFilter(filter);
  // Rows mean other frames now: at once, not at the next refresh.
  model_->Reload();
}

// Redraws everything from the watch's present state, so earlier missed changes need no replay.
// Clearing stale_ and telling the throttle come first, as this one pass covers whatever was
// pending.
void TLineWindow::Refresh() {
  ++refreshes_;
  stale_ = false;
  throttle_.Updated(linewatch::TViewThrottle::TClock::now());
  const auto &units = watch_.Units();
  // The row count dates from the last UnitsChanged while the units are read now, so the loop stops
  // at the shorter of the two.
  for (int row = 0; row < health_->rowCount() && row < int(units.size()); ++row) {
    const auto &unit = units[std::size_t(row)];
    const linewatch::THealthRow r =
        linewatch::MakeHealthRow(unit.Name, unit.Address, watch_.Health(unit.Address),
                                 watch_.Offline());
    // Same order and number as kHealthHeaders. Column 2 is the state, which the lamp and the
    // indent below rely on.
    const QString cells[] = {QString::fromStdString(r.Name),
                             QString::fromStdString(r.Address),
                             texts::Translate(r.State),
                             QString::fromStdString(r.LastAnswer),
                             QString::fromStdString(r.Valid),
                             QString::fromStdString(r.Failed),
                             texts::Translate(r.FailuresByKind),
                             QString::fromStdString(r.Median),
                             QString::fromStdString(r.P95)};
    for (int c = 0; c < int(std::size(cells)); ++c) {
      QTableWidgetItem *item = health_->item(row, c);
      // Items are created the first time a cell is filled and reused afterwards, so a redraw only
      // changes their text.
      if (!item) {
        item = new QTableWidgetItem;
        health_->setItem(row, c, item);
      }
      // The state's text sits beside its lamp.
      item->setText(c == 2 ? QStringLiteral("     ") + cells[c] : cells[c]);
    }
    if (auto *lamp = qobject_cast<widgets::TLed *>(health_->cellWidget(row, 2)))
      ShowLamp(*lamp, watch_.Lamp(unit.Address), r.Status);
  }
  // Widths follow the texts only when a column's longest text changed length (a count that
  // gained a digit), not at every redraw.
  std::vector<int> longest(std::size(kHealthHeaders), 0);
  for (int row = 0; row < health_->rowCount(); ++row)
    for (int c = 0; c < int(longest.size()); ++c)
      if (const QTableWidgetItem *item = health_->item(row, c))
        longest[std::size_t(c)] = std::max(longest[std::size_t(c)], int(item->text().size()));
  // Lengths are compared in characters, which is far cheaper than measuring every cell: 9 becoming
  // 10 triggers a new fit, 10 becoming 11 does not.
  if (longest != healthWidths_) {
    healthWidths_ = longest;
    health_->resizeColumnsToContents();
  }
  // While this is set the scroll bar handlers neither change following_ nor scroll, so the
  // position before the reload decides whether the list goes to the end afterwards.
  reloading_ = true;
  model_->Reload();
  reloading_ = false;
  if (following_)
    frames_->scrollToBottom();
}

void TLineWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Set while the window was hidden, by a change of the line, a language change or a timer that
  // ran out. One Refresh makes up for them all.
  if (stale_) {
    stale_ = false;
    Refresh();
  }
}

// Qt can also send this event when the window system minimises the window, so OnHidden does not
// strictly mean that it was closed.
void TLineWindow::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  if (OnHidden)
    OnHidden();
}

void TLineWindow::SetRecordingText(const QString &text) {
  if (recording_->text() != text)
    recording_->setText(text);
}

// Writes the frame log's text byte for byte, as the file is not opened in text mode. An existing
// file is emptied first, so a failure midway leaves it incomplete. `error` may be null.
bool TLineWindow::SaveCapture(const QString &path, bool csv, QString *error) {
  const std::string content = csv ? watch_.Frames().Csv() : watch_.Frames().Text();
  QFile file(path);
  // A short write counts as a failure. QFile buffers, so the explicit flush brings a full disk to
  // light here, while it can still be reported.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(content.data(), qint64(content.size())) != qint64(content.size()) ||
      !file.flush()) {
    if (error)
      *error = file.errorString();
    return false;
  }
  return true;
}

void TLineWindow::Save() {
  bool csv = false;
  const QString path = AskSavePath ? AskSavePath(&csv) : QString();
  // Cancelling the dialog, or having no chooser set, ends here without a message.
  if (path.isEmpty())
    return;
  QString error;
  if (!SaveCapture(path, csv, &error))
    QMessageBox::warning(this, tr("Salvar quadros"),
                         tr("Não foi possível gravar %1: %2").arg(path, error));
}

} // namespace z48plus
