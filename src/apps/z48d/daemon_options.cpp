// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48d/daemon_options.h"

namespace z48d {

TDaemonOptions ParseDaemonOptions(const std::vector<std::string> &args) {
  TDaemonOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (a == "-h" || a == "--help")
      o.Help = true;
    else if (a == "--version")
      o.Version = true;
    else if (a == "--check-config")
      o.CheckOnly = true;
    else if (a == "--scan") {
      if (i + 1 >= args.size())
        throw TUsageError("--scan needs a line id");
      o.ScanLine = args[++i];
    }
    else if (a == "-c" || a == "--config") {
      if (i + 1 >= args.size())
        throw TUsageError(a + " needs a file");
      o.ConfigPath = args[++i];
    } else if (a.rfind("--config=", 0) == 0)
      o.ConfigPath = a.substr(9);
    else
      throw TUsageError("unknown argument '" + a + "' (see --help)");
  }
  return o;
}

std::string DaemonUsage() {
  return std::string("Usage: z48d [--config FILE] [--check-config | --scan LINE_ID]\n"
                     "Headless line service for Z48Plus controllers: polls the units of every\n"
                     "configured line, records them, publishes them to an MQTT broker and to\n"
                     "Prometheus, and lets Modbus TCP clients in through an optional gateway.\n\n"
                     "  -c, --config FILE  configuration file (default ") +
         kDefaultConfigPath +
         ")\n"
         "      --check-config check the configuration and exit (0: valid)\n"
         "      --scan LINE_ID find the units on that line (its settings too) and print\n"
         "                     them, while the daemon is not running (exit 0: something\n"
         "                     answered, 1: nothing, 3: the port cannot be opened)\n"
         "      --version      show the version\n"
         "  -h, --help         show this help\n\n"
         "Logs to stderr. SIGTERM stops cleanly; SIGHUP reloads the configuration (an\n"
         "invalid file is logged and the running configuration kept).\n";
}

} // namespace z48d
