// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the network link tests: a connection and client on a tcp:// or rtu+tcp:// port with
// every event recorded, and a scripted TCP peer on loopback that plays a misbehaving server or
// gateway.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "link_fixture.h"

namespace nettest {

using linktest::Bytes;
using linktest::ReadEvent;
using namespace std::chrono_literals;

struct LostEvent {
  int Error;
  std::string Text;
};

class NetClient {
public:
  NetClient() {
    connection.SetReceiveTimeout(1000);
    connection.OnAfterOpen = [this](modbus::TModbusConnection &) { ++opened; };
    connection.OnDeviceLost = [this](modbus::TModbusConnection &, int error,
                                     const std::string &text) {
      lost.push_back({error, text});
    };
    connection.ExceptionHandler = [this](modbus::TModbusConnection &, const std::exception_ptr &e) {
      errors.push_back(modbus::ExceptionMessage(e));
    };
    client.SetConnection(&connection);
    client.OnHoldingRegistersRead = [this](modbus::TModbusClient &,
                                           const modbus::TTransactionInfo &info, modbus::Word start,
                                           modbus::Word count, const modbus::TRegValues &values) {
      reads.push_back({info, start, count, values});
    };
  }

  void Open(const std::string &port) {
    connection.SetPort(port);
    connection.Open();
  }
  // Pumps the connection's queue until `done` holds; false when 10 s passed without it.
  bool PumpUntil(const std::function<bool()> &done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      connection.ProcessMessages(20ms);
    }
    return true;
  }
  // Reads `count` registers from `start` and returns the event.
  ReadEvent Read(modbus::Word start, modbus::Word count) {
    const std::size_t before = reads.size();
    client.ReadHoldingRegisters(start, count, 0);
    if (!PumpUntil([&] { return reads.size() > before; }))
      return {};
    return reads.back();
  }

  modbus::TModbusConnection connection;
  modbus::TModbusClient client;
  int opened = 0;
  std::vector<LostEvent> lost;
  std::vector<std::string> errors;
  std::vector<ReadEvent> reads;
};

// A TCP server on 127.0.0.1 (a port chosen by the system) that accepts one client and runs
// `script` on it in its own thread.
class ScriptedPeer {
public:
  using Script = std::function<void(ScriptedPeer &peer)>;

  explicit ScriptedPeer(Script script, int backlog = 4) : script_(std::move(script)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(listen_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    listen(listen_, backlog);
    getsockname(listen_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (script_)
      thread_ = std::thread([this] {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 10000) != 1)
          return;
        client_ = accept(listen_, nullptr, nullptr);
        script_(*this);
      });
  }
  ~ScriptedPeer() {
    done_ = true;
    if (thread_.joinable())
      thread_.join();
    if (client_ >= 0)
      close(client_);
    close(listen_);
  }

  int Port() const { return port_; }
  std::string Url(const char *scheme) const {
    return std::string(scheme) + "127.0.0.1:" + std::to_string(port_);
  }
  // The next `n` bytes from the client (fewer when it closes or 5 s pass).
  Bytes Receive(std::size_t n) {
    Bytes out;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (out.size() < n && std::chrono::steady_clock::now() < deadline && !done_) {
      pollfd p{client_, POLLIN, 0};
      if (poll(&p, 1, 50) != 1)
        continue;
      std::uint8_t buf[300];
      const ssize_t r = recv(client_, buf, std::min(sizeof buf, n - out.size()), 0);
      if (r <= 0)
        break;
      out.insert(out.end(), buf, buf + r);
    }
    return out;
  }
  // A whole MBAP request (header, then the rest its length says).
  Bytes ReceiveMbap() {
    Bytes head = Receive(6);
    if (head.size() < 6)
      return head;
    const Bytes rest = Receive(static_cast<std::size_t>((head[4] << 8) | head[5]));
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
  }
  void Send(const Bytes &bytes) {
    [[maybe_unused]] const ssize_t n = send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  void CloseClient() {
    close(client_);
    client_ = -1;
  }
  // Waits until the test ends (so that the client sees no close meanwhile).
  void Hold() {
    while (!done_)
      std::this_thread::sleep_for(10ms);
  }

private:
  Script script_;
  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The MBAP reply to `request` (an MBAP frame) with `pdu`, under transaction id `tid` (-1: the
// request's).
inline Bytes MbapReply(const Bytes &request, const Bytes &pdu, int tid = -1) {
  const std::size_t length = pdu.size() + 1;
  Bytes out = {tid < 0 ? request[0] : static_cast<std::uint8_t>(tid >> 8),
               tid < 0 ? request[1] : static_cast<std::uint8_t>(tid & 0xFF),
               0,
               0,
               static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length & 0xFF),
               request[6]};
  out.insert(out.end(), pdu.begin(), pdu.end());
  return out;
}

} // namespace nettest
