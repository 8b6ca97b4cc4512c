// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/gateway/gateway_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "fleet/config/cidr_range.h"

namespace fleet {

// Serves Modbus TCP clients from one thread that owns their sockets and buffers; responses come
// back to it through TShared. Loop cuts a client's received bytes into requests and posts each to
// the owner with a responder that carries the client's id. The responder pushes a finished frame
// to Outbox and writes the eventfd Wake, which ends the poll; Loop then moves the frame to that
// client's Out and sends it as the socket allows. Lock guards Outbox and Stopping. Wake is created
// before the thread starts and closed after it has been joined.
struct TGatewayServer::TShared {
  std::mutex Lock;
  std::vector<std::pair<std::uint64_t, TBytes>> Outbox;
  bool Stopping = false;
  int Wake = -1; // eventfd

  void Push(std::uint64_t client, const TBytes &frame) {
    {
      std::lock_guard lock(Lock);
      if (Stopping)
        return;
      Outbox.emplace_back(client, frame);
    }
    const std::uint64_t one = 1;
    (void)!write(Wake, &one, sizeof one);
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// Used by the loop thread only, so it needs no lock. In holds received bytes that do not yet make
// a whole request, Out the response bytes the socket has not yet taken.
struct TClient {
  int Fd = -1;
  std::string Peer;
  TBytes In;
  TBytes Out;
  Clock::time_point LastActivity;
};

std::string PeerText(const sockaddr_storage &a) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in &>(a).sin_addr, text, sizeof text);
  else if (a.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 &>(a).sin6_addr, text, sizeof text);
  return text;
}

// Cuts at the last colon, because an IPv6 host has colons of its own: "[::1]:1502" gives host
// "::1", its brackets removed for getaddrinfo, and port "1502".
void SplitListen(const std::string &listen, std::string &host, std::string &port) {
  const auto colon = listen.rfind(':');
  host = listen.substr(0, colon);
  port = listen.substr(colon + 1);
  if (host.size() > 2 && host.front() == '[')
    host = host.substr(1, host.size() - 2);
}

} // namespace

TGatewayServer::TGatewayServer(const TGatewayConfig &config, TPost post, TOnRequest onRequest,
                               TLog log)
    : Config(config), Post(std::move(post)), OnRequest(std::move(onRequest)),
      Log(std::move(log)), Shared(std::make_shared<TShared>()) {
  std::string host, port;
  SplitListen(Config.Listen, host, port);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo *found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
    throw std::runtime_error("gateway: cannot resolve " + Config.Listen);
  // Only the first address found is tried. Non-blocking, so that accept4 cannot hold up the loop
  // if a pending connection vanishes after poll.
  Listener = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const int on = 1;
  setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const bool bound = Listener >= 0 && bind(Listener, found->ai_addr, found->ai_addrlen) == 0 &&
                     listen(Listener, 8) == 0;
  freeaddrinfo(found);
  if (!bound) {
    const std::string why = std::strerror(errno);
    if (Listener >= 0)
      close(Listener);
    throw std::runtime_error("gateway: cannot listen on " + Config.Listen + ": " + why);
  }
  // Asks the socket for its port instead of using the configured one: with port 0 in Listen the
  // kernel picks a free port, and Port() reports that one.
  sockaddr_storage local{};
  socklen_t len = sizeof local;
  getsockname(Listener, reinterpret_cast<sockaddr *>(&local), &len);
  BoundPort = ntohs(local.ss_family == AF_INET6
                        ? reinterpret_cast<sockaddr_in6 &>(local).sin6_port
                        : reinterpret_cast<sockaddr_in &>(local).sin_port);
  Shared->Wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, since Loop uses the listener and Wake from its first pass.
  Thread = std::thread([this] { Loop(); });
}

TGatewayServer::~TGatewayServer() {
  {
    std::lock_guard lock(Shared->Lock);
    Shared->Stopping = true;
  }
  // Ends a poll in progress, so the join need not wait for its timeout. The descriptors are closed
  // only after the join, because the loop polls them until it ends.
  const std::uint64_t one = 1;
  (void)!write(Shared->Wake, &one, sizeof one);
  Thread.join();
  close(Listener);
  close(Shared->Wake);
}

void TGatewayServer::Loop() {
  std::vector<TCidrRange> allowed;
  for (const auto &c : Config.AllowedClients)
    if (auto r = TCidrRange::Parse(c))
      allowed.push_back(*r);
  std::map<std::uint64_t, TClient> clients;
  // Ids only count up and are not reused, unlike descriptors, so a late response cannot reach a
  // newer client that got the same descriptor.
  std::uint64_t nextId = 1;
  const auto idle = std::chrono::seconds(Config.IdleTimeoutS);
  const auto drop = [&](std::map<std::uint64_t, TClient>::iterator it, const std::string &why) {
    Log("gateway: client " + it->second.Peer + " " + why);
    close(it->second.Fd);
    return clients.erase(it);
  };

  for (;;) {
    {
      std::lock_guard lock(Shared->Lock);
      if (Shared->Stopping)
        break;
      // Frames whose client has gone are discarded here. This runs before the poll set is built,
      // so a client with a new frame is polled for POLLOUT in the same pass.
      for (auto &[id, frame] : Shared->Outbox) {
        auto it = clients.find(id);
        if (it != clients.end())
          it->second.Out.insert(it->second.Out.end(), frame.begin(), frame.end());
      }
      Shared->Outbox.clear();
    }
    std::vector<pollfd> fds{{Shared->Wake, POLLIN, 0}, {Listener, POLLIN, 0}};
    std::vector<std::uint64_t> ids;
    for (auto &[id, c] : clients) {
      // POLLOUT is asked for only while there is something to send; an idle socket is nearly
      // always writable and would make poll return at once.
      fds.push_back({c.Fd, static_cast<short>(POLLIN | (c.Out.empty() ? 0 : POLLOUT)), 0});
      ids.push_back(id);
    }
    // The one-second limit lets the idle check below run even when no descriptor has an event.
    poll(fds.data(), fds.size(), 1000);
    if (fds[0].revents & POLLIN) {
      // Resets the eventfd counter, which would otherwise keep poll returning at once. Several
      // pushes may share one wake-up, as the next pass takes the whole Outbox.
      std::uint64_t n;
      (void)!read(Shared->Wake, &n, sizeof n);
    }
    const auto now = Clock::now();
    if (fds[1].revents & POLLIN) {
      sockaddr_storage peer{};
      socklen_t len = sizeof peer;
      const int fd = accept4(Listener, reinterpret_cast<sockaddr *>(&peer), &len,
                             SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0) {
        const std::string text = PeerText(peer);
        bool ok = allowed.empty();
        for (const auto &r : allowed)
          ok = ok || r.Contains(text);
        if (!ok) {
          Log("gateway: refused " + text + " (not in allowed_clients)");
          close(fd);
        } else if (clients.size() >= static_cast<std::size_t>(Config.MaxClients)) {
          Log("gateway: refused " + text + " (" + std::to_string(Config.MaxClients) +
              " clients already)");
          close(fd);
        } else {
          clients[nextId++] = TClient{fd, text, {}, {}, now};
        }
      }
    }
    // ids[i] belongs to fds[2 + i], after Wake and the listener. A client accepted in this pass is
    // in neither list and is first polled in the next one.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto it = clients.find(ids[i]);
      if (it == clients.end())
        continue;
      TClient &c = it->second;
      const short ev = fds[2 + i].revents;
      if (ev & POLLOUT && !c.Out.empty()) {
        // May take only part of Out; the rest stays at the front and goes out on a later POLLOUT.
        const ssize_t n = send(c.Fd, c.Out.data(), c.Out.size(), MSG_NOSIGNAL);
        if (n > 0)
          c.Out.erase(c.Out.begin(), c.Out.begin() + n);
      }
      if (ev & (POLLIN | POLLHUP | POLLERR)) {
        std::uint8_t buf[512];
        const ssize_t n = recv(c.Fd, buf, sizeof buf, 0);
        if (n <= 0) {
          drop(it, "disconnected");
          continue;
        }
        // Only received bytes count as activity; sending a response does not extend the idle time.
        c.LastActivity = now;
        c.In.insert(c.In.end(), buf, buf + n);
        TMbapRequest req;
        TTakeResult r;
        // One read may hold several requests or just a piece of one. Whole ones are posted in
        // order and an unfinished tail stays in c.In for the next read.
        while ((r = TakeMbapRequest(c.In, req)) == TTakeResult::trTaken) {
          const std::uint64_t id = ids[i];
          // The weak pointer lets a responder outlive the server: once TShared is gone, lock()
          // yields null and the frame is dropped.
          TRespond respond = [weak = std::weak_ptr<TShared>(Shared), id](const TBytes &frame) {
            if (auto shared = weak.lock())
              shared->Push(id, frame);
          };
          Post([this, req, respond] { OnRequest(req, respond); });
        }
        if (r == TTakeResult::trBad) {
          drop(it, "dropped (not Modbus TCP framing)");
          continue;
        }
      }
      if (now - c.LastActivity > idle)
        drop(it, "dropped after " + std::to_string(Config.IdleTimeoutS) + " s idle");
    }
  }
  for (auto &[id, c] : clients)
    close(c.Fd);
}

} // namespace fleet
