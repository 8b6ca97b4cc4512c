// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the differences between a parameter set and a controller's block (or between two
// recorded blocks): one row per differing parameter with a tick, the parameter's caption, both
// values in the page's formats and the unit, and a line saying how many are equal. "Gravar
// selecionados" asks for the ticked values to be written; the dialog itself sends nothing.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

#include "paramset/param_compare.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace z48plus {

class TParamCompareDialog : public QDialog {
  Q_OBJECT

public:
  explicit TParamCompareDialog(QWidget *parent = nullptr);

  // Fills the table from `comparison`; `fileHeading` and `controllerHeading` head the two value
  // columns, `source` says above the table what is compared. Every row starts ticked.
  // `writable`: whether "Gravar selecionados" is offered (not for two recorded blocks).
  // `summary` replaces the comparison's own line ("... iguais ao arquivo.") when not empty.
  void ShowComparison(const paramset::TParamComparison &comparison, const QString &source,
                      const QString &fileHeading, const QString &controllerHeading, bool writable,
                      const QString &summary = {});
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

private:
  QLabel *source_ = nullptr;
  QTableWidget *table_ = nullptr;
  QLabel *summary_ = nullptr;
  QPushButton *write_ = nullptr;
  QPushButton *close_ = nullptr;
  bool writable_ = true;
  QString summaryOverride_;
};

} // namespace z48plus
