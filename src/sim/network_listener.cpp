// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/network_listener.h"

#include "sim/crc16.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <modbus.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {

// Opens a TCP listener through libmodbus and translates between Modbus TCP and RTU frames. The
// constructor parses the address, binds and records the real port; Accept then hands client
// descriptors to the caller, who owns them. On the data side, bytes are appended to MbapStream,
// Take cuts out whole frames, ToRtu prepares a request and FromRtu wraps its answer with the
// request's transaction id.
NetworkListener::NetworkListener(const std::string &where) {
  std::string host = "127.0.0.1";
  std::string port = where;
  if (!where.empty() && where.front() == '[') {
    auto close = where.find("]:");
    if (close == std::string::npos)
      throw std::invalid_argument("expected [IPV6]:PORT");
    host = where.substr(1, close - 1);
    port = where.substr(close + 2);
  } else if (auto colon = where.rfind(':'); colon != std::string::npos) {
    host = where.substr(0, colon);
    port = where.substr(colon + 1);
  }
  // The digit and length checks come first, so std::stoul only sees one to five digits and cannot
  // throw.
  if (host.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos ||
      port.size() > 5 || std::stoul(port) > 65535)
    throw std::invalid_argument("expected [HOST:]PORT with a port from 0 to 65535");
  ctx_ = modbus_new_tcp_pi(host.c_str(), port.c_str());
  if (!ctx_)
    throw std::runtime_error(std::string("cannot set up the TCP server: ") +
                             modbus_strerror(errno));
  fd_ = modbus_tcp_pi_listen(ctx_, 4);
  if (fd_ < 0) {
    // The message is saved before modbus_free can change errno. The context is freed by hand
    // because a destructor does not run when its constructor throws.
    std::string why = modbus_strerror(errno);
    modbus_free(ctx_);
    throw std::runtime_error("cannot listen on " + where + ": " + why);
  }
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  // Asks the system for the bound port, since port 0 leaves the choice to it.
  getsockname(fd_, reinterpret_cast<sockaddr *>(&bound), &len);
  port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port)
                                      : ntohs(reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
  host_ = host;
}

NetworkListener::~NetworkListener() {
  if (fd_ >= 0)
    ::close(fd_);
  if (ctx_) {
    // The descriptor is already closed, so the context is detached from any socket before it is
    // freed.
    modbus_set_socket(ctx_, -1);
    modbus_free(ctx_);
  }
}

std::string NetworkListener::Address() const {
  bool v6 = host_.find(':') != std::string::npos;
  return (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

int NetworkListener::Accept() {
  // A copy, so that libmodbus cannot change fd_ through the pointer.
  int listening = fd_;
  int client = modbus_tcp_pi_accept(ctx_, &listening);
  if (client < 0)
    return -1;
  // libmodbus keeps the accepted socket as its own; ours to poll and close from here on.
  modbus_set_socket(ctx_, -1);
  fcntl(client, F_SETFL, fcntl(client, F_GETFL) | O_NONBLOCK);
  int on = 1;
  // Turns off Nagle's algorithm, so small writes are not held back to be merged.
  setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return client;
}

// The length field counts from the unit id, so a frame has 6 + length bytes: length 6 means 12.
// Bytes beyond the frame stay for the next call. A bad header drops the whole buffer, because the
// next frame's start is then unknown; only `broken` tells this from an incomplete frame.
std::vector<uint8_t> MbapStream::Take(bool &broken) {
  broken = false;
  if (buffer_.size() < 7)
    return {};
  unsigned protocol = (buffer_[2] << 8) | buffer_[3];
  unsigned length = (buffer_[4] << 8) | buffer_[5];
  if (protocol != 0 || length < 2 || length > 254) {
    broken = true;
    buffer_.clear();
    return {};
  }
  if (buffer_.size() < 6 + length)
    return {};
  std::vector<uint8_t> frame(buffer_.begin(), buffer_.begin() + 6 + length);
  buffer_.erase(buffer_.begin(), buffer_.begin() + 6 + length);
  return frame;
}

std::vector<uint8_t> MbapStream::ToRtu(const std::vector<uint8_t> &mbap) {
  std::vector<uint8_t> rtu(mbap.begin() + 6, mbap.end());
  uint16_t crc = Crc16(rtu.data(), rtu.size());
  // RTU sends the CRC low byte first, unlike the big-endian MBAP fields.
  rtu.push_back(static_cast<uint8_t>(crc & 0xFF));
  rtu.push_back(static_cast<uint8_t>(crc >> 8));
  return rtu;
}

std::vector<uint8_t> MbapStream::FromRtu(const std::vector<uint8_t> &request,
                                         const std::vector<uint8_t> &rtu) {
  // `rtu` must hold at least its two CRC bytes, as the subtraction is unsigned; an empty "no
  // reply" must not get here. An 8-byte reply gives length 6 and a 12-byte frame.
  size_t unitAndPdu = rtu.size() - 2;
  // Zero-filled, which leaves the protocol id in bytes 2 and 3 at 0.
  std::vector<uint8_t> out(6 + unitAndPdu);
  out[0] = request[0];
  out[1] = request[1];
  out[4] = static_cast<uint8_t>(unitAndPdu >> 8);
  out[5] = static_cast<uint8_t>(unitAndPdu & 0xFF);
  std::copy(rtu.begin(), rtu.begin() + static_cast<long>(unitAndPdu), out.begin() + 6);
  return out;
}

} // namespace sim
