// SPDX-License-Identifier: GPL-3.0-or-later
// The documents a unit leaves the daemon as: state, discovery, commands, the throttle, and the
// Prometheus exposition as promtool sees it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <prometheus/text_serializer.h>

#include "fleet/metrics/metric_families.h"
#include "fleet/mqtt/ha_discovery.h"
#include "fleet/mqtt/remote_command.h"
#include "fleet/mqtt/topics.h"
#include "fleet/mqtt/state_throttle.h"
#include "fleet/mqtt/unit_documents.h"
#include "real_peers.h"
#include "sample_unit.h"

namespace {

using nlohmann::json;

// Feeds a hand-made unit to the document builders and compares what comes out with values a reader
// can work out. JSON documents are parsed and checked by key, and the Prometheus text by whole
// lines. The command and throttle tests pass the time in as an argument, so age limits and waiting
// periods are tested to the millisecond without sleeping. The metrics test ends by handing its
// text to the real promtool, which has to be installed.
TEST(StateDocument, CarriesScaledValuesWithUnitsInTheKeys) {
  const auto doc = json::parse(fleet::StateDocument(fleettest::SampleUnit(), 1700000000000));
  EXPECT_EQ(doc["time"], 1700000000000);
  EXPECT_EQ(doc["mode"], "auto");
  EXPECT_EQ(doc["generator_voltage_un_v"], 230);
  EXPECT_DOUBLE_EQ(doc["generator_frequency_hz"].get<double>(), 60.0);
  // The sample register holds 425 hundredths of a bar, so 425 / 100 = 4.25. Frequency is in tenths
  // (600 gives 60.0), while voltage and temperature pass unscaled.
  EXPECT_DOUBLE_EQ(doc["oil_pressure_bar"].get<double>(), 4.25);
  EXPECT_EQ(doc["water_temperature_c"], 87);
  // The sample stores -125 tenths of a kW in an unsigned 16-bit register, where it reads 65411.
  // The value has to be taken as signed, or it would come out as 6541.1 instead of -12.5.
  EXPECT_DOUBLE_EQ(doc["active_power_kw"].get<double>(), -12.5);
  EXPECT_DOUBLE_EQ(doc["power_factor"].get<double>(), 0.93);
  // Two registers make one count of seconds: 0x0043 high and 0xD028 low give 4444200, and 4444200
  // / 3600 = 1234.5 h.
  EXPECT_DOUBLE_EQ(doc["hour_meter_h"].get<double>(), 1234.5);
  EXPECT_EQ(doc["alarm_code"], 3);
  EXPECT_EQ(doc["alarm"], "ON");
  EXPECT_EQ(doc["mains_ok"], "ON");
  // The sample's status word sets the mains, on-load and automatic bits only. A clear bit must
  // come out as an explicit OFF, not as a missing key.
  EXPECT_EQ(doc["generator_ok"], "OFF");
  EXPECT_EQ(doc["generator_on_load"], "ON");
  EXPECT_DOUBLE_EQ(doc["firmware"].get<double>(), 1.23);
  EXPECT_EQ(doc["serial"], 4711);
}

TEST(Discovery, OneRetainedConfigPerValueWithDeviceAndBothAvailabilities) {
  const fleet::TTopics topics("fazenda_sul");
  const auto msgs = fleet::DiscoveryMessages(topics, "homeassistant", fleettest::SampleUnit());
  ASSERT_FALSE(msgs.empty());
  // The detailed checks sit behind topic comparisons, so a changed topic would skip them silently.
  // These flags make that a failure.
  bool sawOil = false, sawAlarm = false;
  for (const auto &m : msgs) {
    const auto c = json::parse(m.Payload);
    EXPECT_EQ(c["state_topic"], "z48/fazenda_sul/gmg-1/state");
    EXPECT_EQ(c["device"]["model"], "Z48Plus");
    EXPECT_EQ(c["device"]["sw_version"], "1.23");
    EXPECT_EQ(c["device"]["serial_number"], "4711");
    EXPECT_EQ(c["device"]["identifiers"][0], "z48_fazenda_sul_gmg-1");
    // ASSERT, because the next lines index both elements of a const array, and nlohmann's const
    // operator[] does no bounds check.
    ASSERT_EQ(c["availability"].size(), 2u);
    EXPECT_EQ(c["availability"][0]["topic"], "z48/fazenda_sul/availability");
    EXPECT_EQ(c["availability"][1]["topic"], "z48/fazenda_sul/gmg-1/availability");
    // With "all", Home Assistant shows the entity as available only while both topics say so: the
    // daemon's and the unit's.
    EXPECT_EQ(c["availability_mode"], "all");
    if (m.Topic == "homeassistant/sensor/z48_fazenda_sul_gmg-1/oil_pressure_bar/config") {
      sawOil = true;
      EXPECT_EQ(c["unit_of_measurement"], "bar");
      EXPECT_EQ(c["device_class"], "pressure");
      // The template reads the same key that StateDocument writes, so renaming one without the
      // other leaves the entity without a value.
      EXPECT_EQ(c["value_template"], "{{ value_json.oil_pressure_bar }}");
      EXPECT_EQ(c["name"], "Pressão do óleo");
      EXPECT_EQ(c["unique_id"], "z48_fazenda_sul_gmg-1_oil_pressure_bar") << "users' entities stay";
      // The entity id turns the hyphen of gmg-1 into an underscore, while the topic and unique_id
      // keep it.
      EXPECT_EQ(c["default_entity_id"], "sensor.z48_fazenda_sul_gmg_1_oil_pressure_bar");
    }
    EXPECT_FALSE(c.contains("object_id")) << m.Topic;
    if (m.Topic == "homeassistant/binary_sensor/z48_fazenda_sul_gmg-1/alarm/config") {
      sawAlarm = true;
      EXPECT_EQ(c["payload_on"], "ON");
      EXPECT_EQ(c["device_class"], "problem");
      EXPECT_EQ(c["default_entity_id"], "binary_sensor.z48_fazenda_sul_gmg_1_alarm");
    }
  }
  EXPECT_TRUE(sawOil);
  EXPECT_TRUE(sawAlarm);
}

TEST(RemoteCommand, OnlyFreshUnretainedKnownKeysWithTheirRightsPass) {
  using fleet::TCommandVerdict;
  // The clock is in milliseconds but a payload's time is in seconds, possibly with a fraction, so
  // 1700000000 in a payload is exactly now.
  const std::int64_t now = 1700000000000;
  // The first flag lets commands in at all. The second adds start (pr) and stop (pt), which stay
  // denied under `keys`.
  const fleet::TCommandPolicy off{false, false}, keys{true, false}, all{true, true};
  // The limit is 5 s: 1699999995.1 is 4900 ms old and passes, 1699999994.9 is 5100 ms old and is
  // stale. A time 6 s ahead is stale too, so a sender whose clock runs fast cannot stretch a
  // command's life. The retained row is otherwise identical to the accepted one, so only the flag
  // can cause its verdict.
  struct {
    const char *What;
    std::string Payload;
    bool Retained;
    fleet::TCommandPolicy Policy;
    TCommandVerdict Verdict;
  } cases[] = {
      {"commands off", R"({"key":"rst","time":1700000000})", false, off, TCommandVerdict::cvDisabled},
      {"reset", R"({"key":"rst","time":1700000000})", false, keys, TCommandVerdict::cvAccepted},
      {"4.9 s old", R"({"key":"rst","time":1699999995.1})", false, keys, TCommandVerdict::cvAccepted},
      {"5.1 s old", R"({"key":"rst","time":1699999994.9})", false, keys, TCommandVerdict::cvStale},
      {"from the future", R"({"key":"rst","time":1700000006})", false, keys, TCommandVerdict::cvStale},
      {"retained", R"({"key":"rst","time":1700000000})", true, keys, TCommandVerdict::cvRetained},
      {"no time", R"({"key":"rst"})", false, keys, TCommandVerdict::cvMalformed},
      {"not JSON", "rst", false, keys, TCommandVerdict::cvMalformed},
      {"unknown key", R"({"key":"mais","time":1700000000})", false, keys, TCommandVerdict::cvUnknownKey},
      {"start without the right", R"({"key":"pr","time":1700000000})", false, keys, TCommandVerdict::cvStartStopDenied},
      {"stop without the right", R"({"key":"pt","time":1700000000})", false, keys, TCommandVerdict::cvStartStopDenied},
      {"start with the right", R"({"key":"pr","time":1700000000})", false, all, TCommandVerdict::cvAccepted},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(fleet::CheckCommand(c.Payload, c.Retained, now, c.Policy).Verdict, c.Verdict);
  }
  // Besides the verdict, an accepted command carries the key code to send.
  EXPECT_EQ(fleet::CheckCommand(R"({"key":"sobe","time":1700000000})", false, now, keys).Code,
            panel::TKeyCode::kcSobe);
}

TEST(RemoteCommand, AScanAskedForPassesTheSameChecks) {
  using fleet::TCommandVerdict;
  const std::int64_t now = 1700000000000;
  // The start/stop right stays false in both policies: a scan needs only the first flag.
  const fleet::TCommandPolicy off{false, false}, on{true, false};
  // The last row's payload is accepted by CheckCommand under the same flags, but here it is
  // malformed, so a key press sent to a line's topic does nothing. A scan of false is malformed as
  // well, not a request to stop.
  struct {
    const char *What;
    std::string Payload;
    bool Retained;
    fleet::TCommandPolicy Policy;
    TCommandVerdict Verdict;
  } cases[] = {
      {"commands off", R"({"scan":true,"time":1700000000})", false, off, TCommandVerdict::cvDisabled},
      {"asked", R"({"scan":true,"time":1700000000})", false, on, TCommandVerdict::cvAccepted},
      {"retained", R"({"scan":true,"time":1700000000})", true, on, TCommandVerdict::cvRetained},
      {"6 s old", R"({"scan":true,"time":1699999994})", false, on, TCommandVerdict::cvStale},
      {"scan false", R"({"scan":false,"time":1700000000})", false, on, TCommandVerdict::cvMalformed},
      {"a key on the line", R"({"key":"rst","time":1700000000})", false, on, TCommandVerdict::cvMalformed},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(fleet::CheckScanCommand(c.Payload, c.Retained, now, c.Policy).Verdict, c.Verdict);
  }
  const fleet::TTopics topics("s1");
  // CommandLine returns the line's id, or "" when the topic is a unit's or belongs to another
  // site.
  EXPECT_EQ(topics.CommandLine("z48/s1/line/ttyusb0/command"), "ttyusb0");
  EXPECT_EQ(topics.CommandLine("z48/s1/gmg-1/command"), "");
  EXPECT_EQ(topics.CommandLine("z48/s2/line/ttyusb0/command"), "");
  // The unit parser has to refuse a line's topic, or one message could be taken for both kinds of
  // command.
  EXPECT_EQ(topics.CommandUnit("z48/s1/line/ttyusb0/command"), "");
  EXPECT_EQ(topics.Line("ttyusb0", "scan"), "z48/s1/line/ttyusb0/scan");
}

TEST(StateThrottle, AtMostOnceASecondAtLeastEveryMinute) {
  using namespace std::chrono_literals;
  fleet::TStateThrottle t;
  // An hour past the clock's zero, so the first offer does not coincide with a default-built
  // time_point.
  const auto t0 = fleet::TStateThrottle::Clock::time_point{} + 1h;
  EXPECT_TRUE(t.Offer("a", t0)) << "the first always goes";
  // A refused offer must not count as sent: the same "b" still passes as a change 1 ms later,
  // exactly at the one-second limit.
  EXPECT_FALSE(t.Offer("b", t0 + 999ms)) << "a change within the second waits";
  EXPECT_TRUE(t.Offer("b", t0 + 1000ms));
  EXPECT_FALSE(t.Offer("b", t0 + 30s)) << "no change, no message";
  // The last message went at t0 + 1 s, so this is exactly 60 s later; the limit is inclusive.
  EXPECT_TRUE(t.Offer("b", t0 + 61s)) << "but one every 60 s";
  t.Reset();
  // Only 100 ms after the last message and with the same text, this would fail both rules if Reset
  // had not forgotten them.
  EXPECT_TRUE(t.Offer("b", t0 + 61100ms)) << "a new connection gets the state at once";
}

TEST(MetricFamilies, ExpositionPassesPromtoolWithTheNamedSeries) {
  // The registers stay filled from the sample, so the absence of readings further down comes from
  // the flags, not from empty values.
  auto never = fleettest::SampleUnit("gmg-2", 2);
  never.Name = "Reserva";
  never.HasState = false;
  never.Health.State = fleet::TLinkState::lsLost;
  // A unit that answered once and then fell silent: its readings go, its last reply's time stays.
  auto silent = fleettest::SampleUnit("gmg-3", 3);
  silent.Health.State = fleet::TLinkState::lsLost;
  silent.Health.LastValidUnixMs = 1766290000500;
  fleet::TDaemonHealth daemon;
  daemon.SiteName = "Fazenda Sul";
  daemon.Recordings = {{"ttyusb0", false}, {"gateway", true}};
  const auto families = fleet::BuildMetricFamilies({fleettest::SampleUnit(), never, silent}, daemon);
  const std::string text = prometheus::TextSerializer().Serialize(families);
  // The closing newline makes the value match to its end, so 230 cannot pass for 2301. Values are
  // in base units: 4.25 bar is 425000 Pa, -12.5 kW is -12500 W, and run time stays in seconds. The
  // silent unit keeps its request counters, and the one never read has no firmware or serial
  // label.
  for (const char *line : {
           "z48_up{unit=\"gmg-1\"} 1\n",
           "z48_up{unit=\"gmg-2\"} 0\n",
           "z48_up{unit=\"gmg-3\"} 0\n",
           "z48_info{unit=\"gmg-1\",unit_name=\"Gerador principal\",site_name=\"Fazenda Sul\","
           "firmware=\"1.23\",serial=\"4711\"} 1\n",
           "z48_info{unit=\"gmg-2\",unit_name=\"Reserva\",site_name=\"Fazenda Sul\"} 1\n",
           "z48_last_valid_reply_timestamp_seconds{unit=\"gmg-3\"} 1766290000.5\n",
           "z48_generator_voltage_volts{unit=\"gmg-1\",phase=\"L1\"} 230\n",
           "z48_oil_pressure_pascals{unit=\"gmg-1\"} 425000\n",
           "z48_water_temperature_celsius{unit=\"gmg-1\"} 87\n",
           "z48_active_power_watts{unit=\"gmg-1\"} -12500\n",
           "z48_engine_run_seconds_total{unit=\"gmg-1\"} 4444200\n",
           "z48_alarm_info{unit=\"gmg-1\",code=\"3\",alarm=\"Alta Temperatura\"} 1\n",
           "z48_modbus_requests_total{unit=\"gmg-1\",result=\"no_reply\"} 1\n",
           "z48_modbus_requests_total{unit=\"gmg-3\",result=\"no_reply\"} 1\n",
           "z48_operating_mode{unit=\"gmg-1\",mode=\"auto\"} 1\n",
           "z48_recording_paused{line=\"ttyusb0\"} 0\n",
           "z48_recording_paused{line=\"gateway\"} 1\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The pattern stops before the closing brace, so series with further labels, such as a mode or
  // an alarm code, are caught too.
  for (const char *unit : {"gmg-2", "gmg-3"})
    for (const char *name : {"z48_oil_pressure_pascals", "z48_alarm_active", "z48_alarm_info",
                             "z48_operating_mode", "z48_mains_ok"})
      EXPECT_EQ(text.find(std::string(name) + "{unit=\"" + unit + "\""), std::string::npos)
          << name << " of " << unit << ": no readings for a unit that does not answer";
  EXPECT_EQ(text.find("z48_last_valid_reply_timestamp_seconds{unit=\"gmg-2\"}"), std::string::npos)
      << "a unit never read has no last reply";
  fleettest::TTempDir dir;
  const auto file = dir.Write("metrics.txt", text);
  // Promtool reads the metrics from standard input, and Run takes a plain argument list, so a
  // shell does the redirection.
  const auto run = fleettest::Run({"sh", "-c", "promtool check metrics < " + file},
                                  std::chrono::milliseconds(20000));
  EXPECT_EQ(run.Code, 0) << run.Out;
  EXPECT_EQ(run.Out, "") << "promtool's lint has remarks";
}

} // namespace
