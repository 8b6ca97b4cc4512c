// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// z48d's watch on the centre: every check interval it asks the centre, from the last time the
// centre was found complete up to a minute ago, which scrape steps are empty, and fills them from
// the recording (TBackfill). A check that reaches the centre moves that mark on, so normally each
// check looks at one interval; while the centre cannot be reached the mark stays where the
// outage began, and the first check after it looks at the whole outage. Asking the centre for its
// newest sample would not do: vmagent sends current samples first after a reconnect, so a hole
// left by a lost buffer lies behind them. The mark is kept in the state folder across restarts.
// Runs on a thread of its own (HTTP may take seconds); logs through `log`.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "fleet/config/daemon_config.h"

namespace fleet {

class TCentralWatch {
public:
  using TLog = std::function<void(const std::string &)>;
  using TClock = std::function<std::int64_t()>; // Unix seconds

  TCentralWatch(TDaemonConfig config, TLog log, TClock clock = {});
  ~TCentralWatch();
  TCentralWatch(const TCentralWatch &) = delete;
  TCentralWatch &operator=(const TCentralWatch &) = delete;

  // Where the mark is kept.
  static std::string MarkPath(const TDaemonConfig &config);
  static std::optional<std::int64_t> ReadMark(const std::string &path);
  static void WriteMark(const std::string &path, std::int64_t unixS);

private:
  void Loop();
  void Check();

  TDaemonConfig Config;
  TLog Log;
  TClock Clock;
  std::mutex Mutex;
  std::condition_variable Wake;
  bool Stopping = false;
  std::atomic<bool> StopNow{false}; // ends a check's HTTP request and its backfill
  bool Unreachable = false; // logged once per outage
  std::thread Thread;
};

} // namespace fleet
