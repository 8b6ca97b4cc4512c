// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/frame_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>

namespace z48plus {

namespace {

const char *const kHeaders[] = {"Hora",  "Direção",  "Unidade",      "Função",
                                "Bytes", "Veredito", "Decodificação"};

} // namespace

void TFrameTableModel::Reload() {
  beginResetModel();
  rows_ = log_.ShownCount();
  endResetModel();
}

int TFrameTableModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_);
}

int TFrameTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(std::size(kHeaders));
}

QVariant TFrameTableModel::data(const QModelIndex &index, int role) const {
  // The log may have moved on since the last Reload (the view follows at most every 100 ms).
  const auto row = static_cast<std::size_t>(index.row());
  if (!index.isValid() || row >= rows_ || row >= log_.ShownCount())
    return {};
  const linewatch::TFrameEntry &e = log_.Shown(static_cast<std::size_t>(index.row()));
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
    case 0:
      return QString::fromStdString(linewatch::TimeText(e.WallMs));
    case 1:
      return QString::fromStdString(linewatch::DirectionText(e));
    case 2:
      return int(e.Unit);
    case 3:
      return int(e.Function);
    case 4:
      return QString::fromStdString(linewatch::HexText(e.Bytes));
    case 5:
      return QString::fromStdString(linewatch::VerdictText(e));
    case 6:
      return QString::fromStdString(linewatch::DecodeText(e));
    default:
      return {};
    }
  }
  if (role == Qt::FontRole && index.column() == 4)
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (role == Qt::ForegroundRole && index.column() == 5 && !e.Sent &&
      e.Kind != linewatch::TFrameKind::fkOk)
    return QBrush(QColor(0xb0, 0x20, 0x20));
  return {};
}

QVariant TFrameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(std::size(kHeaders)))
    return {};
  return QString::fromUtf8(kHeaders[section]);
}

} // namespace z48plus
