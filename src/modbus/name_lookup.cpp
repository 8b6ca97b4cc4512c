// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/name_lookup.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace modbus {

namespace {

// Shared by the waiter and the lookup thread; the last one to let go closes the pipe and frees
// a result nobody took.
struct TLookup {
  TLookup() {
    // Non-blocking ends mean the lookup thread's write cannot stall; after a failure both ends are
    // -1, which LookUpHost tests before starting a thread.
    if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
      pipe[0] = pipe[1] = -1;
  }
  ~TLookup() {
    if (list)
      freeaddrinfo(list);
    for (int fd : pipe)
      if (fd >= 0)
        close(fd);
  }
  std::mutex lock;
  int pipe[2];
  bool done = false;
  int status = 0;
  addrinfo *list = nullptr;
};

} // namespace

TLookupResult LookUpHost(const std::string &host, std::uint16_t port,
                         std::chrono::steady_clock::time_point deadline, int stopFd) {
  TLookupResult result;
  auto lookup = std::make_shared<TLookup>();
  if (lookup->pipe[0] < 0) {
    result.Error = errno;
    result.Text = "cannot look the name up";
    return result;
  }
  try {
    // Everything is captured by value because the detached thread may outlive this call and the
    // caller's `host`; its share of `lookup` keeps the pipe open for the late write.
    std::thread([lookup, host, port] {
      addrinfo hints{};
      hints.ai_family = AF_UNSPEC;
      hints.ai_socktype = SOCK_STREAM;
      hints.ai_flags = AI_ADDRCONFIG;
      addrinfo *list = nullptr;
      // Runs before the lock is taken, otherwise a caller at its deadline would block on the mutex
      // until the resolver answered.
      const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list);
      std::lock_guard<std::mutex> guard(lookup->lock);
      lookup->status = status;
      lookup->list = list;
      lookup->done = true;
      const char one = 1;
      [[maybe_unused]] const ssize_t n = write(lookup->pipe[1], &one, 1);
    }).detach();
  } catch (const std::system_error &e) {
    result.Error = e.code().value();
    result.Text = "cannot look the name up";
    return result;
  }
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    pollfd fds[2] = {{lookup->pipe[0], POLLIN, 0}, {stopFd, POLLIN, 0}};
    // A negative stopFd is skipped by poll, and a deadline already past still polls once with 0.
    const int r = poll(fds, 2, left > 0 ? static_cast<int>(left) : 0);
    if (r < 0 && errno == EINTR)
      continue;
    // Tested before the result, so a stop wins even when the answer has arrived too.
    if (fds[1].revents & POLLIN) {
      result.Error = ECANCELED;
      result.Text = "stopped";
      return result;
    }
    std::lock_guard<std::mutex> guard(lookup->lock);
    // The flag decides, not poll's return value: an answer stored just as poll timed out is still
    // used, and the pipe turns readable only after `done` is set.
    if (!lookup->done) {
      result.Error = ETIMEDOUT;
      result.Text = "no answer to the name lookup";
      return result;
    }
    if (lookup->status != 0) {
      result.Error = EHOSTUNREACH;
      result.Text = gai_strerror(lookup->status);
      return result;
    }
    result.List = lookup->list;
    // Hands ownership to the caller; left in place, the list would be freed again by ~TLookup.
    lookup->list = nullptr;
    return result;
  }
}

} // namespace modbus
