// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/generator_model.h"
#include "sim/live_block.h"
#include "sim/modbus_responder.h"
#include "sim/own_functions.h"
#include "sim/parameter_block.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// One controller on the line: its generator set, its parameters and the register mapping that
// libmodbus serves from. Several of them share a line, each at its own address.
class Controller {
public:
  // Throws std::runtime_error when the mapping cannot be allocated.
  Controller(uint8_t address, uint64_t seed);

  uint8_t Address() const { return address_; }
  GeneratorModel &Model() { return model_; }
  ParameterBlock &Params() { return params_; }
  const ControllerIdentity &Identity() const { return identity_; }
  // A second unit set to the same address by mistake is another controller all the same.
  void SetSerialNumber(uint16_t serial) { identity_.serialNumber = serial; }
  // The next service as the controller keeps it (registers 47 and 58); `year` is 2000 to 2127.
  void SetMaintenance(uint16_t hours, int year, int month, int day);
  void Advance(double seconds) { model_.Advance(seconds, params_); }
  // Nonzero: every write of the parameters is answered with this exception code and changes
  // nothing (a controller that refuses its configuration).
  void SetWriteException(uint8_t code) { writeException_ = code; }

  struct Outcome {
    std::vector<uint8_t> reply; // empty: nothing to send
    bool paramsChanged = false;
  };
  // Serves a request with a good CRC addressed to this controller or broadcast (address 0;
  // then writes take effect and nothing is answered).
  Outcome Handle(const std::vector<uint8_t> &request, ModbusResponder &responder);

private:
  struct MappingFree {
    void operator()(modbus_mapping_t *m) const;
  };

  uint8_t address_;
  GeneratorModel model_;
  ParameterBlock params_;
  ControllerIdentity identity_;
  uint8_t writeException_ = 0;
  DiagnosticCounters counters_;
  // Registers 0 to 30008: one table holds the three mapped areas; requests outside them are
  // refused before libmodbus sees them. Coils 0-31, discrete inputs 0-15 and input registers
  // 0-61 beside them.
  std::unique_ptr<modbus_mapping_t, MappingFree> mapping_;
};

} // namespace sim
