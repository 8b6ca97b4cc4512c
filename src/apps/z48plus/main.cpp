// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>
#include <cstring>

#include "version/z48_version.h"
#include <memory>

#include "adapters/file_settings_store.h"
#include "apps/z48plus/command_line.h"
#include "apps/z48plus/demo_session.h"
#include "apps/z48plus/front_panel_art.h"
#include "apps/z48plus/main_window.h"
#include "apps/z48plus/monitoring_panel.h"
#include "apps/z48plus/z48plus_application.h"
#include "apps/z48plus/z48plus_resources.h"
#include "desktop/screenshot_option.h"
#include "desktop/termination_signals.h"

namespace {

// --startup-time: reports the first paint of the monitoring view, measured from the start of
// main (the process start before it is the loader's, the same for every Qt program).
class TFirstPaintReporter : public QObject {
public:
  explicit TFirstPaintReporter(const QElapsedTimer &since) : since_(since) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    // The flag is set before the report, so one line at most is printed even if another paint
    // arrives.
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      std::fprintf(stderr, "z48plus: first paint after %lld ms (epoch %lld ms)\n",
                   static_cast<long long>(since_.elapsed()),
                   static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
      watched->removeEventFilter(this);
    }
    // Returning false lets the paint go on to the view; the filter only watches it.
    return false;
  }

private:
  // Held by reference, so the timer has to outlive the reporter; in main it is declared first.
  const QElapsedTimer &since_;
  bool reported_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
  QElapsedTimer started;
  started.start();
  // The one version number of all the programs; answered before anything else is parsed.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("z48plus %s\n", z48::Version);
      return 0;
    }
  }
  // Parsed before the application exists, so --help works without a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  const z48plus::TCommandLine options = z48plus::ParseCommandLine(arguments);
  if (options.help) {
    std::fputs(options.helpText.toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "z48plus: %s\n\n%s", options.error.toLocal8Bit().constData(),
                 options.helpText.toLocal8Bit().constData());
    return 2;
  }

  z48plus::TZ48PlusApplication app(argc, argv);
  z48plus::SetApplicationIdentity();
  QApplication::setWindowIcon(z48plus::ProgramIcon());
  z48plus::InitResources();

  z48plus::TForm1::TOptions form;
  form.settingsFile = options.settingsFile;
  form.online = options.online;
  form.lineWindow = options.lineWindow;
  if (!options.port.isEmpty())
    form.port = options.port.toStdString();
  std::unique_ptr<z48plus::TDemoSession> demo;
  if (options.demo) {
    demo = std::make_unique<z48plus::TDemoSession>();
    const QString userFile = options.settingsFile.isEmpty()
                                 ? panel::TFileSettingsStore::DefaultFilePath()
                                 : options.settingsFile;
    const QString problem = demo->Start(userFile);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "z48plus: --demo: %s\n", problem.toLocal8Bit().constData());
      return 1;
    }
    form.settingsFile = demo->SettingsFile();
    form.port = demo->PortPath().toStdString();
    form.online = true;
  }

  // Before the window is built, so it starts in the language it will speak; Qt's own dialogs
  // follow it (Portuguese by default, whatever the desktop's locale).
  z48plus::TForm1::StartLanguage(form.settingsFile, options.language);
  z48plus::TForm1 window(form);
  TFirstPaintReporter reporter(started);
  if (options.startupTime)
    window.Panel2().installEventFilter(&reporter);
  // Asked to stop (kill, the session's end): the window closes as by its close box.
  desktop::TTerminationSignals stop([&window] {
    window.close();
    QCoreApplication::quit();
  });
  window.show();
  if (!options.screenshotFile.isEmpty())
    desktop::TScreenshotOption(options.screenshotFile, options.screenshotAfterMs).Arm(&window);
  const int code = QApplication::exec();
  return code;
}
