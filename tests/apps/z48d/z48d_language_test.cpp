// SPDX-License-Identifier: GPL-3.0-or-later
// The daemon's language on a real broker: Home Assistant's entity names and the events' texts
// in the configured language, Portuguese by default exactly as before; the topics, the keys
// and the controller's own alarm text the same in every language; an unknown code refused.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;

struct TLanguageCase {
  const char *Name;
  const char *Line; // among the file's own keys
  const char *Oil, *Alarm, *DueHours;
  const char *Maintenance;             // the maintenance_due text up to the days
  const char *OutageStart, *OutageEnd; // around the outage's duration
};

const TLanguageCase kCases[] = {
    {"default", "", "Pressão do óleo", "Alarme", "Horas até a manutenção", "Manutenção em 20 h ou ",
     "Falta de rede de ", ", sem transferência"},
    {"pt_BR", "language = \"pt_BR\"\n", "Pressão do óleo", "Alarme", "Horas até a manutenção",
     "Manutenção em 20 h ou ", "Falta de rede de ", ", sem transferência"},
    {"en", "language = \"en\"\n", "Oil pressure", "Alarm", "Hours to service",
     "Service due in 20 h or ", "Mains failure of ", ", no transfer"},
    {"es", "language = \"es\"\n", "Presión de aceite", "Alarma", "Horas hasta el mantenimiento",
     "Mantenimiento en 20 h o ", "Falla de red de ", ", sin transferencia"},
};

bool StartsWith(const std::string &s, const std::string &prefix) {
  return s.rfind(prefix, 0) == 0;
}
bool EndsWith(const std::string &s, const std::string &suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "topic payload" -> the payload's JSON.
nlohmann::json Payload(const std::string &line) {
  return nlohmann::json::parse(line.substr(line.find(' ') + 1));
}

std::set<std::string> Keys(const nlohmann::json &doc) {
  std::set<std::string> out;
  for (const auto &[k, v] : doc.items())
    out.insert(k);
  return out;
}

class DaemonLanguage : public testing::TestWithParam<TLanguageCase> {};

TEST_P(DaemonLanguage, NamesAndEventTextsInTheConfiguredLanguage) {
  const auto &c = GetParam();
  fleettest::TBroker broker;
  z48dtest::TDaemonSite site("enabled = true\nport = " + std::to_string(broker.Port()) + "\n", "",
                             c.Line);
  fleettest::TSubscriber events(broker.Port(), {"z48/teste/gmg-1/event"});
  ASSERT_EQ(site.Sim().SendCommand("@1 hours 1480"), "ok");
  ASSERT_EQ(site.Sim().SendCommand("@1 maintenance 1500 2027-06-15"), "ok");
  site.StartDaemon();

  const std::string prefix = "homeassistant/";
  std::vector<std::string> discovery;
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        discovery = fleettest::Retained(broker.Port(), prefix + "+/z48_teste_gmg-1/+/config");
        return discovery.size() >= 38;
      },
      15s))
      << site.DaemonLog();
  std::map<std::string, nlohmann::json> configs;
  for (const auto &l : discovery)
    configs[l.substr(0, l.find(' '))] = Payload(l);
  const auto name = [&](const std::string &topic) {
    const auto it = configs.find(prefix + topic + "/config");
    return it == configs.end() ? std::string("(none)") : it->second.value("name", "(no name)");
  };
  EXPECT_EQ(name("sensor/z48_teste_gmg-1/oil_pressure_bar"), c.Oil);
  EXPECT_EQ(name("binary_sensor/z48_teste_gmg-1/alarm"), c.Alarm);
  EXPECT_EQ(name("sensor/z48_teste_gmg-1/due_hours_left"), c.DueHours);
  // The ids and the device Home Assistant keeps its history by are the same in every language.
  const auto &oil = configs[prefix + "sensor/z48_teste_gmg-1/oil_pressure_bar/config"];
  EXPECT_EQ(oil["unique_id"], "z48_teste_gmg-1_oil_pressure_bar");
  EXPECT_EQ(oil["state_topic"], "z48/teste/gmg-1/state");
  EXPECT_EQ(oil["device"]["name"], "Gerador 1") << "the configured name, as written";

  const auto kind = [](const char *k) {
    return [k](const std::string &l) {
      return l.find(std::string("\"kind\":\"") + k + "\"") != std::string::npos;
    };
  };
  const std::set<std::string> eventKeys = {"code", "kind", "run", "seq", "text", "time"};
  const std::string due = events.WaitLine(kind("maintenance_due"), 10s);
  ASSERT_NE(due, "") << site.DaemonLog();
  EXPECT_TRUE(StartsWith(Payload(due)["text"], c.Maintenance)) << due;
  EXPECT_EQ(Keys(Payload(due)), eventKeys);

  // The controller's LCD text is its own: the same in every language.
  ASSERT_EQ(site.Sim().SendCommand("@1 alarm 3"), "ok");
  const std::string alarm = events.WaitLine(kind("alarm_raised"), 10s);
  ASSERT_NE(alarm, "") << site.DaemonLog();
  EXPECT_EQ(Payload(alarm)["text"], "  Alta Temperatura  ");
  ASSERT_EQ(site.Sim().SendCommand("@1 alarm 0"), "ok");

  ASSERT_EQ(site.Sim().SendCommand("@1 mode off"), "ok");
  ASSERT_EQ(site.Sim().SendCommand("@1 mains off"), "ok");
  std::this_thread::sleep_for(3s);
  ASSERT_EQ(site.Sim().SendCommand("@1 mains on"), "ok");
  const std::string outage = events.WaitLine(kind("outage_ended"), 15s);
  ASSERT_NE(outage, "") << site.DaemonLog();
  const std::string text = Payload(outage)["text"];
  EXPECT_TRUE(StartsWith(text, c.OutageStart) && EndsWith(text, c.OutageEnd)) << text;
  EXPECT_EQ(Keys(Payload(outage)), eventKeys);
  for (const auto &l : events.Lines())
    EXPECT_TRUE(StartsWith(l, "z48/teste/gmg-1/event ")) << l;
  // The log reads the same whatever the language.
  EXPECT_TRUE(site.WaitLog("event: gmg-1 outage_ended Falta de rede de ", 2s)) << site.DaemonLog();
}

INSTANTIATE_TEST_SUITE_P(Languages, DaemonLanguage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TLanguageCase> &info) {
                           return std::string(info.param.Name);
                         });

// The shipped example names the default, and an unknown code stops the daemon at start with
// the file's usual message.
TEST(DaemonLanguageConfig, TheExampleIsValidAndAnUnknownCodeIsRefused) {
  const std::string example = std::string(Z48_DOCS_DIR) + "/../src/apps/z48d/z48d.toml";
  ASSERT_NE(fleettest::ReadFile(example).find("\nlanguage = \"pt_BR\"\n"), std::string::npos);
  const auto check = fleettest::Run({Z48D_PATH, "--check-config", "--config", example}, 10s);
  EXPECT_EQ(check.Code, 0) << check.Out;

  fleettest::TTempDir dir;
  const auto path = dir.Write("z48d.toml", "site = \"s1\"\nlanguage = \"pt\"\n[[line]]\n"
                                           "port = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\n"
                                           "address = 1\n");
  const std::string message =
      "z48d: " + path + ":2: language: must be \"pt_BR\", \"en\" or \"es\", not \"pt\"\n";
  const auto refused = fleettest::Run({Z48D_PATH, "--check-config", "--config", path}, 10s);
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Out, message);
  const auto start = fleettest::Run({Z48D_PATH, "--config", path}, 10s);
  EXPECT_EQ(start.Code, 1);
  EXPECT_EQ(start.Out, message);
}

} // namespace
