// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/remote_command.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace fleet {

// The match is exact and case-sensitive, so "pt" is found and "PT" gives nullopt.
std::optional<panel::TKeyCode> KeyByName(std::string_view name) {
  using panel::TKeyCode;
  static constexpr std::pair<std::string_view, TKeyCode> kKeys[] = {
      {"pt", TKeyCode::kcParada}, {"pr", TKeyCode::kcPartida}, {"lr", TKeyCode::kcGrupo},
      {"dsl", TKeyCode::kcRede},  {"lg", TKeyCode::kcConfig},  {"rst", TKeyCode::kcRearme},
      {"desce", TKeyCode::kcDesce}, {"sobe", TKeyCode::kcSobe},
  };
  for (const auto &[n, code] : kKeys)
    if (n == name)
      return code;
  return std::nullopt;
}

// The checks run in a fixed order and the first that fails gives the verdict, so permission and
// the retained flag are settled before the payload is parsed. Key stays empty until the payload
// has the right shape, and Code is set only on acceptance.
TCommandCheck CheckCommand(std::string_view payload, bool retained, std::int64_t nowUnixMs,
                           const TCommandPolicy &policy) {
  TCommandCheck out;
  // Fills the shared result and returns a copy of it, so a Key read earlier goes out with a later
  // refusal too.
  const auto verdict = [&](TCommandVerdict v, std::string reason) {
    out.Verdict = v;
    out.Reason = std::move(reason);
    return out;
  };
  if (!policy.AllowCommands)
    return verdict(TCommandVerdict::cvDisabled, "commands are not allowed (allow_commands)");
  if (retained)
    return verdict(TCommandVerdict::cvRetained, "retained command ignored");
  // With exceptions off, text that is not JSON yields a discarded value, which is not an object
  // and so ends as malformed below. The type tests must come before the get calls, which throw on
  // a wrong type.
  const auto doc = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc.contains("key") || !doc["key"].is_string() ||
      !doc.contains("time") || !doc["time"].is_number())
    return verdict(TCommandVerdict::cvMalformed,
                   "malformed command (expected {\"key\":NAME,\"time\":UNIX_SECONDS})");
  out.Key = doc["key"].get<std::string>();
  // Read as a double, so fractions of a second count.
  const double seconds = doc["time"].get<double>();
  // The limit holds both ways and includes its end. With the clock at 1700000004500 ms, a stamp of
  // 1700000000 is 4500 ms off and passes; 1699999999 is 5500 ms off and is stale. The finiteness
  // test comes first because a NaN compares false with everything and would slip past the limit.
  if (!std::isfinite(seconds) ||
      std::fabs(seconds * 1000.0 - static_cast<double>(nowUnixMs)) > kCommandMaxAgeMs)
    return verdict(TCommandVerdict::cvStale, "stale command ignored (time stamp more than 5 s off)");
  const auto code = KeyByName(out.Key);
  if (!code)
    return verdict(TCommandVerdict::cvUnknownKey, "unknown key \"" + out.Key + "\"");
  // Only pt and pr need this second permission; the other keys pass with AllowCommands alone.
  if ((*code == panel::TKeyCode::kcParada || *code == panel::TKeyCode::kcPartida) &&
      !policy.AllowStartStop)
    return verdict(TCommandVerdict::cvStartStopDenied,
                   "start and stop keys are not allowed (allow_start_stop)");
  out.Code = *code;
  return verdict(TCommandVerdict::cvAccepted, "key " + out.Key + " sent");
}

// Follows the order of CheckCommand but ends after the time check: there is no key to look up, and
// AllowStartStop plays no part.
TCommandCheck CheckScanCommand(std::string_view payload, bool retained, std::int64_t nowUnixMs,
                               const TCommandPolicy &policy) {
  TCommandCheck out;
  const auto verdict = [&](TCommandVerdict v, std::string reason) {
    out.Verdict = v;
    out.Reason = std::move(reason);
    return out;
  };
  if (!policy.AllowCommands)
    return verdict(TCommandVerdict::cvDisabled, "commands are not allowed (allow_commands)");
  if (retained)
    return verdict(TCommandVerdict::cvRetained, "retained command ignored");
  const auto doc = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  // The value must be true itself: {"scan":false} is refused as malformed, as is a scan given as a
  // number or a string.
  if (!doc.is_object() || !doc.contains("scan") || !doc["scan"].is_boolean() ||
      !doc["scan"].get<bool>() || !doc.contains("time") || !doc["time"].is_number())
    return verdict(TCommandVerdict::cvMalformed,
                   "malformed command (expected {\"scan\":true,\"time\":UNIX_SECONDS})");
  const double seconds = doc["time"].get<double>();
  if (!std::isfinite(seconds) ||
      std::fabs(seconds * 1000.0 - static_cast<double>(nowUnixMs)) > kCommandMaxAgeMs)
    return verdict(TCommandVerdict::cvStale, "stale command ignored (time stamp more than 5 s off)");
  return verdict(TCommandVerdict::cvAccepted, "scan started");
}

} // namespace fleet
