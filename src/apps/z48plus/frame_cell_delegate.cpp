// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/frame_cell_delegate.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace z48plus {

namespace {

constexpr int kColumnBits = 4; // more columns than the monitor will ever have
// The pictures' cost is counted in kB of pixels: room for three lists' worth of cells, so
// scrolling back a little finds them again, and never less than 2 MB.
constexpr qsizetype kLeastCostKb = 2 * 1024;
constexpr int kScreensKept = 3;

} // namespace

TFrameCellDelegate::TFrameCellDelegate(int keyRole, QObject *parent)
    : QStyledItemDelegate(parent), keyRole_(keyRole) {}

bool TFrameCellDelegate::event(QEvent *event) {
  if (event->type() == QEvent::LanguageChange)
    cells_.clear();
  return QStyledItemDelegate::event(event);
}

void TFrameCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Only where the cut cannot show: a cell being drawn (not measured), one line, elided at its
  // right end, printable ASCII in a font whose letters all have the same width.
  if (!drawing_ || option->rect.width() <= 0 || option->textElideMode != Qt::ElideRight ||
      (option->features & QStyleOptionViewItem::WrapText) || option->text.size() < 64)
    return;
  const int advance = option->fontMetrics.horizontalAdvance(QLatin1Char('0'));
  const qsizetype shown = option->rect.width() / std::max(1, advance) + 2;
  if (option->text.size() <= shown || !QFontInfo(option->font).fixedPitch())
    return;
  for (const QChar c : option->text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e)
      return;
  option->text.truncate(shown);
}

void TFrameCellDelegate::Draw(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
  ++rendered_;
  drawing_ = true;
  QStyledItemDelegate::paint(painter, option, index);
  drawing_ = false;
}

void TFrameCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
  const QVariant key = index.data(keyRole_);
  // The cell is painted on a picture filled with the list's own background first, so copying
  // it gives the very pixels the standard delegate draws on the list; a background that lets
  // something through could not be copied.
  const QBrush background = option.palette.brush(QPalette::Base);
  if (!key.isValid() || option.rect.isEmpty() || index.column() >= (1 << kColumnBits) ||
      !background.isOpaque()) {
    Draw(painter, option, index);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatio();
  if (option.palette.cacheKey() != paletteKey_ || option.font != font_ || ratio != ratio_) {
    cells_.clear(); // other colours, letters or pixels: every picture is stale
    paletteKey_ = option.palette.cacheKey();
    font_ = option.font;
    ratio_ = ratio;
  }
  if (option.widget) {
    const qsizetype screen = qsizetype(option.widget->width() * ratio) *
                             qsizetype(option.widget->height() * ratio) / 256;
    cells_.setMaxCost(std::max(kLeastCostKb, kScreensKept * screen));
  }
  const quint64 id = (key.toULongLong() << kColumnBits) | quint64(index.column());
  TCell *cell = cells_.object(id);
  if (!cell || cell->Size != option.rect.size() || cell->State != int(option.state) ||
      cell->Features != int(option.features)) {
    const QSize pixels = option.rect.size() * ratio;
    const qsizetype cost =
        std::max<qsizetype>(1, qsizetype(pixels.width()) * pixels.height() / 256);
    if (cost > cells_.maxCost()) {
      Draw(painter, option, index);
      return;
    }
    auto fresh = std::make_unique<TCell>();
    fresh->Picture = QPixmap(pixels);
    fresh->Picture.setDevicePixelRatio(ratio);
    fresh->Size = option.rect.size();
    fresh->State = int(option.state);
    fresh->Features = int(option.features);
    QStyleOptionViewItem local(option);
    local.rect = QRect(QPoint(0, 0), option.rect.size());
    {
      QPainter on(&fresh->Picture);
      on.fillRect(local.rect, background);
      Draw(&on, local, index);
    }
    cell = fresh.get();
    cells_.insert(id, fresh.release(), cost); // cost <= maxCost: kept
  }
  painter->drawPixmap(option.rect.topLeft(), cell->Picture);
}

} // namespace z48plus
