// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/modbus_responder.h"

#include <fcntl.h>
#include <modbus/modbus.h>
#include <unistd.h>

#include <stdexcept>

namespace sim {

// Has libmodbus encode replies into a pipe and reads them back as bytes. The pipe's write end
// serves as the context's socket, so Reply and Exception trigger a write and then let Collect
// drain the read end. Each call empties the pipe, which keeps one reply from running into the
// next.
ModbusResponder::ModbusResponder() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot create the reply pipe");
  // The device name is never opened: the context only encodes, into the pipe.
  ctx_ = modbus_new_rtu("/dev/null", 9600, 'N', 8, 1);
  if (ctx_ == nullptr)
    throw std::runtime_error("cannot create the libmodbus context");
  modbus_set_socket(ctx_, pipe_[1]);
}

ModbusResponder::~ModbusResponder() {
  if (ctx_ != nullptr)
    modbus_free(ctx_); // not modbus_close: that would restore termios on the pipe
  for (int fd : pipe_)
    if (fd >= 0)
      ::close(fd);
}

// The pipe is non-blocking, so once it is empty read fails instead of waiting. When libmodbus
// wrote nothing, the result is an empty vector.
std::vector<uint8_t> ModbusResponder::Collect() {
  std::vector<uint8_t> out;
  uint8_t buf[MODBUS_RTU_MAX_ADU_LENGTH];
  ssize_t n;
  while ((n = ::read(pipe_[0], buf, sizeof buf)) > 0)
    out.insert(out.end(), buf, buf + n);
  return out;
}

std::vector<uint8_t> ModbusResponder::Reply(const std::vector<uint8_t> &request,
                                            modbus_mapping_t *mapping) {
  // The address comes from the request, so one context can answer for different addresses. The
  // request must not be empty.
  modbus_set_slave(ctx_, request[0]);
  modbus_reply(ctx_, request.data(), static_cast<int>(request.size()), mapping);
  return Collect();
}

std::vector<uint8_t> ModbusResponder::Exception(const std::vector<uint8_t> &request, uint8_t code) {
  modbus_set_slave(ctx_, request[0]);
  modbus_reply_exception(ctx_, request.data(), code);
  return Collect();
}

} // namespace sim
