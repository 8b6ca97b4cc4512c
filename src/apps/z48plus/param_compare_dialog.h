// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the differences between a parameter set and a controller's block (or between two
// recorded blocks): one row per differing parameter with a tick, the parameter's caption, both
// values in the page's formats and the unit, and a line saying how many are equal. "Gravar
// selecionados" asks for the ticked values to be written; the dialog itself sends nothing.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "paramset/param_compare.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace z48plus {

class TParamCompareDialog : public QDialog {
  Q_OBJECT

public:
  // What the caller says around the table, each rendered in the installed language (again at
  // a language change, the dialog staying open beside the main window).
  struct TTexts {
    std::function<QString()> Source; // above the table: what is compared
    // The heads of the two value columns.
    std::function<QString()> FileHeading, ControllerHeading;
    // Replaces the comparison's own line ("... iguais ao arquivo.") when set.
    std::function<QString()> Summary;
  };

  explicit TParamCompareDialog(QWidget *parent = nullptr);

  // Fills the table from `comparison`, every row ticked. `writable`: whether "Gravar
  // selecionados" is offered (not for two recorded blocks).
  void ShowComparison(const paramset::TParamComparison &comparison, TTexts texts, bool writable);
  // The same comparison again after a write or a refused merge: the rows the operator unticked
  // stay unticked, so a second click never writes what was left out on purpose.
  void RefreshComparison(const paramset::TParamComparison &comparison);
  // The registers of the ticked rows, in table order.
  std::vector<std::uint16_t> Ticked() const;
  // While a write waits: the button disabled and "Gravando..." shown.
  void SetWriting(bool writing);

  QTableWidget *Table() const { return table_; }
  QPushButton *WriteButton() const { return write_; }
  QLabel *Summary() const { return summary_; }

signals:
  void writeRequested();

protected:
  void changeEvent(QEvent *event) override;

private:
  void RetranslateUi();
  // The table and the texts around it from `comparison_`, the rows whose registers are in
  // `unticked` unticked.
  void Fill(const std::vector<int> &unticked);
  std::vector<int> Unticked() const;

  QLabel *source_ = nullptr;
  QTableWidget *table_ = nullptr;
  QLabel *summary_ = nullptr;
  QPushButton *write_ = nullptr;
  QPushButton *close_ = nullptr;
  bool writable_ = true;
  bool writing_ = false;
  bool shown_ = false; // a comparison was given

  paramset::TParamComparison comparison_;
  TTexts texts_;
};

} // namespace z48plus
