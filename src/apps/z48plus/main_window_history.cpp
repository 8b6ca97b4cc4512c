// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" > "Histórico...": the window on the history file the panel records into.
#include "apps/z48plus/history_window.h"
#include "apps/z48plus/main_window.h"
#include "panel/settings/generator_list.h"
#include "recording/database_path.h"

namespace z48plus {

// Opens the history window on the recorder's file or, with no recorder, on the path from the
// options or the default one. The window is built on the first click, with the generators that are
// enabled and in the address range at that moment. Later clicks only bring the same window
// forward, so generator rows changed since then are not passed to it here.
void TForm1::Historico1Click() {
  Guarded([&] {
    if (!historyWindow_) {
      THistoryWindow::TOptions options;
      options.path = recorder_ ? QString::fromStdString(recorder_->Path())
                     : options_.historyFile.isEmpty()
                         ? QString::fromStdString(recording::DefaultDatabasePath())
                         : options_.historyFile;
      for (int n = 1; n <= panel::kGeneratorCount; ++n) {
        const panel::TGeneratorRow &row = panel_->GeneratorList.Row(n);
        if (row.Enabled && row.Address >= panel::kMinServerAddress &&
            row.Address <= panel::kMaxServerAddress)
          options.generators.push_back({static_cast<std::uint8_t>(row.Address),
                                        QString::fromStdString(row.Name).trimmed().toStdString()});
      }
      historyWindow_ = new THistoryWindow(std::move(options), this);
    }
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
  });
}

} // namespace z48plus
