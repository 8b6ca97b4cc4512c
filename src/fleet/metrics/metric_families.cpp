// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/metrics/metric_families.h"

#include <cstdio>
#include <map>

#include "fleet/unit/unit_values.h"
#include "controller/alarm_texts.h"

namespace fleet {

namespace {

using prometheus::ClientMetric;
using prometheus::MetricFamily;
using prometheus::MetricType;

// Gathers samples into families by metric name, in the order the names are first used. A family
// comes into being with its first sample, which is why a metric that no unit reports leaves no
// empty family behind.
class TFamilies {
public:
  // Finds or creates the family; the help and type of the first call for a name stand, and later
  // ones are ignored. The reference points into Out, so it holds only until the next new family,
  // which may move the vector's elements.
  MetricFamily &Family(const std::string &name, const std::string &help, MetricType type) {
    auto it = Index.find(name);
    if (it != Index.end())
      return Out[it->second];
    // The size before the push_back is the position the new family is about to take.
    Index[name] = Out.size();
    Out.push_back(MetricFamily{name, help, type, {}});
    return Out.back();
  }
  void Add(const std::string &name, const std::string &help, MetricType type,
           std::vector<ClientMetric::Label> labels, double value) {
    ClientMetric m;
    m.label = std::move(labels);
    // The value has a separate slot for each metric type, and the family's type decides which one
    // is written out. Callers that share a name must therefore pass the same type.
    if (type == MetricType::Counter)
      m.counter.value = value;
    else
      m.gauge.value = value;
    Family(name, help, type).metric.push_back(std::move(m));
  }
  std::vector<MetricFamily> Out;

private:
  // Metric name to position in Out. A position stays right when Out grows, where a pointer would
  // not.
  std::map<std::string, std::size_t> Index;
};

// One reading and how to export it. Rows with the same Name form one family and are told apart by
// Phase, so they need the same Help and Type.
struct TValueMetric {
  const char *Key;    // value key in the shared table
  const char *Name;   // metric name
  const char *Phase;  // phase label, or nullptr
  const char *Help;
  MetricType Type;
  double Scale;       // from the table's unit to the base unit
};

// The LCD text without the padding that centres it on the display.
std::string Trimmed(std::string_view text) {
  // Only spaces are cut, and a blank text gives an empty string. With two spaces on each side of
  // "LOW OIL", first is 2 and last is 8, so 8 - 2 + 1 = 7 characters remain.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

constexpr auto G = MetricType::Gauge;
constexpr auto C = MetricType::Counter;

// Scale turns the table's units into base units: 4.5 bar becomes 450000 pascals, 12 kW becomes
// 12000 watts and 100 hours become 360000 seconds. A Key must be one that FindValue knows, because
// its result is used directly. The row order sets the order of these families in the output.
const TValueMetric kValueMetrics[] = {
    {"generator_voltage_un_v", "z48_generator_voltage_volts", "L1", "Generator phase-to-neutral voltage.", G, 1},
    {"generator_voltage_vn_v", "z48_generator_voltage_volts", "L2", "Generator phase-to-neutral voltage.", G, 1},
    {"generator_voltage_wn_v", "z48_generator_voltage_volts", "L3", "Generator phase-to-neutral voltage.", G, 1},
    {"generator_voltage_uv_v", "z48_generator_line_voltage_volts", "L1-L2", "Generator phase-to-phase voltage.", G, 1},
    {"generator_voltage_vw_v", "z48_generator_line_voltage_volts", "L2-L3", "Generator phase-to-phase voltage.", G, 1},
    {"generator_voltage_wu_v", "z48_generator_line_voltage_volts", "L3-L1", "Generator phase-to-phase voltage.", G, 1},
    {"generator_frequency_hz", "z48_generator_frequency_hertz", nullptr, "Generator frequency.", G, 1},
    {"mains_voltage_rn_v", "z48_mains_voltage_volts", "L1", "Mains phase-to-neutral voltage.", G, 1},
    {"mains_voltage_sn_v", "z48_mains_voltage_volts", "L2", "Mains phase-to-neutral voltage.", G, 1},
    {"mains_voltage_tn_v", "z48_mains_voltage_volts", "L3", "Mains phase-to-neutral voltage.", G, 1},
    {"mains_frequency_hz", "z48_mains_frequency_hertz", nullptr, "Mains frequency.", G, 1},
    {"current_l1_a", "z48_generator_current_amperes", "L1", "Generator phase current.", G, 1},
    {"current_l2_a", "z48_generator_current_amperes", "L2", "Generator phase current.", G, 1},
    {"current_l3_a", "z48_generator_current_amperes", "L3", "Generator phase current.", G, 1},
    {"active_power_kw", "z48_active_power_watts", nullptr, "Total active power.", G, 1000},
    {"reactive_power_kvar", "z48_reactive_power_var", nullptr, "Total reactive power.", G, 1000},
    {"apparent_power_kva", "z48_apparent_power_voltamperes", nullptr, "Total apparent power.", G, 1000},
    {"power_factor", "z48_power_factor_ratio", nullptr, "Total power factor.", G, 1},
    {"battery_voltage_v", "z48_battery_voltage_volts", nullptr, "Starter battery voltage.", G, 1},
    {"oil_pressure_bar", "z48_oil_pressure_pascals", nullptr, "Engine oil pressure.", G, 1e5},
    {"water_temperature_c", "z48_water_temperature_celsius", nullptr, "Engine water temperature.", G, 1},
    {"engine_speed_rpm", "z48_engine_speed_rpm", nullptr, "Engine speed.", G, 1},
    {"hour_meter_h", "z48_engine_run_seconds_total", nullptr, "Engine hour meter.", C, 3600},
    {"engine_starts", "z48_engine_starts_total", nullptr, "Engine starts counted by the controller.", C, 1},
    {"alarm_code", "z48_alarm_code", nullptr, "Active alarm code (0: none).", G, 1},
    {"alarm", "z48_alarm_active", nullptr, "1 while an alarm is active.", G, 1},
    {"mains_ok", "z48_mains_ok", nullptr, "1 while the mains is within limits.", G, 1},
    {"generator_ok", "z48_generator_ok", nullptr, "1 while the generator is within limits.", G, 1},
    {"mains_on_load", "z48_mains_on_load", nullptr, "1 while the mains feeds the load.", G, 1},
    {"generator_on_load", "z48_generator_on_load", nullptr, "1 while the generator feeds the load.", G, 1},
};

} // namespace

std::vector<MetricFamily> BuildMetricFamilies(const std::vector<TUnitSnapshot> &units,
                                              const TDaemonHealth &daemon) {
  TFamilies f;
  // Sent for silent units too, as 0, so that an outage shows as a value and not as a missing
  // series.
  for (const auto &u : units)
    f.Add("z48_up", "1 while the unit answers its polls.", G, {{"unit", u.Id}}, u.Up() ? 1 : 0);
  for (const auto &u : units) {
    // Present for every configured unit, so that alert rules can name a unit that never
    // answered; the controller's identity joins once it has been read.
    std::vector<ClientMetric::Label> labels{
        {"unit", u.Id}, {"unit_name", u.Name}, {"site_name", daemon.SiteName}};
    if (u.HasState) {
      char firmware[16];
      // The version is held as a number times 100: 123 gives "1.23". The two-digit minor part
      // keeps 105 as "1.05", apart from 150, which is "1.50".
      std::snprintf(firmware, sizeof firmware, "%u.%02u", u.State.FirmwareVersion / 100u,
                    u.State.FirmwareVersion % 100u);
      labels.push_back({"firmware", firmware});
      labels.push_back({"serial", std::to_string(u.State.SerialNumber)});
    }
    // The value is a constant 1; the information is in the labels, which queries can join to other
    // metrics by unit.
    f.Add("z48_info", "Names of the site and the unit, and the controller's identity.", G,
          std::move(labels), 1);
  }
  // A time of 0 means no valid reply yet and is left out, as it would read as 1970. The time does
  // not depend on Up(), so the age of a silent unit's last reply can still be worked out. Dividing
  // by 1000.0 keeps the milliseconds as a fraction.
  for (const auto &u : units)
    if (u.Health.LastValidUnixMs > 0)
      f.Add("z48_last_valid_reply_timestamp_seconds", "Time of the unit's last valid reply.", G,
            {{"unit", u.Id}}, u.Health.LastValidUnixMs / 1000.0);
  // Readings only while the unit answers: a silent unit's values disappear (Prometheus marks
  // them stale) instead of repeating the last ones as if they were current.
  for (const auto &vm : kValueMetrics)
    for (const auto &u : units) {
      if (!u.Up())
        continue;
      std::vector<ClientMetric::Label> labels{{"unit", u.Id}};
      if (vm.Phase)
        labels.push_back({"phase", vm.Phase});
      f.Add(vm.Name, vm.Help, vm.Type, std::move(labels),
            FindValue(vm.Key)->Read(u.State) * vm.Scale);
    }
  for (const auto &u : units) {
    // Code 0 means no alarm, so the series exists only while an alarm is active on a unit that
    // answers.
    const auto code = static_cast<std::uint8_t>(FindValue("alarm_code")->Read(u.State));
    if (!u.Up() || code == 0)
      continue;
    // The text is the controller's LCD text, so the label takes at most 255 values.
    const auto text = panel::AlarmText(code);
    // A code without a known text still gets a usable label: 42 would become "Alarme 42".
    f.Add("z48_alarm_info", "1 for the active alarm, with its code and the controller's text.", G,
          {{"unit", u.Id},
           {"code", std::to_string(code)},
           {"alarm", text ? Trimmed(*text) : "Alarme " + std::to_string(code)}},
          1);
  }
  for (const auto &u : units) {
    if (!u.Up())
      continue;
    // Each listed mode gets a sample, 1 for the current one and 0 for the others, so a change of
    // mode moves the 1 between lasting series. A mode outside this list leaves all four at 0.
    for (auto mode : {panel::TOperatingMode::omOff, panel::TOperatingMode::omManual,
                      panel::TOperatingMode::omAuto, panel::TOperatingMode::omTest})
      f.Add("z48_operating_mode", "1 for the controller's current operating mode.", G,
            {{"unit", u.Id}, {"mode", std::string(ModeName(mode))}}, u.State.Mode == mode ? 1 : 0);
  }
  for (const auto &u : units) {
    const auto &h = u.Health;
    // These counts describe the polling itself, so they are sent for silent units too. Outcomes
    // still at 0 are included, which gives rate queries a starting point.
    const std::pair<const char *, std::uint64_t> results[] = {
        {"valid", h.Valid}, {"no_reply", h.NoReply}, {"invalid", h.Invalid},
        {"exception", h.Exceptions}};
    for (const auto &[result, count] : results)
      f.Add("z48_modbus_requests_total", "Modbus requests to the unit by outcome.", C,
            {{"unit", u.Id}, {"result", result}}, static_cast<double>(count));
  }
  for (const auto &u : units)
    f.Add("z48_modbus_consecutive_failures", "Polls failed in a row.", G, {{"unit", u.Id}},
          u.Health.ConsecutiveFailures);
  for (const auto &u : units) {
    // Milliseconds become seconds: 85 ms is sent as 0.085.
    f.Add("z48_modbus_response_median_seconds", "Median response time of the last 100 replies.",
          G, {{"unit", u.Id}}, u.Health.MedianResponseMs / 1000.0);
    f.Add("z48_modbus_response_p95_seconds", "95th percentile response time of the last 100 replies.",
          G, {{"unit", u.Id}}, u.Health.P95ResponseMs / 1000.0);
  }
  // Labelled by line and not by unit, because each line has its own recording.
  for (const auto &[line, paused] : daemon.Recordings)
    f.Add("z48_recording_paused", "1 while the line's recording is paused (full disk, locked database).",
          G, {{"line", line}}, paused ? 1 : 0);
  // Out is a member of f, not a local variable, so without std::move the return would copy every
  // family.
  return std::move(f.Out);
}

} // namespace fleet
