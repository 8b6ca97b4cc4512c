// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/history_plot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <cmath>

#include "history/axis_range.h"
#include "history/event_kinds.h"
#include "history/local_time.h"
#include "history/trend_channels.h"

// QCustomPlot's header is the same for its Qt 5 and Qt 6 builds: make sure the Qt it saw here is
// the one the program links (Debian's -dev package also brings the Qt 5 headers).
static_assert(QT_VERSION_MAJOR == 6, "qcustomplot.h must be compiled against Qt 6");

namespace z48plus {

namespace {

// One colour per trend channel, so a channel keeps its colour whatever else is ticked.
QColor TrendColour(std::size_t trend) {
  // The index is the channel's place in history::TrendChannels(), so the two orders must agree.
  // The array is sized by kTrendCount: more colours than channels do not compile, and missing ones
  // become 0, drawn black.
  static const QRgb kColours[history::kTrendCount] = {
      0x1f77b4, 0x6baed6, 0x08306b, 0x9467bd, 0xc5b0d5, 0x54278f, // voltages
      0xd62728, 0xff9896, 0x800000,                               // currents
      0x2ca02c, 0x98df8a, 0x7f7f7f,                               // powers, power factor
      0xff7f0e,                                                   // generator frequency
      0x3b6e8f, 0x7fa7c2, 0x0b4d4a, 0x5d8c3a, 0xa3c98c, 0x2f5a1e, // mains voltages
      0xbcbd22,                                                   // mains frequency
      0x17becf, 0x8c564b, 0xe377c2, 0x000000};                    // battery, oil, water, speed
  // QColor::fromRgb ignores the alpha byte, so these entries, which have none, come out opaque.
  // The modulo keeps an index past the end inside the table.
  return QColor::fromRgb(kColours[trend % history::kTrendCount]);
}

QColor EventColour(const std::string &kind) {
  // The colour hangs on the event's group, not on the kind itself: a kind that GroupOf puts in a
  // known group needs no change here. Generator and engine share the green.
  switch (history::GroupOf(kind)) {
  case history::TEventGroup::egAlarms:
    return QColor(0xd0, 0x00, 0x00);
  case history::TEventGroup::egMains:
    return QColor(0xe0, 0x8a, 0x00);
  case history::TEventGroup::egGenerator:
  case history::TEventGroup::egEngine:
    return QColor(0x00, 0x80, 0x30);
  default:
    return QColor(0x60, 0x60, 0x60);
  }
}

// Ticks of spans over two days at local midnights (QCustomPlot aligns them to UTC, which puts
// them at 01:00 in summer in Lisbon), every one, two, five... days so that about eight show.
class TLocalDayTicker : public QCPAxisTickerDateTime {
protected:
  // Up to two days the base class picks the ticks. SetTickFormat changes to dates without a time
  // at the same limit, so the two must be changed together.
  QVector<double> createTickVector(double tickStep, const QCPRange &range) override {
    if (range.size() <= 2 * 86400.0)
      return QCPAxisTickerDateTime::createTickVector(tickStep, range);
    const double days = range.size() / 86400.0;
    int every = 1;
    // Takes the first step that gives at most nine: 30 days are 30, then 15, then 6 ticks, so
    // every fifth day is marked. When none fits, the last step, 28, stays.
    for (int step : {1, 2, 5, 7, 14, 28}) {
      every = step;
      if (days / step <= 9)
        break;
    }
    QVector<double> ticks;
    // Days are counted from the one that holds the left edge. Its midnight may lie before the
    // range, so it counts as day 0 but gets no tick. The limit of 64 ticks bounds the work on a
    // very long range.
    std::int64_t t = history::LocalDayStart(std::llround(range.lower * 1000.0));
    for (int n = 0; t <= std::llround(range.upper * 1000.0) && ticks.size() < 64; ++n) {
      if (n % every == 0 && t >= std::llround(range.lower * 1000.0))
        ticks.push_back(static_cast<double>(t) / 1000.0);
      // Asks for the next midnight instead of adding 24 hours, because a day on which the clocks
      // change has 23 or 25.
      t = history::NextLocalDayStart(t);
    }
    return ticks;
  }
};

// More marks than this only blacken the plot; the list beside it still has every event.
constexpr std::size_t kMaxMarks = 400;

} // namespace

THistoryPlot::THistoryPlot(QWidget *parent) : QCustomPlot(parent) {
  setObjectName(QStringLiteral("plot"));
  auto ticker = QSharedPointer<TLocalDayTicker>::create();
  ticker->setDateTimeSpec(Qt::LocalTime);
  xAxis->setTicker(ticker);
  yAxis->setVisible(false);
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
  // With no vertical axis given, dragging and the wheel leave the value axes alone; their ranges
  // come from FitValueAxes.
  axisRect()->setRangeDragAxes(xAxis, nullptr);
  axisRect()->setRangeZoomAxes(xAxis, nullptr);
  setNoAntialiasingOnDrag(true);
  setPlottingHint(QCP::phFastPolylines, true);
  legend->setVisible(true);
  legend->setFont(QFont(font().family(), font().pointSize() - 1));
  legend->setBrush(QColor(255, 255, 255, 210));
  axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
  // Made once and owned by the plot. It is an item, not a graph, so ClearTrends leaves it in
  // place.
  cursor_ = new QCPItemStraightLine(this);
  cursor_->setPen(QPen(QColor(0, 0, 0, 120), 1, Qt::DotLine));
  cursor_->setVisible(false);
  cursor_->setSelectable(false);
  connect(xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
          [this] { SetTickFormat(); });
}

void THistoryPlot::ClearTrends() {
  // The graphs go before the axes they are drawn against. clearGraphs deletes them, so the
  // pointers in graphs_ must be dropped too. The axis rect's own yAxis and yAxis2 are only hidden,
  // for AxisFor to hand out again.
  clearGraphs();
  graphs_.clear();
  for (auto &[unit, axis] : axes_)
    if (axis != yAxis && axis != yAxis2)
      axisRect()->removeAxis(axis);
  axes_.clear();
  yAxis->setVisible(false);
  yAxis2->setVisible(false);
}

QCPAxis *THistoryPlot::AxisFor(const std::string &unit) {
  if (auto it = axes_.find(unit); it != axes_.end())
    return it->second;
  QCPAxis *axis = nullptr;
  if (axes_.empty())
    axis = yAxis;
  else if (axes_.size() == 1)
    axis = yAxis2;
  else
    axis = axisRect()->addAxis(axes_.size() % 2 == 0 ? QCPAxis::atLeft : QCPAxis::atRight);
  axis->setVisible(true);
  axis->setLabel(unit.empty() ? QStringLiteral("FP") : QString::fromStdString(unit));
  axes_[unit] = axis;
  return axis;
}

// Call it once per trend after ClearTrends: a second call would add another graph and leave
// graphs_ pointing at the newer one only. Trends that share a unit share an axis.
void THistoryPlot::AddTrend(std::size_t trend, const history::TPlotPoints &points) {
  const history::TTrendChannel &t = history::TrendChannels()[trend];
  QCPGraph *graph = addGraph(xAxis, AxisFor(t.Unit));
  graph->setName(QCoreApplication::translate(history::kHistoryTextContext, t.Caption));
  graph->setPen(QPen(TrendColour(trend), 1.2));
  graph->setAdaptiveSampling(true);
  // The last argument says the keys are already sorted, so QCustomPlot does not sort them:
  // points.Keys must be in ascending order.
  graph->setData(QVector<double>(points.Keys.begin(), points.Keys.end()),
                 QVector<double>(points.Values.begin(), points.Values.end()), true);
  graphs_[trend] = graph;
}

QCPGraph *THistoryPlot::GraphOf(std::size_t trend) const {
  const auto it = graphs_.find(trend);
  return it == graphs_.end() ? nullptr : it->second;
}

void THistoryPlot::FitValueAxes() {
  // Not QCPAxis::rescale: on a constant series it keeps the axis's size, which the padding then
  // grew at every redraw (a quiet stretch drew its voltage at +-1.5E+16).
  for (auto &[unit, axis] : axes_) {
    bool found = false;
    double lowest = 0, highest = 0;
    for (QCPGraph *graph : axis->graphs()) {
      bool has = false;
      // A graph without values leaves has false and is skipped, or its empty range would pull the
      // limits towards zero. Graphs of 218 to 222 and 225 to 231 on one axis give 218 to 231.
      const QCPRange r = graph->getValueRange(has);
      if (!has)
        continue;
      lowest = found ? std::min(lowest, r.lower) : r.lower;
      highest = found ? std::max(highest, r.upper) : r.upper;
      found = true;
    }
    const history::TAxisRange range = history::FitAxisRange(found, lowest, highest, unit);
    axis->setRange(range.Lower, range.Upper);
  }
}

void THistoryPlot::SetEvents(const std::vector<recording::TEventRecord> &events) {
  // removeItem deletes the mark, so marks_ must be emptied before it is filled again. Past
  // kMaxMarks, the later events in the list get no mark.
  for (QCPItemStraightLine *mark : marks_)
    removeItem(mark);
  marks_.clear();
  for (std::size_t i = 0; i < events.size() && marks_.size() < kMaxMarks; ++i) {
    auto *mark = new QCPItemStraightLine(this);
    const double key = static_cast<double>(events[i].TimeMs) / 1000.0;
    // The vertical position is a share of the axis rect, 0 at the top and 1 at the bottom, so a
    // mark keeps its full height whatever the value axes show. The horizontal one stays in seconds
    // and moves with the time axis.
    mark->point1->setTypeY(QCPItemPosition::ptAxisRectRatio);
    mark->point2->setTypeY(QCPItemPosition::ptAxisRectRatio);
    mark->point1->setCoords(key, 0);
    mark->point2->setCoords(key, 1);
    mark->setPen(QPen(EventColour(events[i].Kind), 1, Qt::DashLine));
    mark->setSelectable(false);
    marks_.push_back(mark);
  }
}

history::TTimeSpan THistoryPlot::VisibleSpan() const {
  // The axis holds seconds and a span milliseconds. Rounding, not truncating, gives back the exact
  // milliseconds SetVisibleSpan was given, which a comparison of spans relies on.
  const QCPRange r = xAxis->range();
  return {std::llround(r.lower * 1000.0), std::llround(r.upper * 1000.0)};
}

void THistoryPlot::SetVisibleSpan(const history::TTimeSpan &span) {
  xAxis->setRange(static_cast<double>(span.FromMs) / 1000.0,
                  static_cast<double>(span.ToMs) / 1000.0);
}

int THistoryPlot::Columns() const {
  // Before the plot is laid out its width can be next to nothing; the floor of 100 keeps the
  // decimation from getting too few columns.
  return std::max(axisRect()->width(), 100);
}

void THistoryPlot::SetTickFormat() {
  auto ticker = qSharedPointerDynamicCast<QCPAxisTickerDateTime>(xAxis->ticker());
  if (!ticker)
    return;
  const double seconds = xAxis->range().size();
  // One hour shows seconds. A whole day shows hours and minutes, also when the clock change makes
  // it 25 hours long, as the limit is 36. Seven days show the date alone.
  ticker->setDateTimeFormat(seconds <= 2 * 3600    ? QStringLiteral("HH:mm:ss")
                            : seconds <= 36 * 3600 ? QStringLiteral("HH:mm")
                            : seconds <= 2 * 86400 ? QStringLiteral("dd/MM\nHH:mm")
                                                   : QStringLiteral("dd/MM"));
}

QString THistoryPlot::CursorAt(double keySeconds) {
  cursor_->point1->setCoords(keySeconds, 0);
  cursor_->point2->setCoords(keySeconds, 1);
  cursor_->point1->setTypeY(QCPItemPosition::ptAxisRectRatio);
  cursor_->point2->setTypeY(QCPItemPosition::ptAxisRectRatio);
  cursor_->setVisible(true);
  const QLocale locale;
  QString reading = QDateTime::fromMSecsSinceEpoch(std::llround(keySeconds * 1000.0))
                        .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  for (const auto &[trend, graph] : graphs_) {
    const auto data = graph->data();
    // Finds the first point at or after the cursor: the reading is a stored value, not one
    // interpolated between two. Past a graph's last point, or where the value is NaN, that channel
    // is left out of the text.
    auto it = data->findBegin(keySeconds, false);
    if (it == data->constEnd() || std::isnan(it->value))
      continue;
    const history::TTrendChannel &t = history::TrendChannels()[trend];
    reading += QStringLiteral("   %1 %2")
                   .arg(QCoreApplication::translate(history::kHistoryTextContext, t.Caption),
                        locale.toString(it->value, 'f', t.Decimals));
    if (*t.Unit)
      reading += QLatin1Char(' ') + QString::fromUtf8(t.Unit);
  }
  emit cursorMoved(reading);
  return reading;
}

void THistoryPlot::mouseMoveEvent(QMouseEvent *event) {
  // The base class goes first: during a drag it moves the time range, and the pixel must be
  // converted with the new one.
  QCustomPlot::mouseMoveEvent(event);
  if (axisRect()->rect().contains(event->pos())) {
    CursorAt(xAxis->pixelToCoord(event->pos().x()));
    replot(rpQueuedReplot);
  }
}

} // namespace z48plus
