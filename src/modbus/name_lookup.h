// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host name looked up without holding up the one who waits: getaddrinfo cannot be
// interrupted and may wait for a silent DNS server for many seconds, so it runs in a thread of
// its own and the caller waits only until its deadline or its stop.

#include <netdb.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace modbus {

struct TLookupResult {
  addrinfo *List = nullptr; // the caller frees it with freeaddrinfo
  int Error = 0;            // 0, ETIMEDOUT, ECANCELED (stopped) or EHOSTUNREACH
  std::string Text;         // why it failed, for the operator
};

// Looks up `host` for TCP `port`. Gives up at `deadline`, or when `stopFd` (may be -1) becomes
// readable; an abandoned lookup finishes and frees itself in the background.
TLookupResult LookUpHost(const std::string &host, std::uint16_t port,
                         std::chrono::steady_clock::time_point deadline, int stopFd);

} // namespace modbus
