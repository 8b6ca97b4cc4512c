// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/socket_device.h"

#include "modbus/name_lookup.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace modbus {

namespace {

using Clock = std::chrono::steady_clock;

// Gives the time left in whole milliseconds, rounded down and never negative, so a past deadline
// makes poll return at once. With 0.7 ms left the result is already 0.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// A dead gateway (powered off, cable pulled) is noticed within idle + count x interval = 25 s
// even while nothing is sent.
void SetKeepalive(int fd) {
  const int on = 1, idle = 10, interval = 5, count = 3;
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
  // A request is one small write; waiting to coalesce it would only add latency.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Waits for a non-blocking connect on `fd`. Returns 0 or the errno of the failure.
int WaitConnected(int fd, Clock::time_point deadline, int stopFd) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
    // The time left is worked out again after each EINTR, so signals cannot stretch the wait past
    // the deadline.
    const int r = poll(fds, stopFd >= 0 ? 2 : 1, MsLeft(deadline));
    if (r < 0 && errno == EINTR)
      continue;
    if (r < 0)
      return errno;
    if (r == 0)
      return ETIMEDOUT;
    // Looked at before the socket, so a stop wins even when the connect finished at the same
    // moment.
    if (stopFd >= 0 && (fds[1].revents & POLLIN))
      return ECANCELED;
    // Readiness only says that the attempt has ended. SO_ERROR tells how: 0 for connected, else
    // the errno of the failure.
    int error = 0;
    socklen_t len = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0)
      return errno;
    return error;
  }
}

} // namespace

TSocketDevice::~TSocketDevice() {
  Close();
}

int TSocketDevice::Connect(const std::string &host, std::uint16_t port, std::uint32_t timeoutMs,
                           int stopFd, std::string &problem) {
  Close();
  // Only an IPv6 literal contains a colon. The brackets keep its colons apart from the port's:
  // "::1" with port 502 becomes "[::1]:502".
  const bool v6 = host.find(':') != std::string::npos;
  {
    std::lock_guard<std::mutex> lock(lossLock_);
    // Lost keeps only the first loss, so one left from an earlier connection would hide a failure
    // of this one.
    lossError_ = 0;
    lossText_.clear();
  }
  peer_ = (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
  // One deadline covers the lookup and all addresses: of 3000 ms, a first address that fails after
  // 1000 leaves about 2000 for the rest.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  TLookupResult lookup = LookUpHost(host, port, deadline, stopFd);
  if (lookup.Error != 0) {
    problem = peer_ + ": " + lookup.Text;
    Lost(lookup.Error, lookup.Text);
    return lookup.Error;
  }
  addrinfo *list = lookup.List;
  int error = EHOSTUNREACH;
  for (addrinfo *a = list; a; a = a->ai_next) {
    const int fd =
        socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    SetKeepalive(fd);
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0)
      error = 0;
    else
      error = errno == EINPROGRESS ? WaitConnected(fd, deadline, stopFd) : errno;
    if (error == 0) {
      // Stored only once connected, so IsOpen stays false during the attempt; a descriptor that
      // failed is closed below instead.
      fd_ = fd;
      break;
    }
    ::close(fd);
    // Other errors move on to the next address; the error of the last one tried is what gets
    // reported.
    if (error == ECANCELED || MsLeft(deadline) == 0)
      break;
  }
  freeaddrinfo(list);
  if (error == 0) {
    problem.clear();
    return 0;
  }
  const std::string what = error == ETIMEDOUT ? std::string("no answer to the connection")
                                              : std::string(std::strerror(error));
  problem = peer_ + ": " + what;
  Lost(error, what);
  return error;
}

void TSocketDevice::Close() {
  // The exchange hands the descriptor to one caller only. A second close could otherwise hit a
  // number the system has already given to another file.
  const int fd = fd_.exchange(-1);
  if (fd >= 0)
    ::close(fd);
}

void TSocketDevice::Lost(int error, const std::string &what) {
  Close();
  std::lock_guard<std::mutex> lock(lossLock_);
  // The first loss stands until the next Connect, so a later error cannot replace the original
  // cause.
  if (lossError_ == 0) {
    lossText_ = peer_ + ": " + what;
    lossError_ = error;
  }
}

std::string TSocketDevice::LostReason() const {
  std::lock_guard<std::mutex> lock(lossLock_);
  return lossText_;
}

TWaitResult TSocketDevice::WaitForChar(std::uint32_t timeoutMs, int stopFd) {
  const int fd = fd_.load();
  const int wait = timeoutMs == InfiniteTimeout ? -1 : static_cast<int>(timeoutMs);
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
  // A closed socket (-1) is ignored by poll: the wait then runs out like a silent line's.
  for (;;) {
    const int r = poll(fds, 2, wait);
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      return TWaitResult::wrTimeout;
    if (stopFd >= 0 && (fds[1].revents & POLLIN))
      return TWaitResult::wrStopped;
    return TWaitResult::wrChar; // data, or a close or reset the read will find
  }
}

bool TSocketDevice::ReadAvailable(std::uint8_t *area, std::size_t space, std::size_t &count) {
  count = 0;
  const int fd = fd_.load();
  // With no space recv would return 0, which below means that the peer has closed.
  if (fd < 0 || space == 0)
    return false;
  const ssize_t n = recv(fd, area, space, MSG_DONTWAIT);
  if (n > 0) {
    count = static_cast<std::size_t>(n);
    return true;
  }
  // A return of 0 is an orderly close and sets no errno, so ECONNRESET is supplied here. EAGAIN
  // and EINTR are no loss: the socket stays open and `count` is 0.
  if (n == 0)
    Lost(ECONNRESET, "connection closed by the peer");
  else if (errno != EAGAIN && errno != EINTR)
    Lost(errno, std::strerror(errno));
  return false;
}

bool TSocketDevice::WriteData(const std::uint8_t *bytes, std::size_t count,
                              std::uint32_t timeoutMs) {
  const int fd = fd_.load();
  if (fd < 0)
    return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t done = 0;
  while (done < count) {
    // MSG_NOSIGNAL turns a write to a closed peer into EPIPE instead of a SIGPIPE that could end
    // the program. A send may take only part: after 5 of 12 bytes the next starts at offset 5.
    const ssize_t n = send(fd, bytes + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN) {
      Lost(errno, std::strerror(errno));
      return false;
    }
    // The send buffer is full: wait for room, at most until the deadline.
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, MsLeft(deadline)) <= 0)
      return false;
  }
  return true;
}

void TSocketDevice::Purge(bool input, bool) {
  if (!input)
    return;
  std::uint8_t junk[512];
  for (;;) {
    const int fd = fd_.load();
    if (fd < 0)
      return;
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0) {
      // Nothing waiting; a close shows as readable with nothing to read.
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 0) <= 0)
        return;
    }
    // 1200 waiting bytes take three reads (512, 512, 176). If the peer has closed, this read finds
    // it and records the loss.
    std::size_t n = 0;
    if (!ReadAvailable(junk, sizeof junk, n))
      return;
  }
}

} // namespace modbus
