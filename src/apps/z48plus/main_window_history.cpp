// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" > "Histórico...": the window on the history file the panel records into.
#include "apps/z48plus/history_window.h"
#include "apps/z48plus/main_window.h"
#include "panel/settings/generator_list.h"

namespace z48plus {

void TForm1::Historico1Click() {
  Guarded([&] {
    if (!historyWindow_) {
      THistoryWindow::TOptions options;
      options.path = QString::fromStdString(recorder_ ? recorder_->Path() : HistoryPath());
      for (const panel::TEnabledUnit &unit : panel_->GeneratorList.EnabledUnits())
        options.generators.push_back({unit.Address, unit.Name});
      historyWindow_ = new THistoryWindow(std::move(options), this);
    }
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
  });
}

} // namespace z48plus
