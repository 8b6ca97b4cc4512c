// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <modbus/modbus.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// libmodbus's client on the simulator's line: the third-party master the tests check against.
class ModbusMaster {
public:
  explicit ModbusMaster(const std::string &path, int address = 1, int timeoutMs = 1000) {
    ctx_ = modbus_new_rtu(path.c_str(), 9600, 'N', 8, 1);
    if (ctx_ == nullptr)
      throw std::runtime_error("modbus_new_rtu failed");
    modbus_set_slave(ctx_, address);
    modbus_set_response_timeout(ctx_, 0, static_cast<uint32_t>(timeoutMs) * 1000);
    if (modbus_connect(ctx_) != 0)
      throw std::runtime_error("cannot open " + path + ": " + modbus_strerror(errno));
  }
  ~ModbusMaster() {
    modbus_close(ctx_);
    modbus_free(ctx_);
  }
  // Each object owns one libmodbus context, and a copy would close and free the same one a second
  // time.
  ModbusMaster(const ModbusMaster &) = delete;
  ModbusMaster &operator=(const ModbusMaster &) = delete;

  modbus_t *Ctx() { return ctx_; }
  void SetAddress(int address) { modbus_set_slave(ctx_, address); }

  // The registers read, or an empty vector with `Error()` holding libmodbus's message.
  std::vector<uint16_t> Read(int start, int count) {
    std::vector<uint16_t> regs(static_cast<size_t>(count));
    int n = modbus_read_registers(ctx_, start, count, regs.data());
    // This comes straight after the library call because Remember reads errno, which a later call
    // could overwrite.
    Remember(n);
    // libmodbus returns the number of registers read, or -1 on failure. Any other result than the
    // full count empties the vector, so callers need just one test, `empty()`.
    if (n != count)
      regs.clear();
    return regs;
  }
  // The register numbered `reg` (1 to 61) of a fresh live block read.
  uint16_t Live(int reg) {
    auto block = Read(1, 61);
    if (block.empty())
      throw std::runtime_error("live block read failed: " + error_);
    return block[static_cast<size_t>(reg - 1)];
  }
  bool Write(int reg, uint16_t value) {
    // A single register write returns 1 on success and -1 on failure.
    return Remember(modbus_write_register(ctx_, reg, value)) == 1;
  }
  bool WriteMany(int start, const std::vector<uint16_t> &values) {
    int n = modbus_write_registers(ctx_, start, static_cast<int>(values.size()), values.data());
    // Success means that every value was written: for 47 values the library must return 47.
    return Remember(n) == static_cast<int>(values.size());
  }
  const std::string &Error() const { return error_; }

private:
  int Remember(int rc) {
    // A successful call clears the text, so Error() tells of the latest read or write and not of
    // an earlier failure.
    error_ = rc < 0 ? modbus_strerror(errno) : "";
    return rc;
  }
  modbus_t *ctx_ = nullptr;
  std::string error_;
};
