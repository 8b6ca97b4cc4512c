// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _modbus modbus_t;

namespace sim {

// The listening socket of `z48sim --tcp` / `--rtu-tcp`, set up and accepted on by libmodbus's
// TCP server. Binds to 127.0.0.1 unless a host is given: a simulator is not meant to be reached
// from the site's network by accident.
class NetworkListener {
public:
  // `where` is [HOST:]PORT (IPv6 as [::1]:PORT); port 0 picks a free one. Throws
  // std::invalid_argument for a malformed `where`, std::runtime_error when it cannot listen.
  explicit NetworkListener(const std::string &where);
  ~NetworkListener();
  NetworkListener(const NetworkListener &) = delete;
  NetworkListener &operator=(const NetworkListener &) = delete;

  int Fd() const { return fd_; }
  // "HOST:PORT" as bound (the port chosen when 0 was asked).
  std::string Address() const;
  // Accepts the waiting client and returns its descriptor (non-blocking), -1 on failure.
  int Accept();

private:
  modbus_t *ctx_ = nullptr;
  int fd_ = -1;
  std::string host_;
  uint16_t port_ = 0;
};

// Modbus TCP frames of a byte stream, turned to and from the RTU form the controllers answer.
class MbapStream {
public:
  void Append(const uint8_t *data, size_t size) {
    buffer_.insert(buffer_.end(), data, data + size);
  }
  // The next whole MBAP frame, if one is in (empty otherwise). Sets `broken` for a header no
  // Modbus TCP frame has (protocol not 0, a length under 2 or over 254).
  std::vector<uint8_t> Take(bool &broken);
  void Clear() { buffer_.clear(); }

  // Unit id, PDU and a CRC appended.
  static std::vector<uint8_t> ToRtu(const std::vector<uint8_t> &mbap);
  // The MBAP frame answering `request` with the RTU reply `rtu` (its CRC left out).
  static std::vector<uint8_t> FromRtu(const std::vector<uint8_t> &request,
                                      const std::vector<uint8_t> &rtu);

private:
  std::vector<uint8_t> buffer_;
};

} // namespace sim
