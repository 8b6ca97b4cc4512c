// SPDX-License-Identifier: GPL-3.0-or-later
// The bus scan dialog wired into the main window.

#include <QMessageBox>

#include "apps/z48plus/bus_scan_dialog.h"
#include "apps/z48plus/main_window.h"
#include "linewatch/line_watch.h"

namespace z48plus {

// Opens the bus scan dialog, which is built on the first click and reused afterwards. Its host
// callbacks read the panel's on-line state and the line service at the moment they are called, so
// the dialog does not work from values taken when it was made.
void TForm1::ProcurarControladores1Click() {
  Guarded([&] {
    if (!scanDialog_) {
      TBusScanDialog::THost host;
      host.PanelConnection = &panel_->Cycle.ModbusConnection1();
      host.Online = [this] { return panel_->Cycle.Run().Online; };
      // Looked up on each call; while there is no watch_ the dialog gets nullptr.
      host.OnlineService = [this]() -> line::TLineService * {
        return watch_ ? &watch_->Service() : nullptr;
      };
      host.List = &panel_->GeneratorList;
      host.ListChanged = [this] { RebuildGeneratorButtons(); };
      host.Ask = [this](const QString &title, const QString &text) {
        return QMessageBox::question(this, title, text) == QMessageBox::Yes;
      };
      scanDialog_ = new TBusScanDialog(std::move(host), this);
    }
    scanDialog_->show();
    scanDialog_->raise();
  });
}

} // namespace z48plus
