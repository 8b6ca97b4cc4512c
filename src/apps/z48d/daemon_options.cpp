// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48d/daemon_options.h"

#include <ctime>

namespace z48d {

// Turns the daemon's command line into a TDaemonOptions and holds the help text.
// ParseDaemonOptions walks the arguments once, sending time values through ParseTimeArgument, and
// checks how the options combine only after the loop, so their order does not matter. Bad input
// leaves either parser as a TUsageError whose text names the option or argument.
std::int64_t ParseTimeArgument(const std::string &option, const std::string &text) {
  const auto bad = [&] {
    return TUsageError(option + " '" + text +
                       "': not a time (Unix seconds or 2026-12-01T06:00:00[Z|+HH:MM])");
  };
  // Digits alone are seconds, so "2026" means second 2026 and not a year. A number too large for
  // stoll ends as a usage error too.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    try {
      return std::stoll(text);
    } catch (const std::exception &) {
      throw bad();
    }
  }
  std::tm tm{};
  // strptime returns where it stopped, or null on a mismatch; what is left over is read as the
  // zone below.
  const char *rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
  if (!rest)
    rest = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  if (!rest) {
    // The failed attempts may have filled some fields, and a date alone must mean midnight.
    tm = {};
    rest = strptime(text.c_str(), "%Y-%m-%d", &tm);
  }
  if (!rest)
    throw bad();
  const std::string zone(rest);
  if (zone.empty()) {
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
      throw bad();
    return t;
  }
  std::int64_t offset = 0;
  if (zone != "Z") {
    int h = 0, m = 0;
    char sign = 0;
    // sscanf ignores trailing text, so the length check refuses "-03:00x" and "+3:00".
    // "2026-12-01T06:00" matches only the date form and leaves "T06:00", which fails on its sign.
    if (std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &h, &m) != 3 || (sign != '+' && sign != '-') ||
        zone.size() != 6 || h > 14 || m > 59)
      throw bad();
    offset = (sign == '-' ? -1 : 1) * (h * 3600 + m * 60);
  }
  // timegm reads the fields as UTC, then the offset is taken away: 06:00-03:00 has offset -10800
  // and becomes 09:00 UTC.
  return static_cast<std::int64_t>(timegm(&tm)) - offset;
}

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
    else if (a == "--backfill")
      o.Backfill = true;
    else if (a == "--from" || a == "--to" || a == "--url") {
      if (i + 1 >= args.size())
        throw TUsageError(a + " needs a value");
      // The next argument is taken as the value even when it begins with a dash.
      const std::string &v = args[++i];
      if (a == "--url")
        o.BackfillUrl = v;
      else
        (a == "--from" ? o.BackfillFromS : o.BackfillToS) = ParseTimeArgument(a, v);
    } else if (a == "--scan") {
      if (i + 1 >= args.size())
        throw TUsageError("--scan needs a line id");
      o.ScanLine = args[++i];
    } else if (a == "-c" || a == "--config") {
      if (i + 1 >= args.size())
        throw TUsageError(a + " needs a file");
      o.ConfigPath = args[++i];
    } else if (a.rfind("--config=", 0) == 0)
      o.ConfigPath = a.substr(9);
    else
      throw TUsageError("unknown argument '" + a + "' (see --help)");
  }
  // Zero stands for "not given", so --from 0 counts as missing.
  if (o.Backfill && o.BackfillFromS == 0)
    throw TUsageError("--backfill needs --from");
  if (!o.Backfill && (o.BackfillFromS || o.BackfillToS || !o.BackfillUrl.empty()))
    throw TUsageError("--from, --to and --url go with --backfill");
  // An end equal to the start is refused as well, because [T1, T2) would be empty. An end of 0
  // means now and skips the check.
  if (o.BackfillToS && o.BackfillToS <= o.BackfillFromS)
    throw TUsageError("--to must be after --from");
  return o;
}

// The default path is joined in from kDefaultConfigPath, so the help follows the constant.
std::string DaemonUsage() {
  return std::string("Usage: z48d [--config FILE] [--check-config | --scan LINE_ID]\n"
                     "       z48d --backfill --from T1 [--to T2] [--url URL] [--config FILE]\n"
                     "Headless line service for Z48Plus controllers: polls the units of every\n"
                     "configured line, records them, publishes them to an MQTT broker and to\n"
                     "Prometheus, and lets Modbus TCP clients in through an optional gateway.\n\n"
                     "  -c, --config FILE  configuration file (default ") +
         kDefaultConfigPath +
         ")\n"
         "      --check-config check the configuration and exit (0: valid)\n"
         "      --backfill     fill the central store's empty scrape steps in [T1, T2) from the\n"
         "                     recording ([central] in the file; --url overrides its url), with\n"
         "                     progress on stderr; exit 0 done, 1 the centre failed, 2 bad input\n"
         "      --from T1, --to T2  Unix seconds or ISO 8601 (2026-12-01T06:00:00-03:00);\n"
         "                     --to defaults to now\n"
         "      --scan LINE_ID find the units on that line (its settings too) and print\n"
         "                     them, while the daemon is not running (exit 0: something\n"
         "                     answered, 1: nothing, 3: the port cannot be opened)\n"
         "      --version      show the version\n"
         "  -h, --help         show this help\n\n"
         "Logs to stderr. SIGTERM stops cleanly; SIGHUP reloads the configuration (an\n"
         "invalid file is logged and the running configuration kept).\n";
}

} // namespace z48d
