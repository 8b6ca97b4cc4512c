// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints the frame monitor's cells as the standard delegate does, once per frame and column:
// a frame never changes once on the line, so its cells are kept as pictures and a redraw of the
// list (every new row moves them all) copies pixels instead of laying out text again.

#include <QCache>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace z48plus {

class TFrameCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  // The model gives each row's frame a number of its own under `keyRole` (a qulonglong that
  // no other frame ever has); cells without one are painted the standard way.
  explicit TFrameCellDelegate(int keyRole, QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

  // Cells painted by the standard delegate since the start (the others were copied).
  int Rendered() const { return rendered_; }

protected:
  // Another language gives the cells other texts: the pictures of the old ones are dropped.
  // The event reaches the delegate as a child of its view.
  bool event(QEvent *event) override;

  // While a cell is drawn, a long text in letters of one width is cut to what the cell can
  // show before it is laid out: eliding gives the same line from the cut text as from the whole
  // one, and a reply's bytes run to 750 letters of which a column shows some 40.
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
  void Draw(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

  struct TCell {
    QPixmap Picture;
    QSize Size;
    int State = 0;
    int Features = 0;
  };
  int keyRole_;
  mutable QCache<quint64, TCell> cells_;
  mutable qint64 paletteKey_ = -1;
  mutable QFont font_;
  mutable qreal ratio_ = 0;
  mutable int rendered_ = 0;
  mutable bool drawing_ = false;
};

} // namespace z48plus
