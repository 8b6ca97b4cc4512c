// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Histórico de parâmetros": every parameter block the recording keeps, newest first, with its
// time and unit. Two chosen rows are compared, one is saved to a file or restored to the
// selected controller (through the comparison table, as a file is).

#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "paramset/param_set.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace z48plus {

class TParamCompareDialog;

// One recorded block as the history lists it.
struct TParamHistoryRow {
  paramset::TParamSet Set;     // the block with its time, unit and controller
  bool ControllerKnown = true; // false: the recording did not know registers 1 to 3
  std::vector<paramset::TParamAdjustment> Adjusted; // values stored as the page writes them
  panel::TParamBlock Read{};                        // the block as it was read
  std::int64_t TimeMs = 0;                          // when, Unix ms
};

// Returns the full parameter blocks of the history at `path`, newest first, each named after
// its unit as the recording names it. Throws recording::ESqliteError when the file cannot be
// read.
std::vector<TParamHistoryRow> ReadParamHistory(const std::string &path);

// The time of a row as the history shows it ("21/12/2026 04:30:00", local time).
QString HistoryTimeText(const paramset::TParamSet &set);

// What the history's "Mudanças" column says of `row` beside the unit's block read before it
// (`older`, null for its first): "primeira leitura", "igual à leitura anterior" or
// "3 parâmetros diferentes da leitura anterior" ("1 parâmetro diferente ...").
QString HistoryChangeText(const TParamHistoryRow &row, const TParamHistoryRow *older);

class TParamHistoryDialog : public QDialog {
  Q_OBJECT

public:
  explicit TParamHistoryDialog(QWidget *parent = nullptr);

  void ShowRows(std::vector<TParamHistoryRow> rows, char decimalSeparator);
  // The rows chosen, in table order.
  std::vector<const TParamHistoryRow *> Chosen() const;
  // Chooses the rows at `indexes` (tests; the operator clicks).
  void Choose(const std::vector<int> &indexes);

  QTableWidget *Table() const { return table_; }
  QPushButton *CompareButton() const { return compare_; }
  QPushButton *SaveButton() const { return save_; }
  QPushButton *RestoreButton() const { return restore_; }
  TParamCompareDialog &Comparison() { return *comparison_; }

signals:
  void saveRequested();
  void restoreRequested();

protected:
  void changeEvent(QEvent *event) override;

private:
  void RetranslateUi();
  // The table's cells from `rows_`, in the installed language.
  void FillRows();
  void UpdateButtons();
  void CompareChosen();

  std::vector<TParamHistoryRow> rows_;
  char separator_ = ',';
  QLabel *empty_ = nullptr;
  QTableWidget *table_ = nullptr;
  QPushButton *compare_ = nullptr;
  QPushButton *save_ = nullptr;
  QPushButton *restore_ = nullptr;
  QPushButton *close_ = nullptr;
  QLabel *hint_ = nullptr;
  TParamCompareDialog *comparison_ = nullptr;
};

} // namespace z48plus
