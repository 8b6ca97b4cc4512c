// SPDX-License-Identifier: GPL-3.0-or-later
// TCadGer, the generator list dialog: five rows of check box, name and Modbus address. Its
// fields are the generator list itself: every edit goes to the TGeneratorList at once, whether
// the dialog is left with OK or with the close box; only OK runs the OK step, which rebuilds
// the main window's generator buttons (LayoutGeneratorButtons).
//
// Wiring in the main window: create it once at start with the panel's TGeneratorList and the
// OK step; "Cadastrar Geradores" calls exec() (the result is not used).
#pragma once

#include <QDialog>
#include <QFont>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "desktop/text_fit.h"
#include "panel/settings/generator_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QValidator;

namespace z48plus {

class TCadGer : public QDialog {
  Q_OBJECT

public:
  TCadGer(panel::TGeneratorList &list, std::function<void()> okStep, QWidget *parent = nullptr);

  // Shows the list as it stands (the settings load changes it from code); showing the dialog
  // does this too.
  void Refresh();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private slots:
  void OKButtonClick();

private:
  void RowClicked(int n, bool checked); // cb2Click..cb5Click
  void RetranslateUi();

  panel::TGeneratorList &list_;
  std::function<void()> okStep_;
  std::array<QCheckBox *, panel::kGeneratorCount> checks_{};
  std::array<QLineEdit *, panel::kGeneratorCount> names_{};
  std::array<QSpinBox *, panel::kGeneratorCount> addresses_{};
  std::array<QValidator *, panel::kGeneratorCount> validators_{}; // the name fields' length limits
  QPushButton *ok_ = nullptr;
  QLabel *heading_ = nullptr, *sub_ = nullptr, *nameHead_ = nullptr, *addressHead_ = nullptr;
  // The fonts the texts were designed with, before any was shrunk to fit.
  desktop::TDesignedFonts designedFonts_;
  bool refreshing_ = false;
};

} // namespace z48plus
