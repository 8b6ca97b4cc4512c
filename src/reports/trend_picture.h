// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A trend of a period as a picture for a report: per pixel column the minimum and maximum of
// the minute aggregates of one or more channels, each its own colour, with its scale and the
// days along the bottom.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

#include "recording/history_reader.h"
#include "recording/sample.h"

namespace reports {

struct TTrendLine {
  recording::TChannel Channel;
  QString Caption;
  QColor Colour;
};

QImage TrendPicture(recording::THistoryReader &reader, std::uint8_t unit, std::int64_t fromMs,
                    std::int64_t toMs, const QString &title, const QString &unitText,
                    const std::vector<TTrendLine> &lines, QSize size = {1600, 360});

} // namespace reports
