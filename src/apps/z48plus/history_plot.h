// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history window's plot: a QCustomPlot with the time axis in local wall-clock time, one value
// axis per unit of measure (the first on the left, the next on the right, then alternating), the
// events as vertical marks and a cursor line that reads the values at a time. Dragging pans and
// the wheel zooms the time axis only.

#include <QString>
#include <QVector>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "history/decimation.h"
#include "history/time_span.h"
#include "recording/records.h"

#include <qcustomplot.h>

namespace z48plus {

class THistoryPlot : public QCustomPlot {
  Q_OBJECT

public:
  explicit THistoryPlot(QWidget *parent = nullptr);

  // Drops the graphs and value axes; trends are then added in the order they are to be listed.
  void ClearTrends();
  void AddTrend(std::size_t trend, const history::TPlotPoints &points);
  // The graph of `trend`, nullptr when it is not shown.
  QCPGraph *GraphOf(std::size_t trend) const;
  // Fits each value axis to what its graphs show.
  void FitValueAxes();

  void SetEvents(const std::vector<recording::TEventRecord> &events);
  int EventMarkCount() const { return static_cast<int>(marks_.size()); }

  history::TTimeSpan VisibleSpan() const;
  void SetVisibleSpan(const history::TTimeSpan &span);
  // Pixel columns of the plot area, for decimation.
  int Columns() const;

  // Puts the cursor at `keySeconds` and returns what it reads: the local time and each graph's
  // value there ("25/10/2026 16:30:00  Tensão U-N 220 V  ...").
  QString CursorAt(double keySeconds);
  // Whether the cursor line is shown, and where (what CursorAt was given last).
  bool CursorShown() const;
  double CursorKey() const;

signals:
  void cursorMoved(const QString &reading);

protected:
  // The legend and the axes' labels in the installed language.
  void changeEvent(QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  QString AxisLabel(const std::string &unit) const;
  QCPAxis *AxisFor(const std::string &unit);
  void SetTickFormat();

  std::map<std::string, QCPAxis *> axes_;
  std::map<std::size_t, QCPGraph *> graphs_;
  std::vector<QCPItemStraightLine *> marks_;
  QCPItemStraightLine *cursor_ = nullptr;
};

} // namespace z48plus
