// SPDX-License-Identifier: GPL-3.0-or-later
// z48d --backfill against a real VictoriaMetrics on loopback: the holes the centre has (a unit
// missing for minutes, another for a whole stretch) are filled from the recording with the live
// path's names and labels, nothing else is sent, a second run sends nothing, and a centre that
// cannot be reached is an error.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "fleet/central/gap_finder.h"
#include "real_peers.h"
#include "recording/recorder.h"

namespace {

using namespace std::chrono_literals;

class TVictoriaMetrics {
public:
  TVictoriaMetrics() : Port(fleettest::FreePort()) {
    Process = std::make_unique<fleettest::TChild>(
        std::vector<std::string>{"victoria-metrics", "-storageDataPath=" + Dir.Path() + "/data",
                                 "-httpListenAddr=127.0.0.1:" + std::to_string(Port),
                                 "-dedup.minScrapeInterval=10s", "-search.latencyOffset=1s"},
        Dir.Path() + "/vm.log");
    EXPECT_TRUE(fleettest::WaitFor([this] { return Get("/health").Code == 0; }, 20s))
        << fleettest::ReadFile(Dir.Path() + "/vm.log");
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port); }
  fleettest::TRun Get(const std::string &path) const {
    return fleettest::Run({"curl", "-sf", Url() + path}, 10s);
  }
  fleettest::TRun Post(const std::string &path, const std::vector<std::string> &form) const {
    std::vector<std::string> argv{"curl", "-sf", Url() + path};
    for (const auto &f : form) {
      argv.push_back("--data-urlencode");
      argv.push_back(f);
    }
    return fleettest::Run(argv, 10s);
  }
  void Import(const std::string &lines) const {
    const std::string file = Dir.Write("import.jsonl", lines);
    ASSERT_EQ(fleettest::Run({"curl", "-sf", "--data-binary", "@" + file, Url() + "/api/v1/import"}, 10s)
                  .Code,
              0);
    Flush();
  }
  void Flush() const { (void)Get("/internal/force_flush"); }

private:
  fleettest::TTempDir Dir;
  int Port;
  std::unique_ptr<fleettest::TChild> Process;
};

constexpr int kAddressA = 1, kAddressB = 2;

// Ten minutes of one-second samples of two units, two hours ago, in the line's recording.
struct TRecordedSite {
  fleettest::TTempDir Dir;
  std::string Config;
  std::int64_t FromS = 0, ToS = 0;

  explicit TRecordedSite(const std::string &url) {
    const std::int64_t now = std::time(nullptr);
    FromS = (now - 7200) / 60 * 60;
    ToS = FromS + 600;
    Config = Dir.Write("z48d.toml",
                       "site = \"teste\"\nstate_directory = \"" + Dir.Path() +
                           "\"\n[[line]]\nport = \"/dev/ttyZ48test\"\n"
                           "[[line.unit]]\nid = \"gmg-a\"\nname = \"A\"\naddress = 1\n"
                           "[[line.unit]]\nid = \"gmg-b\"\nname = \"B\"\naddress = 2\n"
                           "[metrics]\nenabled = false\n"
                           "[central]\nurl = \"" +
                           url + "\"\ninstance = \"site-box:9848\"\n");
    recording::TRecorder recorder({.Path = Dir.Path() + "/history-dev-ttyZ48test.sqlite3"});
    for (std::int64_t t = FromS; t < ToS; ++t)
      for (int unit : {kAddressA, kAddressB}) {
        recording::TSample s;
        s.TimeMs = t * 1000 + 250;
        s.Unit = static_cast<std::uint8_t>(unit);
        s.Values[recording::chGenVoltageUN] = 200 + unit + (t % 7);
        s.Values[recording::chOilPressure] = 400 + (t % 11);
        s.Values[recording::chStatusWord] = 0x0001;
        recorder.AddSample(s);
      }
    EXPECT_TRUE(recorder.Flush());
  }
  // The value of unit `address`'s phase L1 voltage recorded in the step ending at t.
  static double VoltageAt(int address, std::int64_t t) {
    // The latest sample inside (t - 10, t] is the one at t - 1 (samples are 250 ms into each
    // second).
    return 200 + address + ((t - 1) % 7);
  }
};

// The "live" samples a vmagent would have sent: unit A every 10 s except two minutes, unit B
// only for the last three minutes.
std::string LiveLines(const TRecordedSite &site) {
  nlohmann::json a{{"metric", {{"__name__", "z48_up"}, {"job", "z48d"}, {"instance", "site-box:9848"}, {"unit", "gmg-a"}}}};
  nlohmann::json b = a;
  b["metric"]["unit"] = "gmg-b";
  for (std::int64_t t = site.FromS + 5; t < site.ToS; t += 10) {
    const bool holeA = t >= site.FromS + 200 && t < site.FromS + 320;
    if (!holeA) {
      a["values"].push_back(1);
      a["timestamps"].push_back(t * 1000);
    }
    if (t >= site.ToS - 180) {
      b["values"].push_back(1);
      b["timestamps"].push_back(t * 1000);
    }
  }
  return a.dump() + "\n" + b.dump() + "\n";
}

std::map<std::string, std::vector<std::int64_t>> Holes(const TVictoriaMetrics &vm,
                                                       const TRecordedSite &site) {
  const auto grid = fleet::GridFor(site.FromS, site.ToS, 10);
  const auto r = vm.Post("/api/v1/query_range",
                         {"query=" + fleet::HoleQuery("z48d", "site-box:9848", 10),
                          "start=" + std::to_string(grid.FirstS), "end=" + std::to_string(grid.LastS),
                          "step=10s", "nocache=1"});
  EXPECT_EQ(r.Code, 0);
  return fleet::MissingSteps(r.Out, {"gmg-a", "gmg-b"}, grid);
}

TEST(DaemonBackfill, FillsOnlyTheCentresHolesWithTheLivePathsNamesAndASecondRunSendsNothing) {
  TVictoriaMetrics vm;
  TRecordedSite site(vm.Url());
  vm.Import(LiveLines(site));
  auto before = Holes(vm, site);
  ASSERT_EQ(before["gmg-a"].size(), 12u);
  ASSERT_EQ(before["gmg-b"].size(), 42u);

  const auto run = fleettest::Run({Z48D_PATH, "--backfill", "--from", std::to_string(site.FromS),
                                   "--to", std::to_string(site.ToS), "--config", site.Config},
                                  60s);
  ASSERT_EQ(run.Code, 0) << run.Out;
  EXPECT_NE(run.Out.find("empty 54, filled 54"), std::string::npos) << run.Out;
  vm.Flush();
  const auto after = Holes(vm, site);
  EXPECT_TRUE(after.at("gmg-a").empty()) << after.at("gmg-a").size();
  EXPECT_TRUE(after.at("gmg-b").empty()) << after.at("gmg-b").size();

  // A filled step carries the recorded value under the live name and labels.
  const std::int64_t t = site.FromS + 250;
  const auto v = vm.Post("/api/v1/query",
                         {"query=z48_generator_voltage_volts{job=\"z48d\",instance=\"site-box:9848\","
                          "unit=\"gmg-a\",phase=\"L1\"}",
                          "time=" + std::to_string(t)});
  const auto doc = nlohmann::json::parse(v.Out);
  ASSERT_EQ(doc["data"]["result"].size(), 1u) << v.Out;
  EXPECT_EQ(std::stod(doc["data"]["result"][0]["value"][1].get<std::string>()),
            TRecordedSite::VoltageAt(kAddressA, t / 10 * 10));
  // What the recording does not hold is not made up.
  for (const char *absent : {"z48_modbus_requests_total", "z48_info", "z48_recording_paused"}) {
    const auto r = vm.Post("/api/v1/export", {std::string("match[]=") + absent});
    EXPECT_TRUE(r.Out.empty()) << absent << ": " << r.Out;
  }

  const auto again = fleettest::Run({Z48D_PATH, "--backfill", "--from", std::to_string(site.FromS),
                                     "--to", std::to_string(site.ToS), "--config", site.Config},
                                    60s);
  ASSERT_EQ(again.Code, 0);
  EXPECT_NE(again.Out.find("empty 0, filled 0, points sent 0"), std::string::npos) << again.Out;
}

TEST(DaemonBackfill, ACentreThatCannotBeReachedOrBadTimesAreErrors) {
  TRecordedSite site("http://127.0.0.1:" + std::to_string(fleettest::FreePort()));
  const auto unreachable = fleettest::Run(
      {Z48D_PATH, "--backfill", "--from", std::to_string(site.FromS), "--config", site.Config}, 30s);
  EXPECT_EQ(unreachable.Code, 1);
  const auto badTime =
      fleettest::Run({Z48D_PATH, "--backfill", "--from", "yesterday", "--config", site.Config}, 10s);
  EXPECT_EQ(badTime.Code, 2);
  const auto noFrom = fleettest::Run({Z48D_PATH, "--backfill", "--config", site.Config}, 10s);
  EXPECT_EQ(noFrom.Code, 2);
}

} // namespace

#include "apps/z48d/daemon_options.h"

namespace {

TEST(DaemonBackfill, TimesOnTheCommandLine) {
  setenv("TZ", "America/Sao_Paulo", 1);
  tzset();
  const struct {
    const char *Text;
    std::int64_t Unix; // -1: refused
  } cases[] = {
      {"1798908000", 1798908000},
      {"2026-12-01T06:00:00Z", 1796104800},
      {"2026-12-01T06:00:00-03:00", 1796115600},
      {"2026-12-01T06:00:00+05:30", 1796085000},
      {"2026-12-01T06:00:00", 1796115600}, // local: Sao Paulo keeps -03:00 all year now
      {"2026-12-01", 1796094000},
      {"2026-12-01T06:00:00-3", -1},
      {"yesterday", -1},
      {"", -1},
  };
  for (const auto &c : cases) {
    if (c.Unix < 0)
      EXPECT_THROW(z48d::ParseTimeArgument("--from", c.Text), z48d::TUsageError) << c.Text;
    else
      EXPECT_EQ(z48d::ParseTimeArgument("--from", c.Text), c.Unix) << c.Text;
  }
  unsetenv("TZ");
  tzset();
}

} // namespace
