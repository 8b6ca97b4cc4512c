// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/command_line.h"

#include "texts/language.h"

namespace z48plus {

namespace {

// Turns the program's argument list into a TCommandLine in one pass from left to right. The first
// problem ends the pass with its text in `error`, while fields filled before it keep their values,
// so a caller has to look at `error` before using the rest. The check for options that exclude
// each other waits until the pass is over. Nothing is printed here: the help text travels in the
// result.
const char *const kHelp =
    "Usage: z48plus [options]\n"
    "Remote panel of the Z48Plus generator controller (Modbus RTU on a serial line).\n"
    "\n"
    "Options:\n"
    "  --port PATH        use this serial port (e.g. /dev/ttyUSB0), as if chosen in the\n"
    "                     connection dialog; it is stored at exit like any choice\n"
    "  --online           turn the on-line switch on once the window is up\n"
    "  --line-window      open the Linha Modbus window once the window is up\n"
    "  --settings FILE    keep the settings in FILE instead of ~/.config/QOR/Z48Plus.conf\n"
    "  --demo             start the simulated controller (z48sim) on a fresh pseudo-terminal\n"
    "                     and go on-line with it; the settings are a temporary copy of yours,\n"
    "                     so nothing you stored changes\n"
    "  --screenshot FILE  save the window as PNG after --after milliseconds, then close it\n"
    "                     (which stores the settings)\n"
    "  --after MS         delay of --screenshot (default 0)\n"
    "  --startup-time     print on stderr how long the window took to be painted first\n"
    "  --lang CODE        speak this language for this run only: pt_BR (Portuguese, the\n"
    "                     default), en (English) or es (Spanish); the language chosen in\n"
    "                     Ferramentas > Idioma stays stored as it is\n"
    "  --help             show this help\n"
    "\n"
    "With no display, run it under a virtual one: xvfb-run -a z48plus --demo\n";

} // namespace

TCommandLine ParseCommandLine(const QStringList &arguments) {
  TCommandLine c;
  c.helpText = QString::fromLatin1(kHelp);
  // Element 0 is the program name. An empty list runs no iteration and gives the defaults.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &arg = arguments[i];
    // Takes the next argument as the option's value and moves `i` onto it, so the loop's own step
    // lands behind it. With `--port X --online`, `i` goes from 1 to 2 here and the loop continues
    // at 3.
    auto value = [&](QString &out) {
      // A following `--` word counts as a missing value, so `--port --online` is reported instead
      // of taking the switch as a port. A single dash passes, which lets `--after -5` reach the
      // range check below.
      if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
        c.error = arg + QStringLiteral(" needs a value");
        return false;
      }
      out = arguments[++i];
      return true;
    };
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      c.help = true;
    } else if (arg == QLatin1String("--port")) {
      if (!value(c.port))
        return c;
    } else if (arg == QLatin1String("--settings")) {
      if (!value(c.settingsFile))
        return c;
    } else if (arg == QLatin1String("--screenshot")) {
      if (!value(c.screenshotFile))
        return c;
    } else if (arg == QLatin1String("--after")) {
      QString ms;
      if (!value(ms))
        return c;
      bool ok = false;
      c.screenshotAfterMs = ms.toInt(&ok);
      // A failed conversion yields 0, which is also a valid delay, so `ok` has to be tested as
      // well.
      if (!ok || c.screenshotAfterMs < 0) {
        c.error = QStringLiteral("--after must be a number of milliseconds, not '%1'").arg(ms);
        return c;
      }
    } else if (arg == QLatin1String("--lang")) {
      if (!value(c.language))
        return c;
      if (!texts::IsLanguage(c.language)) {
        c.error = QStringLiteral("--lang must be pt_BR, en or es, not '%1'").arg(c.language);
        return c;
      }
    } else if (arg == QLatin1String("--online")) {
      c.online = true;
    } else if (arg == QLatin1String("--line-window")) {
      c.lineWindow = true;
    } else if (arg == QLatin1String("--demo")) {
      c.demo = true;
    } else if (arg == QLatin1String("--startup-time")) {
      c.startupTime = true;
    } else {
      c.error = QStringLiteral("unknown option '%1'").arg(arg);
      return c;
    }
  }
  // Tested after the loop so that the order of the two options does not matter.
  if (c.demo && !c.port.isEmpty())
    c.error = QStringLiteral("--demo chooses its own port; leave out --port");
  return c;
}

} // namespace z48plus
