// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's history: the outcome of every exchange on the panel's line goes into the
// recording, on by default.
#include <QDebug>

#include "apps/z48plus/line_window.h"
#include "apps/z48plus/main_window.h"
#include "apps/z48plus/qt_main_thread.h"
#include "recording/database_path.h"

namespace z48plus {

std::string TForm1::HistoryPath() const {
  return options_.historyFile.isEmpty() ? recording::DefaultDatabasePath()
                                        : options_.historyFile.toStdString();
}

void TForm1::StartRecording() {
  const std::string path = HistoryPath();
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

  // What goes into the file is the line service's outcome of every exchange (TLineRecording,
  // made by UpdateLineRecording while the history is on); this timer writes its batches.
  recordingTimer_.setInterval(1000);
  connect(&recordingTimer_, &QTimer::timeout, this, [this] {
    if (lineRecording_)
      lineRecording_->Tick();
    else
      recorder_->Tick();
    if (lineWindow_ && lineWindow_->isVisible())
      lineWindow_->SetRecordingText(RecordingText());
  });
  recordingTimer_.start();
}

} // namespace z48plus
