// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/line_command.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "fleet/mqtt/remote_command.h"

namespace fleet {

// Decides whether a line command may be carried out, testing policy, retain flag, JSON shape, age
// and, for a release, the minutes, in that order. The first test that fails returns through refuse
// with its reason, and Accepted turns true only after the last. Release may already be set when
// the minutes are refused, so a caller must look at Accepted first.
TLineCommandCheck CheckLineCommand(std::string_view payload, bool retained, std::int64_t nowUnixMs,
                                   const TLinePolicy &policy) {
  TLineCommandCheck out;
  const auto refuse = [&](std::string reason) {
    out.Accepted = false;
    out.Reason = std::move(reason);
    return out;
  };
  if (!policy.AllowCommands || !policy.AllowMaintenance)
    return refuse("line commands are not allowed (allow_commands and allow_maintenance)");
  if (retained)
    return refuse("retained command ignored");
  const auto doc = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc.contains("release") || !doc["release"].is_boolean() ||
      !doc.contains("time") || !doc["time"].is_number())
    return refuse("malformed command (expected {\"release\":true|false,\"minutes\":N,"
                  "\"time\":UNIX_SECONDS})");
  // The age counts both ways: with the clock at 1000000 ms, a time of 1003 is 3000 ms ahead and
  // passes, while 1006 is 6000 ms ahead and is refused.
  const double seconds = doc["time"].get<double>();
  if (!std::isfinite(seconds) ||
      std::fabs(seconds * 1000.0 - static_cast<double>(nowUnixMs)) > kCommandMaxAgeMs)
    return refuse("stale command ignored (time stamp more than 5 s off)");
  out.Release = doc["release"].get<bool>();
  if (out.Release) {
    const auto &m = doc.contains("minutes") ? doc["minutes"] : nlohmann::json();
    // The integer test also turns away the null used for absent minutes, and 30.0 or a quoted
    // "30". Comparing in 64 bits keeps a huge number from being cut down to an int that happens to
    // fit.
    if (!m.is_number_integer() || m.get<std::int64_t>() < kReleaseMinMinutes ||
        m.get<std::int64_t>() > kReleaseMaxMinutes)
      return refuse("minutes must be a whole number from 1 to 120");
    out.Minutes = static_cast<int>(m.get<std::int64_t>());
    out.Reason = "release for " + std::to_string(out.Minutes) + " min";
  } else {
    out.Reason = "take back";
  }
  out.Accepted = true;
  return out;
}

} // namespace fleet
