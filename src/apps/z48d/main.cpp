// SPDX-License-Identifier: GPL-3.0-or-later
// z48d: the headless line service (see --help).

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "apps/z48d/daemon_options.h"
#include "apps/z48d/fleet_daemon.h"
#include "apps/z48d/line_scan_command.h"
#include "fleet/central/backfill.h"
#include "fleet/config/config_loader.h"
#include "fleet/mqtt/mqtt_link.h"
#include "fleet/runtime/signal_watch.h"
#include "version/z48_version.h"

namespace {

// One line per message on stderr, which systemd puts into the journal.
void LogLine(const std::string &line) {
  const std::string text = "z48d: " + line + "\n";
  (void)!write(STDERR_FILENO, text.data(), text.size());
}

// --backfill: the same filling as the running daemon's watch, over a span given by hand.
int RunBackfill(const z48d::TDaemonOptions &options, fleet::TDaemonConfig config) {
  auto &c = config.Central;
  if (!options.BackfillUrl.empty())
    c.Url = options.BackfillUrl;
  if (c.Url.empty()) {
    std::cerr << "z48d: --backfill needs the centre's address ([central] url or --url)\n";
    return 2;
  }
  fleet::TCentralEndpoint endpoint{c.Url, c.User, "", c.CaFile};
  if (!c.PasswordFile.empty())
    endpoint.Password = z48d::ReadPasswordFile(c.PasswordFile);
  const std::int64_t to = options.BackfillToS ? options.BackfillToS : std::time(nullptr);
  try {
    fleet::TCentralClient client(endpoint);
    fleet::TBackfill backfill(config, client);
    const std::int64_t from = options.BackfillFromS;
    const auto stats = backfill.Run(
        from, to, [&](const std::string &port, std::int64_t done, std::int64_t end,
                      const fleet::TBackfillStats &s) {
          const double share = end > from ? 100.0 * static_cast<double>(done - from) /
                                                static_cast<double>(end - from)
                                          : 100.0;
          std::fprintf(stderr, "\rz48d: backfill %s: %5.1f %%, %llu of %llu empty steps filled",
                       port.c_str(), share, static_cast<unsigned long long>(s.StepsFilled),
                       static_cast<unsigned long long>(s.StepsMissing));
        });
    std::fprintf(stderr, "\n");
    std::cout << "steps asked " << stats.StepsAsked << ", empty " << stats.StepsMissing
              << ", filled " << stats.StepsFilled << ", points sent " << stats.Points
              << ", bytes sent " << stats.Bytes << '\n';
    return 0;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "\n");
    LogLine(std::string("backfill: ") + e.what());
    return 1;
  }
}

} // namespace

int main(int argc, char **argv) {
  z48d::TDaemonOptions options;
  try {
    options = z48d::ParseDaemonOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const z48d::TUsageError &e) {
    std::cerr << "z48d: " << e.what() << '\n';
    return 2;
  }
  if (options.Help) {
    std::cout << z48d::DaemonUsage();
    return 0;
  }
  if (options.Version) {
    std::cout << "z48d " << z48::Version << '\n';
    return 0;
  }
  fleet::TDaemonConfig config;
  try {
    config = fleet::LoadConfig(options.ConfigPath);
  } catch (const fleet::TConfigError &e) {
    LogLine(e.what());
    return 1;
  }
  if (options.Backfill)
    return RunBackfill(options, std::move(config));
  if (!options.ScanLine.empty()) {
    static volatile sig_atomic_t stop = 0;
    signal(SIGINT, [](int) { stop = 1; });
    signal(SIGTERM, [](int) { stop = 1; });
    return z48d::RunLineScan(config, options.ScanLine, std::cout, std::cerr,
                             [] { return stop != 0; });
  }
  if (options.CheckOnly) {
    std::size_t units = 0;
    for (const auto &l : config.Lines)
      units += l.Units.size();
    std::cout << options.ConfigPath << ": valid (" << config.Lines.size() << " line(s), "
              << units << " unit(s))\n";
    return 0;
  }
  // The time zone is read once, before any thread starts: every later mktime on the owner
  // thread then finds it read and leaves libc's zone state alone while other threads (the
  // broker client's TLS, the central watch) format times.
  tzset();
  // Before any thread starts, so every thread inherits the blocked set and only the watch
  // takes the signals.
  fleet::TSignalWatch::BlockSignals();
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit (LimitFSIZE=, a quota) must pause the recording like a full disk, not
  // kill the polling with it: the write then fails with EFBIG instead.
  signal(SIGXFSZ, SIG_IGN);
  fleet::InitMqttLibrary();
  z48d::TFleetDaemon daemon(options.ConfigPath, std::move(config), LogLine);
  fleet::TSignalWatch watch([&daemon](int sig) {
    if (sig == SIGHUP)
      daemon.RequestReload();
    else
      daemon.RequestStop();
  });
  return daemon.Run();
}
