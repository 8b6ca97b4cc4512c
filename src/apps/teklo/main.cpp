// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/about_box.h"
#include "apps/teklo/bootloader_window.h"
#include "apps/teklo/command_line.h"
#include "apps/teklo/language_setting.h"
#include "apps/teklo/teklo_resources.h"
#include "texts/language.h"
#include "desktop/screenshot_option.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

#include "version/z48_version.h"

int main(int argc, char *argv[]) {
  // The one version number of all the programs; answered before anything else is parsed.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("teklo %s\n", z48::Version);
      return 0;
    }
  }
  // Parsed before the application exists, so --help works without a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  teklo::TCommandLine options = teklo::ParseCommandLine(arguments);
  const teklo::TLanguageSetting setting(teklo::TLanguageSetting::DefaultFilePath());
  const QString language = teklo::StartLanguage(options.language, setting);
  if ((options.help || !options.error.isEmpty()) && language != texts::DefaultLanguage()) {
    // Told again in the operator's language (the Portuguese needs no translator).
    QCoreApplication translating(argc, argv);
    texts::SwitchLanguage(language, teklo::Catalogs());
    options = teklo::ParseCommandLine(arguments);
  }
  if (options.help) {
    std::fputs(options.helpText.toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "teklo: %s\n\n%s", options.error.toLocal8Bit().constData(),
                 options.helpText.toLocal8Bit().constData());
    return 2;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Teklo"));
  // Lets the desktop match the window to its menu entry (taskbar icon and name).
  QGuiApplication::setDesktopFileName(QStringLiteral("teklo"));
  // No application display name: X11 and Wayland would append it to every window caption, and
  // the caption must read exactly "Teklo - <file> - <size> Bytes". The program title goes on the
  // message boxes, which set it themselves.
  teklo::InitResources();
  // Qt's own dialogs follow, whatever the desktop's locale.
  texts::SwitchLanguage(language, teklo::Catalogs());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/teklo/teklo.svg")));

  teklo::TForm1 form;
  teklo::TAboutBox about(&form);
  form.SetAboutBox(&about);
  form.SetLanguageSetting(&setting); // a choice made in the menu is kept; --lang is not
  if (!options.port.isEmpty())
    form.ComPort1().SetPort(options.port);
  form.show();
  if (!options.screenshotFile.isEmpty())
    desktop::TScreenshotOption(options.screenshotFile, options.screenshotAfterMs).Arm(&form);
  if (!options.imageFile.isEmpty())
    form.OpenImageFile(options.imageFile);
  return QApplication::exec();
}
