// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/ha_discovery.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "fleet/unit/unit_values.h"

namespace fleet {

// Builds one config message per entry of ValueDefs(), then four more for the maintenance and test
// sensors, and returns them for the caller to publish. Both loops share the device and
// availability blocks, which is how Home Assistant groups the entities under one device. Nothing
// is sent or remembered here, so the messages can be built again at will. Before the first state
// the device block lacks firmware and serial number, so they need building again once HasState is
// set.
std::vector<TMqttMessage> DiscoveryMessages(const TTopics &topics, const std::string &prefix,
                                            const TUnitSnapshot &unit, const TTextCatalog &texts) {
  const std::string node = "z48_" + topics.SiteId() + "_" + unit.Id;
  // Site farm-1 and unit gen-2 give z48_farm-1_gen-2 for topics and unique ids, and
  // z48_farm_1_gen_2 for entity ids.
  std::string entityNode = node;
  std::replace(entityNode.begin(), entityNode.end(), '-', '_');
  char firmware[16];
  // The version number is split at 100: 105 prints as 1.05, and %02u keeps the zero without which
  // it would read 1.5.
  std::snprintf(firmware, sizeof firmware, "%u.%02u", unit.State.FirmwareVersion / 100u,
                unit.State.FirmwareVersion % 100u);
  nlohmann::ordered_json device;
  device["identifiers"] = {node};
  device["name"] = unit.Name;
  device["manufacturer"] = "QOR";
  device["model"] = "Z48Plus";
  if (unit.HasState) {
    device["sw_version"] = firmware;
    device["serial_number"] = std::to_string(unit.State.SerialNumber);
  }
  nlohmann::ordered_json availability = nlohmann::ordered_json::array();
  for (const auto &topic : {topics.Daemon(), topics.Unit(unit.Id, "availability")})
    availability.push_back({{"topic", topic},
                            {"payload_available", "online"},
                            {"payload_not_available", "offline"}});

  std::vector<TMqttMessage> out;
  for (const auto &def : ValueDefs()) {
    const bool binary = def.Kind == TValueKind::vkBinary;
    const std::string key(def.Key);
    nlohmann::ordered_json c;
    c["name"] = std::string(texts.Lookup("fleet", def.Name));
    c["unique_id"] = node + "_" + key;
    // The entity id Home Assistant gives at first discovery (it replaced object_id), in the
    // form Home Assistant made of the object id ('-' is no entity id character); unique_id
    // stays as it was, so entities users already have keep their ids and history.
    c["default_entity_id"] = std::string(binary ? "binary_sensor." : "sensor.") + entityNode + "_" + key;
    c["state_topic"] = topics.Unit(unit.Id, "state");
    // Picks the member named by the key out of the state document, so a key has to be spelled the
    // same there.
    c["value_template"] = "{{ value_json." + key + " }}";
    if (binary) {
      c["payload_on"] = "ON";
      c["payload_off"] = "OFF";
    }
    // An empty text means the value has no such property; the field is then left out, not sent
    // empty.
    if (!def.Unit.empty())
      c["unit_of_measurement"] = std::string(def.Unit);
    if (!def.DeviceClass.empty())
      c["device_class"] = std::string(def.DeviceClass);
    if (!def.StateClass.empty())
      c["state_class"] = std::string(def.StateClass);
    c["availability"] = availability;
    c["availability_mode"] = "all";
    c["device"] = device;
    out.push_back({prefix + "/" + (binary ? "binary_sensor" : "sensor") + "/" + node + "/" + key +
                       "/config",
                   c.dump()});
  }
  // The next service and the last test, from the retained maintenance document.
  struct TOperationsSensor {
    const char *Key, *Name, *Unit, *DeviceClass;
  };
  const TOperationsSensor operations[] = {
      {"due_hours_left", Z48_NOOP("fleet", "Horas até a manutenção"), "h", ""},
      {"due_days_left", Z48_NOOP("fleet", "Dias até a manutenção"), "d", "duration"},
      {"last_test_result", Z48_NOOP("fleet", "Resultado do último teste"), "", ""},
      {"last_test_time", Z48_NOOP("fleet", "Último teste"), "", "timestamp"},
  };
  for (const auto &def : operations) {
    const std::string key(def.Key);
    nlohmann::ordered_json c;
    c["name"] = std::string(texts.Lookup("fleet", def.Name));
    c["unique_id"] = node + "_" + key;
    c["default_entity_id"] = "sensor." + entityNode + "_" + key;
    c["state_topic"] = topics.Unit(unit.Id, "maintenance");
    c["value_template"] = "{{ value_json." + key + " }}";
    // These are C strings, so the test looks at the first character: an empty string ends at once
    // and adds no field.
    if (*def.Unit)
      c["unit_of_measurement"] = std::string(def.Unit);
    if (*def.DeviceClass)
      c["device_class"] = std::string(def.DeviceClass);
    // A prefix test, since rfind from position 0 can match only at the start. It picks the two
    // countdowns, which are numbers, and passes over the test's result and time.
    if (key.rfind("due_", 0) == 0)
      c["state_class"] = "measurement";
    c["availability"] = availability;
    c["availability_mode"] = "all";
    c["device"] = device;
    out.push_back({prefix + "/sensor/" + node + "/" + key + "/config", c.dump()});
  }
  return out;
}

} // namespace fleet
