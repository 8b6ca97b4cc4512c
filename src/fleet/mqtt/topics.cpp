// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/topics.h"

namespace fleet {

// Cuts the unit id out of a command topic by its fixed head and tail: for site "a",
// "z48/a/g1/command" gives "g1".
std::string TTopics::CommandUnit(const std::string &topic) const {
  const std::string head = "z48/" + Site + "/";
  const std::string tail = "/command";
  // The length test comes first: it refuses an empty unit level and keeps the tail's offset from
  // wrapping below zero.
  if (topic.size() <= head.size() + tail.size() || topic.compare(0, head.size(), head) != 0 ||
      topic.compare(topic.size() - tail.size(), tail.size(), tail) != 0)
    return "";
  std::string unit = topic.substr(head.size(), topic.size() - head.size() - tail.size());
  return unit.find('/') == std::string::npos ? unit : "";
}

} // namespace fleet
