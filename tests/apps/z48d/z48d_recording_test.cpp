// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk under z48d (a file-size limit put on the running daemon): the recording pauses,
// is logged once, shows in each unit's health and in Prometheus, the polling goes on, and the
// recording resumes when there is room again.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>

#include "daemon_site.h"
#include "fleet/config/daemon_config.h"

namespace {

using namespace std::chrono_literals;

// Hits may overlap, since the search moves on by one character after each: "aa" in "aaa" counts 2.
std::size_t Count(const std::string &text, const std::string &what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at)
    ++n;
  return n;
}

TEST(DaemonRecording, AFullDiskPausesTheRecordingOnceAndNeverThePolling) {
  fleettest::TBroker broker;
  z48dtest::TDaemonSite site("enabled = true\nport = " + std::to_string(broker.Port()) + "\n");
  site.StartDaemon();
  const std::string state = site.Folder().Path() + "/state";
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        // Until the daemon has made its state folder, the error code turns the failed open into an
        // empty loop, so the wait tries again instead of throwing.
        std::error_code ec;
        for (const auto &e : std::filesystem::directory_iterator(state, ec))
          if (e.path().string().ends_with("-wal") && e.file_size() > 0)
            return true;
        return false;
      },
      10s))
      << site.DaemonLog();
  std::uintmax_t largest = 0;
  for (const auto &e : std::filesystem::directory_iterator(state))
    largest = std::max(largest, e.file_size());
  // The limit applies to each file, not to their sum: at the size of the largest, that file can't
  // grow by a byte, while smaller ones still can up to the same size. Only the soft limit drops;
  // with the hard one unlimited, raising it again later needs no privilege.
  rlimit full{largest, RLIM_INFINITY};
  ASSERT_EQ(prlimit(site.Daemon().Pid(), RLIMIT_FSIZE, &full, nullptr), 0);

  ASSERT_TRUE(site.WaitLog("paused: ", 20s)) << site.DaemonLog();
  EXPECT_TRUE(site.WaitLog("(polling goes on)", 1s)) << site.DaemonLog();
  // Taken only once the pause is logged, so requests made before it can't pass for polling that
  // went on.
  const auto pollsAtPause = site.Sim().ReadLog().size();
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        for (const auto &l : fleettest::Retained(broker.Port(), "z48/teste/gmg-1/health"))
          if (l.find("\"recording\":\"paused\"") != std::string::npos)
            return true;
        return false;
      },
      5s));
  const std::string metrics =
      fleettest::Run({"curl", "-sf", "http://127.0.0.1:" + std::to_string(site.MetricsPort()) +
                                         "/metrics"},
                     5s)
          .Out;
  EXPECT_NE(metrics.find("z48_recording_paused{line=\"" +
                         fleet::DefaultLineId(site.Sim().LinkPath()) + "\"} 1"),
            std::string::npos)
      << metrics;
  // Four more requests are about two rounds of the site's two units at one poll a second.
  EXPECT_TRUE(fleettest::WaitFor([&] { return site.Sim().ReadLog().size() >= pollsAtPause + 4; },
                                 5s))
      << "the polling stopped with the recording";
  std::this_thread::sleep_for(3s); // retries go on meanwhile; the log says it once
  // Counted rather than searched for, because a line repeated at each retry would satisfy a plain
  // search too.
  EXPECT_EQ(Count(site.DaemonLog(), "paused: "), 1u) << site.DaemonLog();

  rlimit room{RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(prlimit(site.Daemon().Pid(), RLIMIT_FSIZE, &room, nullptr), 0);
  EXPECT_TRUE(site.WaitLog("resumed", 20s)) << site.DaemonLog();
  EXPECT_TRUE(site.Daemon().Running());
}

} // namespace
