// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

typedef struct _modbus modbus_t;
typedef struct _modbus_mapping_t modbus_mapping_t;

namespace sim {

// libmodbus as the server: it interprets a request against a register mapping and encodes the
// reply (or exception), CRC included. Its writes go into a pipe instead of the line, so that the
// reply bytes come back to us and the line faults can be applied to them on the way out.
class ModbusResponder {
public:
  // Throws std::runtime_error when libmodbus or the pipe cannot be set up.
  ModbusResponder();
  ~ModbusResponder();
  ModbusResponder(const ModbusResponder &) = delete;
  ModbusResponder &operator=(const ModbusResponder &) = delete;

  // The reply libmodbus gives to `request` (address .. CRC) with `mapping`; empty when it gives
  // none (a broadcast).
  std::vector<uint8_t> Reply(const std::vector<uint8_t> &request, modbus_mapping_t *mapping);
  // The exception reply with `code` to `request`.
  std::vector<uint8_t> Exception(const std::vector<uint8_t> &request, uint8_t code);

private:
  std::vector<uint8_t> Collect();

  modbus_t *ctx_ = nullptr;
  int pipe_[2] = {-1, -1};
};

} // namespace sim
