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
  // A line's own topics: "z48/<site>/line/<line>/<leaf>" ("command", "scan").
  std::string Line(const std::string &line, const char *leaf) const {
    return "z48/" + Site + "/line/" + line + "/" + leaf;
  }
  std::string AllLineCommands() const { return "z48/" + Site + "/line/+/command"; }
  // Returns the line id of a line command topic of this site, or "".
  std::string CommandLine(const std::string &topic) const {
    const std::string head = "z48/" + Site + "/line/";
    const std::string tail = "/command";
    if (topic.size() <= head.size() + tail.size() || topic.compare(0, head.size(), head) != 0 ||
        topic.compare(topic.size() - tail.size(), tail.size(), tail) != 0)
      return {};
    const std::string id = topic.substr(head.size(), topic.size() - head.size() - tail.size());
    return id.find('/') == std::string::npos ? id : std::string();
  }
  const std::string &SiteId() const { return Site; }

private:
  std::string Site;
};

} // namespace fleet
