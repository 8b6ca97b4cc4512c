// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/text_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace desktop {

namespace {

constexpr qreal kSmallestPoints = 6.0;
constexpr qreal kPointStep = 0.5;

// Widest line of `text` at `font`, mnemonic ampersands not drawn.
qreal TextWidth(const QFont &font, QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  const QFontMetricsF fm(font);
  qreal widest = 0;
  for (const QString &line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Room for text inside `w` (pixels), or a negative value when the control shows no text of ours.
qreal TextRoom(QWidget *w) {
  QStyle *style = w->style();
  if (auto *label = qobject_cast<QLabel *>(w)) {
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
      return -1;
    return label->contentsRect().width() - 2 * label->margin();
  }
  if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
    const bool check = qobject_cast<QCheckBox *>(w) != nullptr;
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = static_cast<QAbstractButton *>(w)->text();
    const QRect text =
        style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                              &opt, w);
    return text.width() - 2; // the focus frame around the text
  }
  if (auto *button = qobject_cast<QPushButton *>(w)) {
    if (button->text().isEmpty())
      return -1;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    return style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width() - 4;
  }
  if (auto *box = qobject_cast<QComboBox *>(w)) {
    if (box->isEditable())
      return -1;
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.frame = box->hasFrame();
    return style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box)
               .width() -
           4;
  }
  if (auto *group = qobject_cast<QGroupBox *>(w)) {
    if (group->title().isEmpty())
      return -1;
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect frame =
        style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, group);
    return frame.width() - 16; // the title sits indented on the frame's top edge
  }
  return -1;
}

// The widest text the control must show at `font`.
qreal Needed(QWidget *w, const QFont &font) {
  if (auto *label = qobject_cast<QLabel *>(w))
    return TextWidth(font, label->text());
  if (auto *button = qobject_cast<QAbstractButton *>(w))
    return TextWidth(font, button->text());
  if (auto *group = qobject_cast<QGroupBox *>(w))
    return TextWidth(font, group->title());
  if (auto *box = qobject_cast<QComboBox *>(w)) {
    qreal widest = 0;
    for (int i = 0; i < box->count(); ++i)
      widest = std::max(widest, TextWidth(font, box->itemText(i)));
    return widest;
  }
  return 0;
}

} // namespace

bool TextFitsControl(QWidget *w) {
  const qreal room = TextRoom(w);
  return room < 0 || Needed(w, w->font()) <= room;
}

bool FitTextToControl(QWidget *w) {
  const qreal room = TextRoom(w);
  if (room < 0 || Needed(w, w->font()) <= room)
    return false;
  QFont font = w->font();
  qreal points = font.pointSizeF();
  if (points <= 0)
    return false; // a pixel-sized font was chosen on purpose
  while (points - kPointStep >= kSmallestPoints) {
    points -= kPointStep;
    font.setPointSizeF(points);
    if (Needed(w, font) <= room)
      break;
  }
  if (font.pointSizeF() == w->font().pointSizeF())
    return false; // already as small as allowed
  // A group box hands its font down: its controls keep theirs (they are fitted on their own).
  if (qobject_cast<QGroupBox *>(w))
    for (QWidget *child : w->findChildren<QWidget *>())
      if (!child->testAttribute(Qt::WA_SetFont))
        child->setFont(child->font());
  w->setFont(font);
  return true;
}

void TDesignedFonts::Remember(QWidget *root) {
  fonts_.clear();
  for (QWidget *w : root->findChildren<QWidget *>())
    fonts_.emplace_back(w, w->testAttribute(Qt::WA_SetFont) ? w->font() : QFont());
}

void TDesignedFonts::Restore() const {
  // Parents come before their children, so a restored parent hands its font on first.
  for (const auto &[w, font] : fonts_)
    if (w)
      w->setFont(font);
}

int TDesignedFonts::RestoreAndFit(QWidget *root) const {
  Restore();
  LayOutNow(root);
  return FitTextsToControls(root);
}

void LayOutNow(QWidget *root) {
  // A layout places the widgets it holds; each of them then lays out its own, so parents go
  // first (findChildren lists a parent before its children).
  QList<QWidget *> widgets{root};
  widgets += root->findChildren<QWidget *>();
  for (QWidget *w : widgets) {
    if (QLayout *layout = w->layout()) {
      layout->invalidate();
      layout->activate();
    }
  }
}

int FitTextsToControls(QWidget *root) {
  int changed = 0;
  for (QWidget *w : root->findChildren<QWidget *>())
    changed += FitTextToControl(w) ? 1 : 0;
  return changed;
}

} // namespace desktop
