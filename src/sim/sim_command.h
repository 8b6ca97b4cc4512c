// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// A scenario command read from stdin while the simulator runs, e.g. "mains off" or "@2 alarm 3"
// (the "@N" prefix limits it to the controller at address N; without it, all take it).
struct SimCommand {
  enum class Verb { Alarm, Clear, Mains, Oil, Temp, Battery, Mode, Hours, Maintenance, Silent,
                    Mute, Quit };
  Verb verb = Verb::Quit;
  // alarm code; mains/silent/mute: 1 on, 0 off; oil/temp/battery raw value, -1 = model; mode:
  // 0 off, 1 manual, 2 auto, 3 test; hours: the hour meter in whole hours; maintenance: the hour
  // meter reading at which it falls due (register 47)
  int value = 0;
  int year = 0, month = 0, day = 0; // maintenance: the date (register 58), year 2000 to 2127
  int address = 0;                  // 0: every controller
};

// Parses one line. Returns the command, or nullopt with `error` set to the reason.
std::optional<SimCommand> ParseSimCommand(const std::string &line, std::string &error);

} // namespace sim
