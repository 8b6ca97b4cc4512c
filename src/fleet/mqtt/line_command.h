// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A maintenance command for a whole line, received on z48/<site>/line/<line>/command:
// {"release":true,"minutes":N,"time":<Unix seconds>} lends the line out for N minutes (1..120),
// {"release":false,"time":...} asks for it back. Checked like a keypad command (not retained,
// a fresh time stamp) and allowed only with allow_commands and allow_maintenance.

#include <cstdint>
#include <string>
#include <string_view>

namespace fleet {

inline constexpr int kReleaseMinMinutes = 1;
inline constexpr int kReleaseMaxMinutes = 120;

struct TLinePolicy {
  bool AllowCommands = false;
  bool AllowMaintenance = false;
};

struct TLineCommandCheck {
  bool Accepted = false;
  bool Release = false; // lend out (true) or take back (false)
  int Minutes = 0;      // when lending
  std::string Reason;   // English, for the log: why refused, or what was accepted
};

TLineCommandCheck CheckLineCommand(std::string_view payload, bool retained, std::int64_t nowUnixMs,
                                   const TLinePolicy &policy);

} // namespace fleet
