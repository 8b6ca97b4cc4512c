// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loader's line to a serial-to-Ethernet gateway. Name lookup, connect and the Telnet
// negotiation run on a thread of the line's own, so a slow or dead host never holds up the
// owner; what happens comes back through the owner's post function, in order. Writes come
// from the owner and return once the socket has taken the bytes.

#include "common/text.h"
#include "netport/network_port_name.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace netport {

class TNetworkLine {
public:
  using TPost = std::function<void(std::function<void()>)>;

  struct TOpened {
    // One round trip through the gateway, measured while opening: the rate's confirmation on
    // rfc2217://, the TCP connect on raw+tcp://.
    std::chrono::microseconds roundTrip{0};
    // What the operator should know: a rate that cannot be checked, DTR and RTS not confirmed.
    std::vector<z48::TText> warnings;
  };

  struct TEvents {
    std::function<void(const TOpened &)> opened;
    // Lookup, connect or negotiation failed; the line is closed. The reason is the operator's.
    std::function<void(const z48::TText &reason)> openFailed;
    std::function<void(const std::string &chunk)> received;
    std::function<void(const z48::TText &warning)> warning;
    // The open connection was lost (closed or reset by the peer, a gateway that went back on
    // its settings); the line is closed.
    std::function<void(const z48::TText &reason)> lost;
  };

  // Lookup and connect together.
  static constexpr std::chrono::milliseconds ConnectTimeout{3000};

  TNetworkLine(TPost post, TEvents events);
  ~TNetworkLine();
  TNetworkLine(const TNetworkLine &) = delete;
  TNetworkLine &operator=(const TNetworkLine &) = delete;

  // Starts connecting (closing first whatever was open). Returns at once; `opened` or
  // `openFailed` follows.
  void Open(const TNetworkPortName &name);
  // Stops the thread and closes the socket; nothing posted before is delivered after it.
  void Close();
  // Between Open and Close, or until a failure or loss was delivered.
  bool Active() const { return active_; }
  // Once `opened` has been delivered, until the line closes.
  bool IsOpen() const { return open_; }

  // Sends line data (escaped on rfc2217://) and waits up to `timeout` for the socket to take
  // it. Returns false with the operator's reason in `error` when it could not.
  bool Write(std::span<const uint8_t> data, std::chrono::milliseconds timeout, z48::TText *error);

private:
  struct TShared;
  void Run(TNetworkPortName name, uint64_t generation);
  void Post(uint64_t generation, std::function<void(TEvents &)> what, bool ends);
  bool SendLocked(std::span<const uint8_t> bytes, std::chrono::milliseconds timeout,
                  z48::TText *error);

  TPost post_;
  std::shared_ptr<TShared> shared_;
  std::thread thread_;
  int stopFd_ = -1; // eventfd: wakes the thread to stop
  std::mutex sendLock_;
  int socket_ = -1; // under sendLock_ once the thread has it
  bool telnet_ = false;
  bool active_ = false;
  bool open_ = false;
};

} // namespace netport
