// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the connection needs of a client bound to it, so that the connection does not depend on
// the client that is built on top of it.

#include <cstdint>

#include "modbus/transaction.h"

namespace modbus {

class TBoundClient {
public:
  // The address the client's requests go to; a finished transaction goes to the first client
  // bound with its address.
  virtual std::uint8_t ServerAddress() const = 0;
  // Main thread: checks the reply of a finished transaction against its request and raises
  // the client's event.
  virtual void ProcessReply(TModbusTransaction &transaction) = 0;
  // The connection is being destroyed: the client forgets it.
  virtual void ConnectionDestroyed() = 0;

protected:
  ~TBoundClient() = default;
};

} // namespace modbus
