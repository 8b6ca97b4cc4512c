// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Home Assistant MQTT discovery: one retained config message per value of a unit (sensors and
// binary sensors), each with the device block and the two availability topics (the daemon's
// and the unit's; both must say "online"). The entities' names are in the catalog's language;
// topics, ids and templates are the same in every language.

#include <string>
#include <vector>

#include "fleet/mqtt/topics.h"
#include "fleet/text/text_catalog.h"
#include "fleet/unit/unit_snapshot.h"

namespace fleet {

struct TMqttMessage {
  std::string Topic;
  std::string Payload;
};

// The config messages of `unit` under `prefix` ("homeassistant"): topic
// <prefix>/<sensor|binary_sensor>/z48_<site>_<unit>/<value key>/config.
std::vector<TMqttMessage> DiscoveryMessages(const TTopics &topics, const std::string &prefix,
                                            const TUnitSnapshot &unit,
                                            const TTextCatalog &texts = TTextCatalog());

} // namespace fleet
