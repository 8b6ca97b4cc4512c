// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" > "Operação..." and "Avisos de manutenção": the operations log the panel keeps
// beside its history (derived from what it records, every few seconds; the next service from
// the live block it already reads: nothing more goes on the line for it).
#include <QDebug>
#include <QLabel>

#include "apps/z48plus/main_window.h"
#include "apps/z48plus/monitoring_panel.h"
#include "apps/z48plus/operations_window.h"
#include "operations/line/line_operations.h"
#include "operations/operations_store.h"
#include "panel/settings/generator_list.h"

namespace z48plus {

namespace {

// Keeps the operations log running beside the recorder and shows what it finds. StartOperations
// opens the log on the recorder's file and starts a timer whose ticks note the maintenance
// registers, update the log and redraw the warning line. ShowMaintenanceLine and the operations
// window read from that same log, and both cope with its absence. Times are passed to it as
// milliseconds of the system clock since the epoch.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Settings name of a unit's rated power: unit 7 gives "PotenciaNominal7". StartOperations reads it
// and the operations window's callback writes it, so both must build it here.
QByteArray RatedKey(std::uint8_t unit) { return "PotenciaNominal" + QByteArray::number(unit); }

} // namespace

// Without a recorder there is no file to derive from, so operations_ stays empty and the timer is
// never started.
void TForm1::StartOperations() {
  if (!recorder_)
    return;
  operations::TOperationsOptions options;
  options.Path = recorder_->Path();
  for (int unit = panel::kMinServerAddress; unit <= panel::kMaxServerAddress; ++unit) {
    bool ok = false;
    const double kw = ReadTool(RatedKey(static_cast<std::uint8_t>(unit)).constData(), QString())
                          .toDouble(&ok);
    // Missing, unreadable, zero and negative powers are left out of the map instead of being
    // passed on as 0.
    if (ok && kw > 0)
      options.RatedKw[static_cast<std::uint8_t>(unit)] = kw;
  }
  try {
    operations_ = std::make_unique<operations::TOperationsLog>(options);
  } catch (const std::exception &e) {
    // A log that does not open costs only this feature: the panel goes on, and operations_ remains
    // empty.
    qWarning().noquote() << "z48plus: operations log off:" << e.what();
    return;
  }
  maintenanceWarnings_ = ReadTool("AvisosManutencao", QStringLiteral("0")) == QLatin1String("1");
  operationsTimer_.setInterval(5000);
  connect(&operationsTimer_, &QTimer::timeout, this, [this] {
    try {
      const panel::TControllerState &state = panel_->Cycle.State();
      const std::uint8_t unit = panel_->Cycle.SelectedAddress();
      // Registers are noted only while history is switched on and the controller has reported a
      // mode; the update below runs in either case.
      if (recordHistory_ && state.Mode != panel::TOperatingMode::omNone)
        operations_->NoteMaintenance(operations::MaintenanceRegisters(unit, state, NowMs()));
      operations_->Update(NowMs());
    } catch (const std::exception &e) {
      // Caught here because an exception must not escape into Qt's event loop. The timer keeps
      // running, so the next tick tries again.
      qWarning().noquote() << "z48plus: operations log:" << e.what();
    }
    // Outside the try, so the line is redrawn even when the update failed.
    ShowMaintenanceLine();
  });
  operationsTimer_.start();
  ShowMaintenanceLine();
}

void TForm1::SetMaintenanceWarnings(bool on) {
  maintenanceWarnings_ = on;
  StoreTool("AvisosManutencao", on ? QStringLiteral("1") : QStringLiteral("0"));
  ShowMaintenanceLine();
}

// May be called before the view exists, as a change of language also leads here. With warnings off
// or no log, the text stays empty and the label is hidden.
void TForm1::ShowMaintenanceLine() {
  if (!view_ || !view_->MaintenanceLine)
    return;
  QString text;
  if (maintenanceWarnings_ && operations_) {
    try {
      auto &store = operations_->Store();
      QStringList parts;
      for (int n = 1; n <= panel::kGeneratorCount; ++n) {
        const panel::TGeneratorRow &row = lineList_.Row(n);
        // Tested before the narrowing cast, since an address of 260 would become 4 and show
        // another unit's maintenance.
        if (!row.Enabled || row.Address < panel::kMinServerAddress ||
            row.Address > panel::kMaxServerAddress)
          continue;
        const auto unit = static_cast<std::uint8_t>(row.Address);
        const QString name = QString::fromStdString(row.Name).trimmed();
        if (const auto regs = store.Maintenance(unit)) {
          const auto m = operations::MaintenanceStatus(*regs, NowMs(), operations_->Options().DueSoon);
          // DueSoon decides whether anything is shown, and Overdue only picks the wording. The
          // cast drops the fraction, so 12.8 hours left reads as 12 h.
          if (m.DueSoon)
            parts << (m.Overdue ? tr("%1: manutenção vencida").arg(name)
                                : tr("%1: manutenção em %2 h")
                                      .arg(name, QString::number(static_cast<int>(m.HoursLeft))));
        }
        // Separate from the maintenance test: one generator can add both parts, and a unit without
        // registers can still have a late test.
        if (operations::TestStatus(store, unit, NowMs(), operations_->Options().Criteria).Overdue)
          parts << tr("%1: teste periódico atrasado").arg(name);
      }
      text = parts.join(QStringLiteral(" · "));
    } catch (const std::exception &) {
      text.clear(); // the file busy for a moment: the next tick shows it again
    }
  }
  view_->MaintenanceLine->setText(text);
  view_->MaintenanceLine->setVisible(!text.isEmpty());
}

void TForm1::Operacao1Click() {
  Guarded([&] {
    if (!operations_) {
      dialogs_.showError(
          tr("O registro de operação precisa do histórico (Ferramentas > Gravar histórico)."));
      return;
    }
    if (!operationsWindow_) {
      TOperationsWindow::TOptions options;
      // The window gets a plain pointer and does not own the log, so operations_ must outlive it.
      options.log = operations_.get();
      for (int n = 1; n <= panel::kGeneratorCount; ++n) {
        const panel::TGeneratorRow &row = panel_->GeneratorList.Row(n);
        if (row.Enabled && row.Address >= panel::kMinServerAddress &&
            row.Address <= panel::kMaxServerAddress)
          options.generators.push_back({static_cast<std::uint8_t>(row.Address),
                                        QString::fromStdString(row.Name).trimmed().toStdString()});
      }
      // Writes the settings only; StartOperations picks the value up at the next start.
      options.storeRatedKw = [this](std::uint8_t unit, double kw) {
        StoreTool(RatedKey(unit).constData(), QString::number(kw));
      };
      operationsWindow_ = new TOperationsWindow(std::move(options), this);
    }
    // Refreshed on each click, because the window is kept between openings and the log has moved
    // on meanwhile.
    operationsWindow_->Refresh();
    operationsWindow_->show();
    operationsWindow_->raise();
    operationsWindow_->activateWindow();
  });
}

} // namespace z48plus
