// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A keypad command received on z48/<site>/<unit>/command and the checks it must pass before a
// key reaches a controller. Payload: {"key":"rst","time":<Unix seconds>}; the keys go by the
// panel's names (pt, pr, lr, dsl, lg, rst, desce, sobe).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controller/key_codes.h"

namespace fleet {

// How old (or how far ahead) a command's time stamp may be: a command queued in a broker or
// replayed later must not start an engine.
inline constexpr std::int64_t kCommandMaxAgeMs = 5000;

enum class TCommandVerdict {
  cvAccepted,
  cvDisabled,       // allow_commands = false
  cvRetained,       // a retained message is a past command, never a press
  cvMalformed,      // not the JSON object above
  cvStale,          // time stamp older (or newer) than kCommandMaxAgeMs
  cvUnknownKey,
  cvStartStopDenied, // pt/pr need allow_start_stop = true
};

struct TCommandPolicy {
  bool AllowCommands = false;
  bool AllowStartStop = false;
};

struct TCommandCheck {
  TCommandVerdict Verdict = TCommandVerdict::cvMalformed;
  std::string Key;          // as received (when it could be read)
  panel::TKeyCode Code{};   // valid when accepted
  std::string Reason;       // English, for the log and the event
};

// Checks one received command. `nowUnixMs` is the daemon's clock. Raises nothing.
TCommandCheck CheckCommand(std::string_view payload, bool retained, std::int64_t nowUnixMs,
                           const TCommandPolicy &policy);

// Checks a bus scan asked for on z48/<site>/line/<line>/command: {"scan":true,"time":<Unix
// seconds>}, under the same rules as a key (allow_commands, never retained, time within 5 s).
// Accepted or refused; Key stays empty.
TCommandCheck CheckScanCommand(std::string_view payload, bool retained, std::int64_t nowUnixMs,
                               const TCommandPolicy &policy);

// Returns the key code of a key name, or nullopt.
std::optional<panel::TKeyCode> KeyByName(std::string_view name);

} // namespace fleet
