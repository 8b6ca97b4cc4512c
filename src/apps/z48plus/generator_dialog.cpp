// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/generator_dialog.h"

#include "desktop/text_fit.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QValidator>

#include <algorithm>
#include <initializer_list>

namespace z48plus {

using namespace panel; // the page and the dialog are views over the core's types

namespace {

// Limits what the operator types to 20 characters without cutting a longer name that came
// from the settings file: such a name is shown whole, can be shortened, but not lengthened.
class TTypedLengthValidator : public QValidator {
public:
  // The edit is the validator's parent and deletes it. The allowance follows the text down as it
  // gets shorter, but never below the limit: a name of 26 letters cut to 24 may hold 24 from then
  // on, and one cut to 15 may grow to 20 again.
  TTypedLengthValidator(QLineEdit *edit, int limit)
      : QValidator(edit), limit_(limit), allowed_(limit) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) {
      allowed_ = std::max(limit_, std::min(allowed_, t.size()));
    });
  }
  // To be called before a text is set from code: the field may hold that text whole.
  void AllowText(const QString &text) { allowed_ = std::max(limit_, text.size()); }
  // There is no Intermediate answer: a key or a paste that would exceed the allowance is refused
  // by the field, and the text stays as it was.
  State validate(QString &input, int &) const override {
    return input.size() <= allowed_ ? Acceptable : Invalid;
  }

private:
  qsizetype limit_;
  qsizetype allowed_; // the most the field may hold now
};

constexpr int kRowTop = 92;
constexpr int kRowPitch = 30;

} // namespace

TCadGer::TCadGer(TGeneratorList &list, std::function<void()> okStep, QWidget *parent)
    : QDialog(parent), list_(list), okStep_(std::move(okStep)) {
  setObjectName(QStringLiteral("CadGer"));
  setFixedSize(440, 300);

  auto *heading = heading_ = new QLabel(this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  heading->setGeometry(0, 10, width(), 28);
  QPalette blue = heading->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
  heading->setPalette(blue);

  auto *sub = sub_ = new QLabel(this);
  QFont subFont = sub->font();
  subFont.setBold(true);
  sub->setFont(subFont);
  sub->setAlignment(Qt::AlignCenter);
  sub->setGeometry(0, 38, width(), 18);

  nameHead_ = new QLabel(this);
  nameHead_->setGeometry(44, 68, 240, 18);
  addressHead_ = new QLabel(this);
  addressHead_->setGeometry(300, 68, 120, 18);

  for (int n = 1; n <= kGeneratorCount; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const int y = kRowTop + (n - 1) * kRowPitch;
    auto *check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("cb%1").arg(n));
    check->setGeometry(18, y + 2, 20, 20);
    check->setEnabled(TGeneratorList::CheckBoxEditable(n));
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("Edit%1").arg(n + 1));
    name->setGeometry(44, y, 240, 24);
    auto *validator = new TTypedLengthValidator(name, kGeneratorNameMaxTyped);
    name->setValidator(validator);
    validators_[i] = validator;
    auto *address = new QSpinBox(this);
    address->setObjectName(QStringLiteral("add%1").arg(n));
    address->setGeometry(300, y, 80, 24);
    address->setRange(kMinServerAddress, kMaxServerAddress);
    address->setSingleStep(1);
    checks_[i] = check;
    names_[i] = name;
    addresses_[i] = address;

    connect(check, &QCheckBox::toggled, this, [this, n](bool on) { RowClicked(n, on); });
    connect(name, &QLineEdit::textChanged, this, [this, n](const QString &text) {
      if (!refreshing_)
        list_.Row(n).Name = text.toStdString();
    });
    connect(address, &QSpinBox::valueChanged, this, [this, n](int value) {
      if (!refreshing_)
        list_.SetAddress(n, value);
    });
  }

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("OKButton"));
  ok_->setGeometry(width() - 110, height() - 48, 90, 32);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &TCadGer::OKButtonClick);
  designedFonts_.Remember(this);

  RetranslateUi();
  Refresh();
}

// Made once with the main window and kept: it follows a change of language like the window.
void TCadGer::RetranslateUi() {
  setWindowTitle(tr("Cadastro de Geradores"));
  heading_->setText(tr("Cadastro de Grupos Geradores"));
  sub_->setText(tr("Rede RS-485"));
  nameHead_->setText(tr("Nome do gerador (até 20 caracteres)"));
  addressHead_->setText(tr("Endereço(Modbus)"));
  ok_->setText(tr("OK"));
  // A text too long at the desktop's font gets a smaller one, not a new layout; the fonts a
  // longer language needed are given back first.
  designedFonts_.Restore();
  desktop::FitTextsToControls(this);
}

void TCadGer::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
  QDialog::changeEvent(event);
}

void TCadGer::Refresh() {
  // The setters below emit the same signals as the operator's edits. Without this flag they would
  // write back to the list while it is being read, and an address outside the spin box's range
  // would be replaced by the clamped one.
  refreshing_ = true;
  for (int n = 1; n <= kGeneratorCount; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const TGeneratorRow &row = list_.Row(n);
    checks_[i]->setChecked(row.Enabled);
    const QString name = QString::fromStdString(row.Name);
    // Must come before setText(): the textChanged it emits can only lower the allowance. With the
    // allowance still at 20, a name of 26 letters would refuse even the deletion of one letter, as
    // 25 is still too long.
    static_cast<TTypedLengthValidator *>(validators_[i])->AllowText(name);
    names_[i]->setText(name);
    addresses_[i]->setValue(row.Address);
    // Set here because RowClicked(), which does this for a click, returns at once during a
    // refresh.
    names_[i]->setEnabled(list_.FieldsEnabled(n));
    addresses_[i]->setEnabled(list_.FieldsEnabled(n));
  }
  refreshing_ = false;
}

void TCadGer::showEvent(QShowEvent *event) {
  // The list may have changed from code while the dialog was hidden, so the fields are filled
  // again before it appears.
  Refresh();
  QDialog::showEvent(event);
}

void TCadGer::RowClicked(int n, bool checked) {
  if (refreshing_)
    return;
  // Stored first, as FieldsEnabled() is then asked about the row's new state. Unticking leaves the
  // name and the address in the list.
  list_.Row(n).Enabled = checked;
  const std::size_t i = static_cast<std::size_t>(n - 1);
  names_[i]->setEnabled(list_.FieldsEnabled(n));
  addresses_[i]->setEnabled(list_.FieldsEnabled(n));
}

void TCadGer::OKButtonClick() {
  // The edits are in the list already, so the step sees them all. It runs before the dialog
  // closes; calling an empty std::function would throw, hence the check.
  if (okStep_)
    okStep_();
  accept();
}

} // namespace z48plus
