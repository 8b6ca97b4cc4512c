// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/network_line.h"

#include "common/system_reason.h"
#include "netport/com_port_session.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace netport {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Queued closures hold this through a shared_ptr, so it can outlive the line. Close raises the
// generation, which makes closures queued earlier recognisable as stale.
struct TNetworkLine::TShared {
  TEvents events;
  uint64_t generation = 0; // owner thread only
};

namespace {

int MsLeft(Clock::time_point deadline) {
  // Rounded up, so 0.4 ms left becomes a 1 ms wait rather than a run of zero-length polls. A
  // deadline already past gives 0, with which poll just looks and returns.
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Shared by the waiting line thread and a lookup thread that may outlive it.
struct TLookup {
  TLookup() {
    if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
      pipe[0] = pipe[1] = -1;
  }
  // Runs on whichever thread lets go last, the waiting one or the lookup's.
  ~TLookup() {
    if (list)
      freeaddrinfo(list);
    for (int fd : pipe)
      if (fd >= 0)
        close(fd);
  }
  // Guards status and list, which the lookup thread fills in.
  std::mutex lock;
  int pipe[2];
  int status = 0;
  addrinfo *list = nullptr;
};

enum class TWait { Ready, Stopped, TimedOut };

// Waits for `events` on `fd` until `deadline` or the stop.
TWait WaitFor(int fd, short events, int stopFd, Clock::time_point deadline) {
  // A signal restarts the wait with the time recomputed from the fixed deadline, so signals cannot
  // stretch it.
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    const int r = poll(fds, 2, MsLeft(deadline));
    if (r < 0 && errno == EINTR)
      continue;
    // Checked before `fd`, so a stop wins even while data keeps arriving.
    if (fds[1].revents)
      return TWait::Stopped;
    // An error or hang-up on `fd` also counts as ready; the caller learns which from SO_ERROR or
    // recv.
    if (r > 0)
      return TWait::Ready;
    return TWait::TimedOut;
  }
}

// Either `list` is set, or `stopped` is true, or `error` says why there is no address.
struct TResolved {
  addrinfo *list = nullptr;
  std::shared_ptr<TLookup> owner; // keeps `list` alive
  z48::TText error;
  bool stopped = false;
};

// getaddrinfo cannot be interrupted and may wait on a silent DNS server for long: it runs on a
// thread of its own, and an abandoned lookup finishes and frees itself in the background.
TResolved Resolve(const TNetworkPortName &name, int stopFd, Clock::time_point deadline) {
  TResolved r;
  auto lookup = std::make_shared<TLookup>();
  if (lookup->pipe[0] < 0) {
    r.error = serialports::SystemReason(errno);
    return r;
  }
  // Copied for the thread, which may still run after the caller's name is gone.
  const std::string host = name.host, port = std::to_string(name.port);
  try {
    std::thread([lookup, host, port] {
      addrinfo hints{};
      hints.ai_family = AF_UNSPEC;
      // Without a socket type, getaddrinfo may list the same address once per type.
      hints.ai_socktype = SOCK_STREAM;
      addrinfo *list = nullptr;
      const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
      std::lock_guard<std::mutex> guard(lookup->lock);
      lookup->status = status;
      lookup->list = list;
      // The byte wakes WaitFor, and it is written after the result is stored.
      const char one = 1;
      [[maybe_unused]] const ssize_t n = write(lookup->pipe[1], &one, 1);
    }).detach();
  } catch (const std::system_error &) {
    r.error = Z48_TEXT("netport", "não foi possível procurar o nome do gateway");
    return r;
  }
  switch (WaitFor(lookup->pipe[0], POLLIN, stopFd, deadline)) {
  // Returning drops this side's reference; the lookup thread's own copy keeps the object until
  // getaddrinfo ends.
  case TWait::Stopped:
    r.stopped = true;
    return r;
  case TWait::TimedOut:
    r.error = Z48_TEXT("netport", "o nome %1 não foi encontrado em %2 s")
                  .Arg(name.host)
                  .Arg(std::to_string(TNetworkLine::ConnectTimeout.count() / 1000));
    return r;
  case TWait::Ready:
    break;
  }
  std::lock_guard<std::mutex> guard(lookup->lock);
  if (lookup->status != 0) {
    // The resolver's own text is English; it stays as it is.
    r.error = Z48_TEXT("netport", "o nome %1 não foi encontrado (%2)")
                  .Arg(name.host)
                  .Arg(std::string(gai_strerror(lookup->status)));
    return r;
  }
  // The list still belongs to the lookup object, so the caller must not free it, just keep `owner`
  // as long as it walks the list.
  r.list = lookup->list;
  r.owner = lookup;
  return r;
}

z48::TText ConnectReason(int error) {
  switch (error) {
  case ECONNREFUSED:
    return Z48_TEXT("netport", "o gateway recusou a conexão (nada escuta nessa porta)");
  case ETIMEDOUT:
    return Z48_TEXT("netport", "o gateway não respondeu em %1 s")
        .Arg(std::to_string(TNetworkLine::ConnectTimeout.count() / 1000));
  default:
    return serialports::SystemReason(error);
  }
}

} // namespace

TNetworkLine::TNetworkLine(TPost post, TEvents events)
    : post_(std::move(post)), shared_(std::make_shared<TShared>()) {
  shared_->events = std::move(events);
}

TNetworkLine::~TNetworkLine() {
  // Joins the thread first, since Run uses this object's members.
  Close();
  shared_->generation = ~uint64_t{0}; // closures still queued find nobody
}

void TNetworkLine::Open(const TNetworkPortName &name) {
  // Allows opening again without an explicit Close: the earlier thread is joined and its queued
  // events become stale.
  Close();
  stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  telnet_ = name.kind == TNetworkKind::Rfc2217;
  active_ = true;
  open_ = false;
  // Read here and passed by value, because the line thread may not touch the shared counter.
  const uint64_t generation = shared_->generation;
  thread_ = std::thread([this, name, generation] { Run(name, generation); });
}

// Order matters: the thread is told to stop and joined before the descriptors it waits on are
// closed. Calling this on a closed line is harmless, since each step checks whether there is
// something to undo.
void TNetworkLine::Close() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    // Nothing reads the eventfd back, so it stays readable and each later WaitFor on that thread
    // also returns Stopped.
    [[maybe_unused]] const ssize_t n = write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  {
    // Keeps a Write from using the descriptor while it is being closed.
    std::lock_guard<std::mutex> guard(sendLock_);
    if (socket_ >= 0)
      close(socket_);
    socket_ = -1;
  }
  if (stopFd_ >= 0)
    close(stopFd_);
  stopFd_ = -1;
  // Events the ended thread left in the queue no longer match and are dropped.
  ++shared_->generation;
  active_ = false;
  open_ = false;
}

// Hands an event to the owner's thread. With `ends`, the line is closed before the handler runs,
// so the handler finds it closed and may call Open again.
void TNetworkLine::Post(uint64_t generation, std::function<void(TEvents &)> what, bool ends) {
  auto shared = shared_;
  post_([this, shared, generation, what = std::move(what), ends] {
    // Tested through the shared copy before `this` is touched, as the line may have been destroyed
    // meanwhile.
    if (shared->generation != generation)
      return; // closed since, or destroyed
    if (ends) {
      // The thread is done with the socket; the owner closes it before anyone hears of it.
      Close();
      what(shared->events);
      return;
    }
    what(shared->events);
  });
}

bool TNetworkLine::Write(std::span<const uint8_t> data, milliseconds timeout, z48::TText *error) {
  // The same lock covers the session's replies in Run, so a Telnet command cannot land in the
  // middle of a block.
  std::lock_guard<std::mutex> guard(sendLock_);
  if (!open_ || socket_ < 0) {
    if (error)
      *error = Z48_TEXT("netport", "a conexão com o gateway está fechada");
    return false;
  }
  if (!telnet_)
    return SendLocked(data, timeout, error);
  // Doubles the byte 0xFF, which Telnet reads as a command: 41 FF 42 goes out as 41 FF FF 42. The
  // raw line above sends its bytes unchanged.
  const auto escaped = TComPortSession::EncodeData(data);
  return SendLocked(escaped, timeout, error);
}

// The caller holds sendLock_. The timeout covers the whole buffer, not each send, and a false
// result may come after part of the bytes has gone out.
bool TNetworkLine::SendLocked(std::span<const uint8_t> bytes, milliseconds timeout,
                              z48::TText *error) {
  const auto deadline = Clock::now() + timeout;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      // The socket may take less than offered: after 10 of 25 bytes, the next send starts at
      // offset 10 with 15 left.
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{socket_, POLLOUT, 0};
      if (poll(&p, 1, MsLeft(deadline)) > 0)
        continue;
      if (error)
        *error = Z48_TEXT("netport", "o gateway não aceitou os dados em %1 ms")
                     .Arg(std::to_string(timeout.count()));
      return false;
    }
    if (error)
      *error = serialports::SystemReason(errno);
    return false;
  }
  return true;
}

// Body of the line thread: resolve, connect, negotiate if Telnet, then read until the end. A stop
// returns without posting anything, because it comes from Close on the owner's side.
void TNetworkLine::Run(TNetworkPortName name, uint64_t generation) {
  auto failOpen = [&](const z48::TText &why) {
    const z48::TText reason = Z48_TEXT("common", "%1: %2").Arg(name.Endpoint()).Arg(why);
    Post(generation, [reason](TEvents &e) {
      if (e.openFailed)
        e.openFailed(reason);
    }, true);
  };
  // One deadline for the lookup and all addresses together, so time spent on the name is taken
  // from the connecting.
  const auto deadline = Clock::now() + ConnectTimeout;
  TResolved resolved = Resolve(name, stopFd_, deadline);
  if (resolved.stopped)
    return;
  if (!resolved.list) {
    failOpen(resolved.error);
    return;
  }
  int fd = -1;
  int lastError = ETIMEDOUT;
  Clock::duration connectTime{};
  // Tries the addresses in the resolver's order and stops at the first that connects; the error of
  // the last failed one is reported if none does.
  for (addrinfo *a = resolved.list; a && fd < 0; a = a->ai_next) {
    const int s = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) {
      lastError = errno;
      continue;
    }
    const auto began = Clock::now();
    // The socket does not block, so EINPROGRESS is the normal start of a connection, not a
    // failure.
    if (connect(s, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      lastError = errno;
      close(s);
      continue;
    }
    const TWait w = WaitFor(s, POLLOUT, stopFd_, deadline);
    if (w == TWait::Stopped) {
      close(s);
      return;
    }
    // This value stands if the wait timed out. Otherwise SO_ERROR replaces it, with 0 for a
    // connection made: writability alone does not tell success from refusal.
    int soError = ETIMEDOUT;
    socklen_t len = sizeof soError;
    if (w == TWait::Ready)
      getsockopt(s, SOL_SOCKET, SO_ERROR, &soError, &len);
    if (soError != 0) {
      lastError = soError;
      close(s);
      continue;
    }
    // The TCP handshake takes about one round trip, which serves as the estimate when the session
    // has none.
    connectTime = Clock::now() - began;
    fd = s;
  }
  if (fd < 0) {
    failOpen(ConnectReason(lastError));
    return;
  }
  // Blocks are small and each waits for the boot loader's answer: no Nagle delay.
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  {
    std::lock_guard<std::mutex> guard(sendLock_);
    // From here Close owns the descriptor, so the returns below leave it open. Write still refuses
    // until open_ is set.
    socket_ = fd;
  }

  std::optional<TComPortSession> session;
  if (telnet_)
    session.emplace();
  std::string held; // line data that came before the line was ready
  std::vector<uint8_t> buffer(4096);
  telnet::TBytes reply;
  bool ready = !telnet_;

  // Sends what the session has to say (under the owner's writes' lock).
  auto flush = [&](z48::TText *error) {
    if (reply.empty())
      return true;
    std::lock_guard<std::mutex> guard(sendLock_);
    const bool ok = SendLocked(reply, milliseconds(2000), error);
    reply.clear();
    return ok;
  };
  // Whether the connection goes on; reports why not.
  auto lostOrFailed = [&](const z48::TText &why) {
    // Before the line was ready a failure counts as a failed opening, afterwards as a lost
    // connection.
    if (ready) {
      const z48::TText reason = Z48_TEXT("common", "%1: %2").Arg(name.Endpoint()).Arg(why);
      Post(generation, [reason](TEvents &e) {
        if (e.lost)
          e.lost(reason);
      }, true);
    } else {
      failOpen(Z48_TEXT("netport", "%1. Nada foi enviado ao equipamento.").Arg(why));
    }
  };

  if (session) {
    reply = session->Start(Clock::now());
    z48::TText error;
    if (!flush(&error)) {
      failOpen(error);
      return;
    }
  } else {
    TOpened opened;
    opened.roundTrip = std::chrono::duration_cast<std::chrono::microseconds>(connectTime);
    opened.warnings.push_back(
        Z48_TEXT("netport", "o gateway raw+tcp:// não deixa conferir a velocidade da porta "
                            "remota: ela deve estar em 56000 8N1, sem controle de fluxo, na "
                            "configuração do próprio gateway"));
    Post(generation, [this, opened](TEvents &e) {
      // Set on the owner's thread just before the handler, so the handler may already write.
      open_ = true;
      if (e.opened)
        e.opened(opened);
    }, false);
  }

  for (;;) {
    // With no deadline pending, the hourly wake-up merely goes round the loop again.
    Clock::time_point wake = Clock::now() + std::chrono::hours(1);
    if (session) {
      if (auto d = session->NextDeadline())
        wake = *d;
    }
    const TWait w = WaitFor(fd, POLLIN, stopFd_, wake);
    if (w == TWait::Stopped)
      return;
    std::string data;
    if (w == TWait::Ready) {
      const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
      // Acknowledged at once: a gateway that keeps Nagle's algorithm on (ser2net does) holds
      // its next small reply ("o?") until our ACK, and a delayed ACK costs 40 ms per block.
      setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
      if (n == 0) {
        lostOrFailed(Z48_TEXT("netport", "o gateway fechou a conexão"));
        return;
      }
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN)
          continue;
        lostOrFailed(serialports::SystemReason(errno));
        return;
      }
      if (session)
        session->Receive(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)),
                         Clock::now(), reply, data);
      else
        data.assign(reinterpret_cast<const char *>(buffer.data()), static_cast<size_t>(n));
    } else if (session) {
      // The wait ran out with no bytes, so the session decides what the silence means.
      session->Tick(Clock::now());
    }
    if (session) {
      z48::TText error;
      if (!flush(&error)) {
        lostOrFailed(error);
        return;
      }
      if (session->Phase() == TComPortSession::TPhase::Failed) {
        lostOrFailed(session->Failure());
        return;
      }
      if (!ready && session->Phase() == TComPortSession::TPhase::Ready) {
        ready = true;
        TOpened opened;
        opened.roundTrip = std::chrono::duration_cast<std::chrono::microseconds>(
            session->RoundTrip().value_or(connectTime));
        // Warnings raised so far travel with the opened event; taking them empties the list, so
        // the loop below posts none of them twice.
        opened.warnings = session->TakeWarnings();
        Post(generation, [this, opened](TEvents &e) {
          open_ = true;
          if (e.opened)
            e.opened(opened);
        }, false);
      }
      for (const z48::TText &warning : session->TakeWarnings())
        Post(generation, [warning](TEvents &e) {
          if (e.warning)
            e.warning(warning);
        }, false);
    }
    if (!ready) {
      // Nothing is reported as received before the opened event has been queued.
      held += data;
      continue;
    }
    if (!held.empty()) {
      // The held bytes came first and go in front. The string is cleared afterwards because a
      // moved-from string has no specified content.
      data = std::move(held) + data;
      held.clear();
    }
    if (!data.empty())
      Post(generation, [data = std::move(data)](TEvents &e) {
        if (e.received)
          e.received(data);
      }, false);
  }
}

} // namespace netport
