// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decoded live values that leave the daemon, once: the MQTT state document, the Home
// Assistant discovery and the Prometheus exposition all read this table, so a value has one
// key, one scale and one unit everywhere.

#include <span>
#include <string_view>
#include <vector>

#include "controller/controller_state.h"

namespace fleet {

enum class TValueKind { vkSensor, vkBinary };

struct TValueDef {
  std::string_view Key;         // state document key, unit in the name ("oil_pressure_bar")
  std::string_view Name;        // display name: Portuguese, translated in context "fleet"
  std::string_view Unit;        // unit of measurement ("" for none)
  std::string_view DeviceClass; // Home Assistant device class ("" for none)
  std::string_view StateClass;  // "measurement", "total_increasing" or ""
  TValueKind Kind = TValueKind::vkSensor;
  double (*Read)(const panel::TControllerState &) = nullptr;
};

// Every published value, in a fixed order.
std::span<const TValueDef> ValueDefs();

// Returns the definition with `key`, or nullptr.
const TValueDef *FindValue(std::string_view key);

// Returns "off", "manual", "auto", "test" or "none" (no answer).
std::string_view ModeName(panel::TOperatingMode mode);

} // namespace fleet
