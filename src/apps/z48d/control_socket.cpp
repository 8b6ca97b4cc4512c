// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48d/control_socket.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <stdexcept>

namespace z48d {

namespace {

// Serves one-line requests on a Unix socket from a thread of its own, and holds the client call
// that sends them. Serve accepts one client at a time and Answer checks its user, reads the line,
// posts the handler to the owner's thread and waits for the result. The destructor wakes the
// thread through an eventfd and joins it before closing the descriptors that it polls.
constexpr int kReadTimeoutMs = 2000;
// Also bounds the destructor's join: when the owner destroys the server, Answer may be waiting for
// that same thread, and without a limit the two would wait for each other.
constexpr std::chrono::seconds kOwnerTimeout{5};

sockaddr_un AddressOf(const std::string &path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path)
    throw std::runtime_error("control socket path too long: " + path);
  // The extra byte is the terminating NUL, which is why a path of exactly sizeof sun_path is
  // refused above.
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  return a;
}

void WriteAll(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL turns a peer that has hung up into an error return instead of a SIGPIPE, which
    // would end the process.
    const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    done += static_cast<std::size_t>(n);
  }
}

// One line (up to 4 KiB) within the time-out; "" when none came.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  char buf[256];
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Checked before each read, so a line can pass the limit by up to 255 bytes (4095 + 256 = 4351).
  while (line.size() < 4096) {
    // The deadline covers the whole line, so slow single bytes do not extend it. Rounding up keeps
    // a last fraction of a millisecond from counting as 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
      break;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0)
      break;
    line.append(buf, static_cast<std::size_t>(n));
    const auto nl = line.find('\n');
    if (nl != std::string::npos)
      return line.substr(0, nl);
  }
  return line;
}

} // namespace

std::string ControlSocketPath() {
  const char *dir = std::getenv("RUNTIME_DIRECTORY");
  // systemd may list several folders, separated by colons; ours is the first.
  std::string folder = dir && *dir ? std::string(dir) : "/run/z48d";
  // "/run/a:/run/b" becomes "/run/a"; without a colon, find gives npos and the whole string stays.
  folder = folder.substr(0, folder.find(':'));
  return folder + "/control";
}

TControlServer::TControlServer(std::string path, TPost post, THandle handle, TLog log)
    : Path(std::move(path)), Post(std::move(post)), Handle(std::move(handle)), Log(std::move(log)) {
  const std::string folder = Path.substr(0, Path.rfind('/'));
  if (!folder.empty() && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error("control socket: cannot create " + folder + ": " + std::strerror(errno));
  const sockaddr_un a = AddressOf(Path);
  Listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (Listener < 0)
    throw std::runtime_error(std::string("control socket: ") + std::strerror(errno));
  // bind fails with EADDRINUSE on a path that exists, even when no process listens there any more.
  unlink(Path.c_str());
  // Owner only from the first moment: no window in which another user could connect.
  const mode_t old = umask(0177);
  const int bound = bind(Listener, reinterpret_cast<const sockaddr *>(&a), sizeof a);
  // The umask belongs to the whole process, so it is put back at once; 0177 leaves 0600 of the
  // socket's 0777.
  umask(old);
  if (bound != 0 || listen(Listener, 4) != 0) {
    // Saved before close, which may change errno.
    const std::string why = std::strerror(errno);
    close(Listener);
    throw std::runtime_error("control socket: cannot listen on " + Path + ": " + why);
  }
  chmod(Path.c_str(), 0600);
  StopFd = eventfd(0, EFD_CLOEXEC);
  // Started last, because Serve uses both descriptors from its first poll.
  Thread = std::thread([this] { Serve(); });
}

TControlServer::~TControlServer() {
  const std::uint64_t one = 1;
  (void)!write(StopFd, &one, sizeof one);
  if (Thread.joinable())
    Thread.join();
  close(Listener);
  close(StopFd);
  unlink(Path.c_str());
}

void TControlServer::Serve() {
  for (;;) {
    pollfd p[2] = {{Listener, POLLIN, 0}, {StopFd, POLLIN, 0}};
    if (poll(p, 2, -1) < 0 && errno != EINTR)
      return;
    // Looked at before the listener, so a stop wins over a waiting client. After EINTR both
    // revents are still 0 and the loop polls again.
    if (p[1].revents)
      return;
    if (!(p[0].revents & POLLIN))
      continue;
    const int client = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      continue;
    Answer(client);
    close(client);
  }
}

void TControlServer::Answer(int client) {
  ucred peer{};
  socklen_t len = sizeof peer;
  if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0) {
    WriteAll(client, "refused: cannot tell who is asking\n");
    return;
  }
  // The folder and the socket's mode already keep others out; this holds even when they were
  // loosened by hand.
  if (peer.uid != geteuid() && peer.uid != 0) {
    Log("control: refused a request from user " + std::to_string(peer.uid) + " (pid " +
        std::to_string(peer.pid) + ")");
    WriteAll(client, "refused: user " + std::to_string(peer.uid) + " may not control z48d\n");
    return;
  }
  const std::string request = ReadLine(client, kReadTimeoutMs);
  // Shared with the posted task, so that a task run after the time-out still has a promise to set.
  // The handler is copied into it for the same reason: it does not reach back into the server.
  auto answer = std::make_shared<std::promise<std::string>>();
  auto result = answer->get_future();
  Post([answer, request, handle = Handle] { answer->set_value(handle(request)); });
  if (result.wait_for(kOwnerTimeout) != std::future_status::ready) {
    WriteAll(client, "refused: the daemon did not answer (reloading?)\n");
    return;
  }
  WriteAll(client, result.get() + "\n");
}

bool SendControlRequest(const std::string &path, const std::string &request, std::string &answer) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    answer = std::strerror(errno);
    return false;
  }
  sockaddr_un a{};
  try {
    a = AddressOf(path);
  } catch (const std::exception &e) {
    answer = e.what();
    close(fd);
    return false;
  }
  if (connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
    answer = "cannot reach z48d at " + path + ": " + std::strerror(errno) +
             (errno == EACCES ? " (run it as the daemon's user: sudo -u z48d ...)" : "");
    close(fd);
    return false;
  }
  WriteAll(fd, request + "\n");
  // Longer than the server's 2 s read plus 5 s owner limits, so its own refusal normally arrives
  // before this wait ends.
  answer = ReadLine(fd, 10000);
  close(fd);
  if (answer.empty()) {
    answer = "z48d closed the connection without an answer";
    return false;
  }
  // True means that a line came back; it may still be a "refused: ..." one.
  return true;
}

} // namespace z48d
