// SPDX-License-Identifier: GPL-3.0-or-later
// z48d lends its line out for a firmware update and takes it back, against z48sim and a real
// mosquitto with the shipped ACL: polling stops and the port closes, the units are
// `maintenance` (never `lost`), z48_line_released says so, and the line comes back only once no
// other program holds the port.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <thread>

#include "daemon_site.h"
#include "test_pki.h"

namespace {

using namespace std::chrono_literals;
using z48dtest::BrokerConfig;
using z48dtest::TTestPki;

struct TReleaseSite {
  explicit TReleaseSite(bool allowMaintenance)
      : pki(pkiDir), broker(BrokerConfig(pki)),
        password(pkiDir.Write("z48d.password", "daemon-secret\n", 0600)),
        site("enabled = true\nhost = \"localhost\"\nport = " + std::to_string(broker.Port()) +
             "\nca_file = \"" + pki.Dir + "/ca.crt\"\nuser = \"z48d\"\npassword_file = \"" +
             password + "\"\nallow_commands = true\n" +
             (allowMaintenance ? "allow_maintenance = true\n" : "")) {}

  std::vector<std::string> As(const std::string &user) const {
    return {"-h", "localhost", "--cafile", pki.Dir + "/ca.crt", "-u", user, "-P", user + "-secret"};
  }
  int Publish(const std::string &payload, std::vector<std::string> more = {}) {
    std::vector<std::string> argv{"mosquitto_pub", "-p", std::to_string(broker.Port()), "-q", "1",
                                  "-t", "z48/teste/line/tty/command", "-m", payload};
    const auto creds = As("operator");
    argv.insert(argv.end(), creds.begin(), creds.end());
    argv.insert(argv.end(), more.begin(), more.end());
    return fleettest::Run(argv, 10s).Code;
  }
  static std::string Release(int minutes, double age = 0) {
    return R"({"release":true,"minutes":)" + std::to_string(minutes) +
           R"(,"time":)" + std::to_string(z48dtest::UnixSeconds() - age) + "}";
  }
  static std::string TakeBack() {
    return R"({"release":false,"time":)" + std::to_string(z48dtest::UnixSeconds()) + "}";
  }
  std::string Metrics() const {
    return fleettest::Run({"curl", "-sf", "http://127.0.0.1:" + std::to_string(site.MetricsPort()) +
                                              "/metrics"},
                          5s)
        .Out;
  }
  std::string LineState() const {
    const auto r = fleettest::Retained(broker.Port(), "z48/teste/line/+/state", As("other"));
    return r.empty() ? "" : r.back();
  }
  std::size_t Requests() { return site.Sim().ReadLog().size(); }
  void StartAndWaitForUnits() {
    site.StartDaemon();
    ASSERT_TRUE(site.WaitLog("mqtt: connected", 10s)) << site.DaemonLog();
    ASSERT_TRUE(fleettest::WaitFor(
        [&] { return fleettest::Retained(broker.Port(), "z48/teste/+/state", As("other")).size() == 2; },
        10s))
        << site.DaemonLog();
  }

  fleettest::TTempDir pkiDir;
  TTestPki pki;
  fleettest::TBroker broker;
  std::string password;
  z48dtest::TDaemonSite site;
};

TEST(DaemonRelease, LendsTheLineAndTakesItBackOnceThePortIsFree) {
  TReleaseSite s(/*allowMaintenance=*/true);
  fleettest::TSubscriber health(s.broker.Port(), {"z48/teste/+/health", "z48/teste/+/event"},
                                s.As("operator"));
  s.StartAndWaitForUnits();
  EXPECT_NE(s.LineState().find(R"({"state":"polling"})"), std::string::npos) << s.LineState();

  // Refused: retained, stale, minutes out of 1..120 (and the line keeps polling).
  ASSERT_EQ(s.Publish(TReleaseSite::Release(5), {"-r"}), 0);
  ASSERT_TRUE(s.site.WaitLog("refused, retained command ignored", 5s)) << s.site.DaemonLog();
  ASSERT_EQ(s.Publish("", {"-r"}), 0);
  ASSERT_EQ(s.Publish(TReleaseSite::Release(5, 10)), 0);
  ASSERT_TRUE(s.site.WaitLog("refused, stale command ignored", 5s)) << s.site.DaemonLog();
  for (int minutes : {0, 121}) {
    ASSERT_EQ(s.Publish(TReleaseSite::Release(minutes)), 0);
  }
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        const std::string log = s.site.DaemonLog();
        std::size_t n = 0;
        for (std::size_t at = 0; (at = log.find("minutes must be a whole number", at)) != std::string::npos; ++at)
          ++n;
        return n == 2;
      },
      5s))
      << s.site.DaemonLog();
  EXPECT_EQ(s.site.DaemonLog().find("released for"), std::string::npos);

  // Lent out: the port closes, nothing more is asked of the controllers.
  ASSERT_EQ(s.Publish(TReleaseSite::Release(5)), 0);
  ASSERT_TRUE(s.site.WaitLog("released for 5 min (not polled, port closed)", 5s))
      << s.site.DaemonLog();
  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return s.LineState().find(R"("state":"released")") != std::string::npos; }, 5s))
      << s.LineState();
  EXPECT_NE(health.WaitLine(
                [](const std::string &l) {
                  return l.rfind("z48/teste/gmg-1/health ", 0) == 0 &&
                         l.find(R"("state":"maintenance")") != std::string::npos;
                },
                5s),
            "");
  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return s.Metrics().find("z48_line_released{line=\"tty\"} 1") != std::string::npos; },
      5s));
  std::this_thread::sleep_for(300ms);
  const std::size_t asked = s.Requests();
  std::this_thread::sleep_for(2500ms);
  EXPECT_EQ(s.Requests(), asked) << "the released line was still polled";
  EXPECT_NE(s.Metrics().find("z48_up{unit=\"gmg-1\"} 0"), std::string::npos);

  // Asked back while another program still holds the port (its lock file): the line waits.
  const std::string tty = std::filesystem::canonical(s.site.Sim().LinkPath()).filename();
  const std::string lock = "/tmp/LCK.." + tty;
  {
    std::ofstream out(lock);
    out << std::setw(10) << ::getpid() << "\nser2net\n";
  }
  ASSERT_EQ(s.Publish(TReleaseSite::TakeBack()), 0);
  ASSERT_TRUE(s.site.WaitLog("still held by ser2net", 5s)) << s.site.DaemonLog();
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(s.Requests(), asked);
  std::filesystem::remove(lock);
  ASSERT_TRUE(s.site.WaitLog("taken back, polling again", 5s)) << s.site.DaemonLog();
  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return s.LineState().find(R"({"state":"polling"})") != std::string::npos; }, 5s))
      << s.LineState();
  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return s.Metrics().find("z48_up{unit=\"gmg-1\"} 1") != std::string::npos; }, 10s));
  EXPECT_NE(s.Metrics().find("z48_line_released{line=\"tty\"} 0"), std::string::npos);
  // Maintenance, never lost: no unit_lost event and no `lost` health the whole time.
  for (const auto &l : health.Lines()) {
    EXPECT_EQ(l.find("unit_lost"), std::string::npos) << l;
    EXPECT_EQ(l.find(R"("state":"lost")"), std::string::npos) << l;
  }
}

TEST(DaemonRelease, IsRefusedWithoutAllowMaintenanceAndWhileAnEngineRuns) {
  {
    // allow_commands alone: the daemon does not even listen to line commands.
    TReleaseSite s(/*allowMaintenance=*/false);
    s.StartAndWaitForUnits();
    ASSERT_EQ(s.Publish(TReleaseSite::Release(5)), 0);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(s.site.DaemonLog().find("released for"), std::string::npos) << s.site.DaemonLog();
    EXPECT_NE(s.Metrics().find("z48_line_released{line=\"tty\"} 0"), std::string::npos);
  }
  {
    // The key needs allow_commands.
    fleettest::TTempDir dir;
    const std::string config = dir.Write(
        "z48d.toml", "site = \"teste\"\nstate_directory = \"" + dir.Path() +
                         "/state\"\n[[line]]\nport = \"/dev/null\"\n[[line.unit]]\nid = \"a\"\n"
                         "address = 1\n[mqtt]\nenabled = true\nallow_maintenance = true\n");
    const auto run = fleettest::Run({Z48D_PATH, "--check-config", "--config", config}, 10s);
    EXPECT_EQ(run.Code, 1);
  }
  {
    // Mains fail, the generator starts and takes the load: the line is not lent.
    TReleaseSite s(/*allowMaintenance=*/true);
    s.StartAndWaitForUnits();
    ASSERT_EQ(s.site.Sim().SendCommand("mains off"), "ok");
    ASSERT_TRUE(s.site.WaitLog("engine_started", 30s)) << s.site.DaemonLog();
    ASSERT_EQ(s.Publish(TReleaseSite::Release(5)), 0);
    ASSERT_TRUE(s.site.WaitLog("is running or on load", 5s)) << s.site.DaemonLog();
    EXPECT_EQ(s.site.DaemonLog().find("released for"), std::string::npos);
  }
}

} // namespace

namespace {

// The same through the local control socket: `z48d --release` and `--take-back` as the
// daemon's user; another user is refused by the daemon itself (SO_PEERCRED) even when the
// socket's mode has been loosened by hand.
TEST(DaemonRelease, TheControlSocketServesOnlyTheDaemonsOwnUser) {
  TReleaseSite s(/*allowMaintenance=*/true);
  const std::string runtime = s.site.Folder().Path() + "/run";
  ::setenv("RUNTIME_DIRECTORY", runtime.c_str(), 1);
  struct TUnset {
    ~TUnset() { ::unsetenv("RUNTIME_DIRECTORY"); }
  } unset;
  s.StartAndWaitForUnits();
  ASSERT_TRUE(s.site.WaitLog("control: z48d --release on " + runtime + "/control", 5s))
      << s.site.DaemonLog();
  struct stat st {};
  ASSERT_EQ(::stat((runtime + "/control").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(runtime.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const auto release = fleettest::Run({Z48D_PATH, "--release", "tty", "--minutes", "3"}, 10s);
  EXPECT_EQ(release.Code, 0) << release.Out;
  EXPECT_EQ(release.Out, "z48d: ok: line tty released for 3 min\n");
  ASSERT_TRUE(s.site.WaitLog("released for 3 min (not polled, port closed)", 5s))
      << s.site.DaemonLog();
  const auto again = fleettest::Run({Z48D_PATH, "--release", "tty", "--minutes", "3"}, 10s);
  EXPECT_EQ(again.Code, 1);
  EXPECT_EQ(fleettest::Run({Z48D_PATH, "--release", "line9", "--minutes", "3"}, 10s).Code, 1);

  if (::geteuid() == 0) {
    // Loosened by hand: the file modes no longer keep user 65534 out, the daemon still does.
    ::chmod(s.site.Folder().Path().c_str(), 0755);
    ::chmod(runtime.c_str(), 0755);
    ::chmod((runtime + "/control").c_str(), 0666);
    const auto other = fleettest::Run({"setpriv", "--reuid=65534", "--regid=65534",
                                       "--clear-groups", Z48D_PATH, "--take-back", "tty"},
                                      10s);
    EXPECT_EQ(other.Code, 1);
    ASSERT_TRUE(s.site.WaitLog("control: refused a request from user 65534", 5s))
        << s.site.DaemonLog();
    EXPECT_EQ(s.site.DaemonLog().find("taken back"), std::string::npos);
  }

  const auto back = fleettest::Run({Z48D_PATH, "--take-back", "tty"}, 10s);
  EXPECT_EQ(back.Code, 0) << back.Out;
  ASSERT_TRUE(s.site.WaitLog("taken back, polling again", 5s)) << s.site.DaemonLog();
}

} // namespace
