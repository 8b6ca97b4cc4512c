// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Operação": what happened and what is due, from the operations log the panel keeps beside
// its history: runs, outages, test runs and the next service with the journal, for one
// generator or all, one month at a time, with the month's totals and a report as PDF or CSV.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "operations/operations_log.h"
#include "operations/report_data.h"
#include "recording/records.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace z48plus {

class TOperationsWindow : public QWidget {
  Q_OBJECT

public:
  struct TOptions {
    operations::TOperationsLog *log = nullptr; // the panel's: it reads and writes through it
    std::vector<recording::TUnitRecord> generators;
    // The rated power the operator sets, stored by the owner ("Ferramentas" group).
    std::function<void(std::uint8_t unit, double kw)> storeRatedKw;
    std::function<std::int64_t()> now; // Unix ms; the system clock when empty
  };

  explicit TOperationsWindow(TOptions options, QWidget *parent = nullptr);
  ~TOperationsWindow() override;

  // Reads the tables again for the chosen unit and month.
  void Refresh();
  void SelectUnit(std::uint8_t unit); // 0: every generator
  void SelectMonth(int year, int month);
  // The report of what is shown to `path` (.pdf, else CSV). Raises std::runtime_error.
  void WriteReport(const QString &path);
  // Adds a journal entry for the chosen unit (the first one when "Todos" is chosen).
  void AddService(const QString &who, const QString &what);
  // The run of row `row` of "Funcionamentos" counted as the periodic test, or no longer.
  void MarkRunAsTest(int row, bool marked);

  QTabWidget *Tabs() const { return tabs_; }
  QTableWidget *RunsTable() const { return runs_; }
  QTableWidget *OutagesTable() const { return outages_; }
  QTableWidget *TestsTable() const { return tests_; }
  QTableWidget *JournalTable() const { return journal_; }
  QLabel *TotalsLabel() const { return totals_; }
  QLabel *MaintenanceLabel() const { return maintenance_; }

protected:
  void changeEvent(QEvent *event) override;

private:
  // Every fixed text of the window in the installed language.
  void RetranslateUi();
  void RegisterServiceClick();
  void ReportClick();
  operations::TReport Collect() const;
  std::int64_t Now() const;

  TOptions options_;
  QComboBox *unit_ = nullptr;
  QDateEdit *month_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QTableWidget *runs_ = nullptr, *outages_ = nullptr, *tests_ = nullptr, *journal_ = nullptr;
  QLabel *totals_ = nullptr, *maintenance_ = nullptr;
  QDoubleSpinBox *rated_ = nullptr;
  QLabel *unitLabel_ = nullptr, *monthLabel_ = nullptr, *ratedLabel_ = nullptr;
  QPushButton *report_ = nullptr, *add_ = nullptr, *mark_ = nullptr;
};

} // namespace z48plus
