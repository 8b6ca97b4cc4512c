// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame monitor's rows: the frames the log's filter lets through, as table cells.

#include <QAbstractTableModel>
#include <QFont>
#include <QFontDatabase>

#include "linewatch/frame_log.h"

namespace z48plus {

class TFrameTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // The frame's own number (qulonglong), the same wherever its row moves.
  static constexpr int kFrameKeyRole = Qt::UserRole + 1;

  explicit TFrameTableModel(const linewatch::TFrameLog &log, QObject *parent = nullptr)
      : QAbstractTableModel(parent), log_(log),
        fixed_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {}

  // The log changed: rows that left its front are removed, new ones at its end inserted (all
  // read again after a filter or a clear).
  void Reload();

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
  // A language change reaches the model as the child of a window: headers and rows again.
  bool event(QEvent *event) override;

private:
  const linewatch::TFrameLog &log_;
  QFont fixed_; // looked up once: a font query per painted cell costs more than the cell
  std::size_t rows_ = 0;
  std::uint64_t generation_ = ~0ull;
  std::uint64_t added_ = 0;
  std::uint64_t dropped_ = 0;
};

} // namespace z48plus
