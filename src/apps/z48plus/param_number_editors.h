// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter page's number editors. They read what is typed as the core reads a typed
// number (panel::ReadTypedNumber): the decimal editor takes a comma or a point as its decimal
// mark under any regional settings (a point is never a thousands separator there, so "2.5" is
// 2,50 and not 25), the whole-number editor takes no separator. A text they refuse is kept as
// typed, also when the editor loses the focus, so that "Ok" can name the field instead of
// writing the previous value or 0.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <cstdint>

namespace z48plus {

class TDecimalEdit : public QDoubleSpinBox {
  Q_OBJECT
public:
  TDecimalEdit(std::uint16_t reg, QWidget *parent);
  // Whether the editor's text is a number the field takes.
  bool TextAccepted() const;

protected:
  QValidator::State validate(QString &input, int &pos) const override;
  double valueFromText(const QString &text) const override;
  void fixup(QString &input) const override;
  void focusOutEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::uint16_t reg_;
};

class TWholeEdit : public QSpinBox {
  Q_OBJECT
public:
  TWholeEdit(std::uint16_t reg, QWidget *parent);
  bool TextAccepted() const;

protected:
  QValidator::State validate(QString &input, int &pos) const override;
  int valueFromText(const QString &text) const override;
  void fixup(QString &input) const override;
  void focusOutEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::uint16_t reg_;
};

} // namespace z48plus
