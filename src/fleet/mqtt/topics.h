// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The daemon's topic names: z48/<site>/<unit>/<leaf> for each unit and z48/<site>/availability
// for the daemon itself (its last will). Ids are checked by the configuration to be valid levels.

#include <string>

namespace fleet {

class TTopics {
public:
  explicit TTopics(std::string site) : Site(std::move(site)) {}
  // "z48/<site>/<unit>/<leaf>"; leaf is "state", "availability", "event", "health", "command".
  std::string Unit(const std::string &unit, const char *leaf) const {
    return "z48/" + Site + "/" + unit + "/" + leaf;
  }
  // "z48/<site>/availability": "online" while the daemon is connected; the broker's last will.
  std::string Daemon() const { return "z48/" + Site + "/availability"; }
  // The subscription for every unit's commands.
  std::string AllCommands() const { return "z48/" + Site + "/+/command"; }
  // Returns the unit id of a command topic of this site, or "" when it is not one.
  std::string CommandUnit(const std::string &topic) const;
  // "z48/<site>/line/<line>/<leaf>": a whole line's "command" and "state".
  std::string Line(const std::string &line, const char *leaf) const {
    return "z48/" + Site + "/line/" + line + "/" + leaf;
  }
  std::string AllLineCommands() const { return "z48/" + Site + "/line/+/command"; }
  // Returns the line id of a line command topic of this site, or "".
  std::string CommandLine(const std::string &topic) const;
  const std::string &SiteId() const { return Site; }

private:
  std::string Site;
};

} // namespace fleet
