// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the main window tests: a TForm1 over a settings file of its own, a fixed clock, and
// the message and error boxes recorded instead of shown.

#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "apps/z48plus/main_window.h"
#include "apps/z48plus/monitoring_panel.h"
#include "apps/z48plus/z48plus_resources.h"
#include "texts/language.h"
#include "panel/lcd/regional_settings.h"

namespace z48test {

// Lets every open window follow a language just installed: Qt sends the change, and the
// layouts and repaints it causes are posted.
inline void DeliverLanguageChange() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Installs `code` with the panel's catalogs; false when a catalog was missing.
inline bool SwitchPanelLanguage(const QString &code) {
  const bool complete = texts::SwitchLanguage(code, z48plus::TForm1::Catalogs());
  DeliverLanguageChange();
  return complete;
}

struct TMessage {
  QString text, detail;
};

class TWindowHarness {
public:
  // `settingsText` (INI text) is written to the settings file first when not empty. A window
  // after a restart takes `settingsPath`, the file of an earlier harness, instead of its own.
  explicit TWindowHarness(const QByteArray &settingsText = {},
                          std::optional<std::string> port = std::nullopt,
                          const QString &settingsPath = {}) {
    z48plus::InitResources();
    settingsFile =
        settingsPath.isEmpty() ? dir.filePath(QStringLiteral("Z48Plus.conf")) : settingsPath;
    if (!settingsText.isEmpty()) {
      QFile file(settingsFile);
      if (file.open(QIODevice::WriteOnly))
        file.write(settingsText);
    }
    z48plus::TForm1::TOptions options;
    options.settingsFile = settingsFile;
    options.regional = &regional;
    options.port = std::move(port);
    options.historyFile = dir.filePath(QStringLiteral("history.sqlite3"));
    window = std::make_unique<z48plus::TForm1>(options);
    z48plus::TForm1::TDialogs d;
    d.showMessage = [this](const QString &text, const QString &detail) {
      messages.push_back({text, detail});
    };
    d.showError = [this](const QString &message) { errors << message; };
    d.showErrorDetail = [this](const QString &message, const QString &detail) {
      errors << message;
      errorDetails << detail;
    };
    window->SetDialogs(d);
  }

  // Shows the window and waits until its start-up sequence has run.
  void Start() {
    window->show();
    QTRY_VERIFY(window->Activated());
  }

  z48plus::TMonitoringPanel &View() { return window->Panel2(); }
  panel::TPanel &Panel() { return window->Panel(); }

  QTemporaryDir dir;
  QString settingsFile;
  panel::TDefaultRegionalSettings regional{[] { return panel::TTimeOfDay{12, 34, 56}; }};
  std::unique_ptr<z48plus::TForm1> window;
  std::vector<TMessage> messages;
  QStringList errors;
  QStringList errorDetails; // beside `errors`, for the errors that carry one
};

} // namespace z48test
