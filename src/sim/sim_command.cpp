// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sim_command.h"

#include <sstream>
#include <vector>

namespace sim {

namespace {

// Accepts plain decimal digits only, so a sign, a space or a decimal point is refused. `out` is
// written only on success.
bool Number(const std::string &text, int min, int max, int &out) {
  // The length cap comes before std::stoi, which throws on overflow: seven digits at most give
  // 9999999, which fits an int. Leading zeros count too, so "00000001" is refused.
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int v = std::stoi(text);
  if (v < min || v > max)
    return false;
  out = v;
  return true;
}

// "2027-06-15": a date the controller's register 58 can hold.
bool Date(const std::string &text, SimCommand &c) {
  // The fixed length and dash positions make the substr offsets below valid; "2027-6-15" has nine
  // characters and fails here.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    return false;
  // A later part can fail after an earlier one has been stored in `c`; the parser then returns
  // nullopt and drops `c`.
  return Number(text.substr(0, 4), 2000, 2127, c.year) &&
         Number(text.substr(5, 2), 1, 12, c.month) && Number(text.substr(8, 2), 1, 31, c.day);
}

} // namespace

std::optional<SimCommand> ParseSimCommand(const std::string &line, std::string &error) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  SimCommand c;
  // Extraction with >> never yields an empty word, so words[0][0] exists. A lone "@" leaves an
  // empty number, which Number refuses.
  if (!words.empty() && words[0][0] == '@') {
    if (!Number(words[0].substr(1), 1, 247, c.address)) {
      error = "address must be @1 to @247";
      return std::nullopt;
    }
    // With the prefix gone the verb is at index 0 and the word counts below hold with or without
    // an address; "@2" alone becomes an empty command.
    words.erase(words.begin());
  }
  if (words.empty()) {
    error = "empty command";
    return std::nullopt;
  }
  const std::string &verb = words[0];
  std::string arg = words.size() > 1 ? words[1] : "";
  bool oneArg = words.size() == 2, noArg = words.size() == 1;
  auto onOff = [&](SimCommand::Verb v, const char *on, const char *off) -> bool {
    c.verb = v;
    if (oneArg && (arg == on || arg == off)) {
      c.value = arg == on ? 1 : 0;
      return true;
    }
    error = verb + " takes " + on + " or " + off;
    return false;
  };
  if (verb == "alarm") {
    c.verb = SimCommand::Verb::Alarm;
    if (oneArg && Number(arg, 0, 255, c.value))
      return c;
    error = "alarm takes a code from 0 to 255";
  } else if (verb == "clear" && noArg) {
    c.verb = SimCommand::Verb::Clear;
    return c;
  } else if (verb == "mains") {
    if (onOff(SimCommand::Verb::Mains, "on", "off"))
      return c;
  } else if (verb == "silent") {
    if (onOff(SimCommand::Verb::Silent, "on", "off"))
      return c;
  } else if (verb == "mute") {
    if (onOff(SimCommand::Verb::Mute, "on", "off"))
      return c;
  } else if (verb == "oil" || verb == "temp") {
    c.verb = verb == "oil" ? SimCommand::Verb::Oil : SimCommand::Verb::Temp;
    // Number never yields a negative, so -1 cannot collide with a raw value typed by the user.
    if (oneArg && arg == "auto") {
      c.value = -1;
      return c;
    }
    if (oneArg && Number(arg, 0, 65535, c.value))
      return c;
    error = verb + " takes a raw register value from 0 to 65535, or auto";
  } else if (verb == "battery") {
    c.verb = SimCommand::Verb::Battery;
    if (oneArg && arg == "auto") {
      c.value = -1;
      return c;
    }
    if (oneArg && Number(arg, 0, 65535, c.value))
      return c;
    error = "battery takes a raw register value (tenths of a volt) from 0 to 65535, or auto";
  } else if (verb == "mode") {
    c.verb = SimCommand::Verb::Mode;
    const char *names[] = {"off", "manual", "auto", "test"};
    // The position in `names` is the value stored, so the order must match the mode numbers of
    // SimCommand::value: "auto" gives 2.
    for (int i = 0; i < 4; ++i)
      if (oneArg && arg == names[i]) {
        c.value = i;
        return c;
      }
    error = "mode takes off, manual, auto or test";
  } else if (verb == "hours") {
    c.verb = SimCommand::Verb::Hours;
    // 1193046 h is 4294965600 s, just under 2^32 = 4294967296; one hour more would pass it.
    if (oneArg && Number(arg, 0, 1193046, c.value)) // 2^32 seconds
      return c;
    error = "hours takes the hour meter in whole hours, 0 to 1193046";
  } else if (verb == "maintenance") {
    c.verb = SimCommand::Verb::Maintenance;
    if (words.size() == 3 && Number(arg, 0, 65535, c.value) && Date(words[2], c))
      return c;
    error = "maintenance takes the hour meter reading it is due at (0 to 65535) and a date "
            "YYYY-MM-DD (2000 to 2127)";
  } else if (verb == "quit" && noArg) {
    c.verb = SimCommand::Verb::Quit;
    return c;
  } else {
    // "clear" or "quit" with an extra word also ends here, because their branches require noArg.
    error = "unknown command '" + line + "'";
  }
  return std::nullopt;
}

} // namespace sim
