// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/param_number_editors.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "panel/params/typed_number.h"

namespace z48plus {

namespace {

panel::TTypedNumber Read(std::uint16_t reg, const QString &text) {
  return panel::ReadTypedNumber(reg, text.toStdString());
}

// The spin box puts its last value back when it loses the focus or takes Enter; a refused
// text stays instead, for "Ok" to name.
template <typename Handler>
void KeepingRefusedText(QLineEdit *line, std::uint16_t reg, Handler &&handle) {
  const QString typed = line->text();
  const bool refused = !Read(reg, typed).Accepted();
  handle();
  if (refused && line->text() != typed)
    line->setText(typed);
}

bool IsEnter(const QKeyEvent *event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TDecimalEdit::TDecimalEdit(std::uint16_t reg, QWidget *parent) : QDoubleSpinBox(parent), reg_(reg) {}

bool TDecimalEdit::TextAccepted() const {
  return Read(reg_, lineEdit()->text()).Accepted();
}

QValidator::State TDecimalEdit::validate(QString &input, int &) const {
  // Never Invalid: what cannot be a number yet is kept, and refused by "Ok".
  return Read(reg_, input).Accepted() ? QValidator::Acceptable : QValidator::Intermediate;
}

double TDecimalEdit::valueFromText(const QString &text) const {
  const panel::TTypedNumber read = Read(reg_, text);
  return read.Accepted() ? read.Value : value();
}

void TDecimalEdit::fixup(QString &) const {
  // The base removes "group separators", which turns "2.5" into "25" under pt_BR.
}

void TDecimalEdit::focusOutEvent(QFocusEvent *event) {
  KeepingRefusedText(lineEdit(), reg_, [&] { QDoubleSpinBox::focusOutEvent(event); });
}

void TDecimalEdit::keyPressEvent(QKeyEvent *event) {
  if (!IsEnter(event)) {
    QDoubleSpinBox::keyPressEvent(event);
    return;
  }
  KeepingRefusedText(lineEdit(), reg_, [&] { QDoubleSpinBox::keyPressEvent(event); });
}

TWholeEdit::TWholeEdit(std::uint16_t reg, QWidget *parent) : QSpinBox(parent), reg_(reg) {}

bool TWholeEdit::TextAccepted() const {
  return Read(reg_, lineEdit()->text()).Accepted();
}

QValidator::State TWholeEdit::validate(QString &input, int &) const {
  return Read(reg_, input).Accepted() ? QValidator::Acceptable : QValidator::Intermediate;
}

int TWholeEdit::valueFromText(const QString &text) const {
  const panel::TTypedNumber read = Read(reg_, text);
  return read.Accepted() ? static_cast<int>(read.Value) : value();
}

void TWholeEdit::fixup(QString &) const {
  // The base drops separators, so "13.800" would become 13800.
}

void TWholeEdit::focusOutEvent(QFocusEvent *event) {
  KeepingRefusedText(lineEdit(), reg_, [&] { QSpinBox::focusOutEvent(event); });
}

void TWholeEdit::keyPressEvent(QKeyEvent *event) {
  if (!IsEnter(event)) {
    QSpinBox::keyPressEvent(event);
    return;
  }
  KeepingRefusedText(lineEdit(), reg_, [&] { QSpinBox::keyPressEvent(event); });
}

} // namespace z48plus
