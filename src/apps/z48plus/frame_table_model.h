// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame monitor's rows: the frames the log's filter lets through, as table cells.

#include <QAbstractTableModel>

#include "linewatch/frame_log.h"

namespace z48plus {

class TFrameTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TFrameTableModel(const linewatch::TFrameLog &log, QObject *parent = nullptr)
      : QAbstractTableModel(parent), log_(log) {}

  // The log changed: rows are read again.
  void Reload();

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const linewatch::TFrameLog &log_;
  std::size_t rows_ = 0;
};

} // namespace z48plus
