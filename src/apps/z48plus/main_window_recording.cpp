// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's history: every block its client reads goes into the recording, on by default.
#include <QDebug>

#include "apps/z48plus/line_window.h"
#include "apps/z48plus/main_window.h"
#include "apps/z48plus/qt_main_thread.h"
#include "panel/settings/generator_list.h"
#include "recording/database_path.h"

namespace z48plus {

void TForm1::StartRecording() {
  const std::string path = options_.historyFile.isEmpty() ? recording::DefaultDatabasePath()
                                                          : options_.historyFile.toStdString();
  if (path.empty())
    return;
  // The file is opened and written on a writer thread of its own: a slow or stalled disk delays
  // the history, never a poll, a key or a repaint. A full disk or a locked file pauses only the
  // history; the panel goes on as before.
  recorder_ = std::make_unique<recording::TRecorderThread>(
      recording::TRecorderOptions{.Path = path}, QtPostFunction());
  recorder_->OnStatus = [path](const recording::TRecorderStatus &status) {
    if (status.State == recording::TRecorderState::rsPaused)
      qWarning().noquote() << "z48plus: history paused:" << QString::fromStdString(path) << "-"
                           << QString::fromStdString(status.Reason);
    else
      qWarning().noquote() << "z48plus: history recording again:" << QString::fromStdString(path);
  };
  recording_ = std::make_unique<recording::TPanelRecording>(*recorder_);

  modbus::TModbusClient &client = panel_->Cycle.ModbusClient1();
  client.OnHoldingRegistersRead = [this, panelHandler = client.OnHoldingRegistersRead](
                                      modbus::TModbusClient &sender,
                                      const modbus::TTransactionInfo &info, modbus::Word start,
                                      modbus::Word count, const modbus::TRegValues &values) {
    try {
      if (recordHistory_)
        recording_->HoldingRegistersRead(info, start, count, values);
    } catch (...) {
      // Out of memory at worst: the history loses a row, the panel nothing.
    }
    if (panelHandler)
      panelHandler(sender, info, start, count, values);
  };

  recordingTimer_.setInterval(1000);
  connect(&recordingTimer_, &QTimer::timeout, this, [this] {
    for (int n = 1; n <= panel::kGeneratorCount; ++n) {
      const panel::TGeneratorRow &row = lineList_.Row(n);
      if (row.Enabled && row.Address >= panel::kMinServerAddress &&
          row.Address <= panel::kMaxServerAddress) {
        const QString name = QString::fromStdString(row.Name).trimmed();
        recording_->SetUnitName(static_cast<std::uint8_t>(row.Address), name.toStdString());
      }
    }
    recording_->Tick();
    if (lineRecording_)
      lineRecording_->Tick();
    if (lineWindow_ && lineWindow_->isVisible())
      lineWindow_->SetRecordingText(RecordingText());
  });
  recordingTimer_.start();
}

} // namespace z48plus
