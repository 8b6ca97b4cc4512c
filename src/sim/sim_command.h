// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// A scenario command read from stdin while the simulator runs, e.g. "mains off" or "@2 alarm 3"
// (the "@N" prefix limits it to the controller at address N; without it, all take it).
struct SimCommand {
  enum class Verb { Alarm, Clear, Mains, Oil, Temp, Silent, Mute, Quit };
  Verb verb = Verb::Quit;
  int value = 0;   // alarm code; mains/silent/mute: 1 on, 0 off; oil/temp raw value, -1 = model
  int address = 0; // 0: every controller
};

// Parses one line. Returns the command, or nullopt with `error` set to the reason.
std::optional<SimCommand> ParseSimCommand(const std::string &line, std::string &error);

} // namespace sim
