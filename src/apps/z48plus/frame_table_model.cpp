// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/frame_table_model.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFontDatabase>

#include "texts/translate.h"

namespace z48plus {

namespace {

// Feeds the frame list to its views without copying frames: the model holds only a row count and
// the log's counters as of the last Reload, while data() reads each entry from the log when asked.
// Reload turns the difference between the noted counters and the present ones into row removals
// and insertions, or into a full reset when the generation differs. The order of these headers is
// the column numbering that data() switches on.
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Hora"),
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Direção"),
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Unidade"),
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Função"),
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Bytes"),
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Veredito"),
    QT_TRANSLATE_NOOP("z48plus::TFrameTableModel", "Decodificação")};

} // namespace

void TFrameTableModel::Reload() {
  if (log_.ShownGeneration() != generation_) {
    beginResetModel();
    rows_ = log_.ShownCount();
    generation_ = log_.ShownGeneration();
    added_ = log_.ShownAdded();
    dropped_ = log_.ShownDropped();
    endResetModel();
    return;
  }
  // Rows left at the front: at most all this model has (the others came and went since).
  const auto gone =
      static_cast<std::size_t>(std::min<std::uint64_t>(log_.ShownDropped() - dropped_, rows_));
  // With 100 rows and 10 dropped noted, a log now at 13 dropped and 105 shown gives gone = 3: rows
  // 0 to 2 leave, 97 stay, and rows 97 to 104 are inserted behind them.
  if (gone > 0) {
    beginRemoveRows({}, 0, static_cast<int>(gone) - 1);
    rows_ -= gone;
    endRemoveRows();
  }
  dropped_ = log_.ShownDropped();
  added_ = log_.ShownAdded();
  if (log_.ShownCount() > rows_) {
    beginInsertRows({}, static_cast<int>(rows_), static_cast<int>(log_.ShownCount()) - 1);
    rows_ = log_.ShownCount();
    endInsertRows();
  }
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
  // The sequence number belongs to the frame, not the row, so pictures cached under it stay valid
  // when rows move up.
  if (role == kFrameKeyRole)
    return qulonglong(log_.ShownSequence(row));
  const linewatch::TFrameEntry &e = log_.Shown(row);
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
    case 0:
      return QString::fromStdString(linewatch::TimeText(e.WallMs));
    case 1:
      return texts::Translate(linewatch::DirectionText(e));
    case 2:
      return int(e.Unit);
    case 3:
      return int(e.Function);
    case 4:
      return QString::fromStdString(linewatch::HexText(e.Bytes));
    case 5:
      return texts::Translate(linewatch::VerdictText(e));
    case 6:
      return texts::Translate(linewatch::DecodeText(e));
    default:
      return {};
    }
  }
  if (role == Qt::FontRole && index.column() == 4)
    return fixed_;
  // Only received frames can turn red; a sent one keeps the default colour whatever its kind.
  if (role == Qt::ForegroundRole && index.column() == 5 && !e.Sent &&
      e.Kind != linewatch::TFrameKind::fkOk)
    return QBrush(QColor(0xb0, 0x20, 0x20));
  return {};
}

QVariant TFrameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(std::size(kHeaders)))
    return {};
  // tr() looks the text up under this class's name, so the context marked in kHeaders has to stay
  // the same.
  return tr(kHeaders[section]);
}

bool TFrameTableModel::event(QEvent *event) {
  // The headers and the texts of the rows are the installed language's: the views ask again.
  if (event->type() == QEvent::LanguageChange) {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // An empty table has no last row to name, and index() would give invalid corners.
    if (rows_ > 0)
      emit dataChanged(index(0, 0), index(static_cast<int>(rows_) - 1, columnCount() - 1),
                       {Qt::DisplayRole});
  }
  return QAbstractTableModel::event(event);
}

} // namespace z48plus
