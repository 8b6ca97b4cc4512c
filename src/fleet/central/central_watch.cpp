// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/central/central_watch.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "fleet/central/backfill.h"
#include "fleet/central/central_client.h"

namespace fleet {

namespace {

// A thread of its own wakes at intervals and has the backfill fill the centre's holes over a span
// that runs from the stored mark to a little before now. Loop paces the checks, Check works out
// the span and runs it, and the mark file carries the progress from one check to the next. The
// mark moves only after a run that neither threw nor was told to stop, so an unfinished span is
// asked again. Stopping, guarded by the mutex, ends the wait between checks; StopNow, an atomic,
// reaches a check that runs without the lock.
std::string FirstLine(const std::string &path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

} // namespace

TCentralWatch::TCentralWatch(TDaemonConfig config, TLog log, TClock clock)
    : Config(std::move(config)), Log(std::move(log)), Clock(std::move(clock)) {
  if (!Clock)
    Clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  // Started last, once Clock has its default, because Loop may use the members straight away.
  Thread = std::thread([this] { Loop(); });
}

TCentralWatch::~TCentralWatch() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
  }
  // Stopping is seen only between checks; this flag cuts short a request or backfill under way,
  // which the join would otherwise wait out.
  StopNow = true;
  Wake.notify_all();
  Thread.join();
}

std::string TCentralWatch::MarkPath(const TDaemonConfig &config) {
  return config.StateDirectory + "/central-complete-until";
}

std::optional<std::int64_t> TCentralWatch::ReadMark(const std::string &path) {
  const std::string line = FirstLine(path);
  if (line.empty())
    return std::nullopt;
  try {
    std::size_t used = 0;
    const long long v = std::stoll(line, &used);
    // Trailing text voids the mark: "1700000000x" parses, but used is 10 of 11 characters.
    if (used != line.size() || v <= 0)
      return std::nullopt;
    return v;
  } catch (const std::exception &) {
    return std::nullopt;
  }
}

void TCentralWatch::WriteMark(const std::string &path, std::int64_t unixS) {
  // Replaced whole (a power cut leaves the old mark or the new one, never half of one).
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << unixS << '\n';
    // A failed write returns before the rename, so the old mark stands and its span is asked
    // again.
    if (!out.flush())
      return;
  }
  std::rename(tmp.c_str(), path.c_str());
}

void TCentralWatch::Loop() {
  std::unique_lock lock(Mutex);
  // The first check soon after the start: a daemon that was down may have left holes the
  // recording can fill (its own downtime it cannot).
  auto wait = std::chrono::seconds(std::min(Config.Central.CheckIntervalS, 15));
  while (!Wake.wait_for(lock, wait, [this] { return Stopping; })) {
    // Check runs unlocked so that the destructor can take the mutex and set Stopping meanwhile.
    lock.unlock();
    Check();
    lock.lock();
    wait = std::chrono::seconds(Config.Central.CheckIntervalS);
  }
}

void TCentralWatch::Check() {
  const auto &c = Config.Central;
  const std::string markPath = MarkPath(Config);
  const std::int64_t now = Clock();
  const std::int64_t to = now - c.SettleS;
  const std::int64_t oldest = now - static_cast<std::int64_t>(c.MaxBackfillDays) * 86400;
  // Without a mark the span is one check interval: now 10000, SettleS 60 and CheckIntervalS 300
  // give 9640 to 9940.
  std::int64_t from = ReadMark(markPath).value_or(to - c.CheckIntervalS);
  from = std::max(from, oldest);
  // Also true when the clock was set back behind the mark; the mark then stays.
  if (from >= to)
    return;
  try {
    TCentralEndpoint endpoint{c.Url, c.User, "", c.CaFile, 30, &StopNow};
    if (!c.PasswordFile.empty())
      endpoint.Password = FirstLine(c.PasswordFile);
    TCentralClient client(endpoint);
    TBackfill backfill(Config, client);
    const auto stats = backfill.Run(from, to, {}, &StopNow);
    if (StopNow)
      return;
    if (Unreachable)
      Log("central store " + c.Url + " reachable again");
    Unreachable = false;
    if (stats.StepsFilled > 0)
      Log("central store: filled " + std::to_string(stats.StepsFilled) + " empty scrape step(s) of " +
          std::to_string(stats.StepsMissing) + " from the recording (" +
          std::to_string(stats.Points) + " points, " + std::to_string(stats.Bytes) + " bytes)");
    WriteMark(markPath, to);
  } catch (const std::exception &e) {
    if (!Unreachable)
      Log(std::string("central store: ") + e.what() +
          "; its holes are filled from the recording when it answers again");
    Unreachable = true;
  }
}

} // namespace fleet
