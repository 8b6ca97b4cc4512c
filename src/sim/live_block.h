// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/generator_model.h"

#include <array>
#include <cstdint>

namespace sim {

// What a controller says about itself in registers 1 to 3, 47 and 58.
struct ControllerIdentity {
  uint16_t identNumber = 4821;    // shown by the panel as 64821
  uint16_t firmwareVersion = 215; // 2.15
  uint16_t serialNumber = 12340;
  uint16_t maintenanceHours = 1500; // hour-meter reading at which maintenance falls due
  uint8_t maintYear = 27, maintMonth = 6, maintDay = 15;
};

// Holding registers 1 to 61; element 0 is register 1.
using LiveRegisters = std::array<uint16_t, 61>;

// Packs a maintenance date into register 58: year in bits 15-9, month 8-5, day 4-0.
uint16_t PackMaintenanceDate(uint8_t year, uint8_t month, uint8_t day);

// Reads the model as the controller's measuring circuits would, noise included, and lays the
// values out as the live block.
LiveRegisters EncodeLiveBlock(const GeneratorModel &model, const ControllerIdentity &id);

} // namespace sim
