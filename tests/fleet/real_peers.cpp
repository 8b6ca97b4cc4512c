// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fleettest {

// Starts real programs for the tests and makes sure they end with them. TChild forks and executes
// a program with its output sent to a log file; Run, TBroker and TSubscriber build on it and read
// that log back for results or error messages. Logs and configuration live in a TTempDir, so they
// must be read before their owner is destroyed. Waiting is done by polling with a time limit, so a
// program that hangs cannot block a test for good.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The port in the address is still 0, which lets the kernel choose one; getsockname then tells
  // which.
  if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
    close(fd);
    throw std::runtime_error("no free port");
  }
  close(fd);
  return ntohs(a.sin_port);
}

TTempDir::TTempDir() {
  // A writable array, because mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/z48-fleet-XXXXXX";
  if (!mkdtemp(tmpl))
    throw std::runtime_error("mkdtemp failed");
  Dir = tmpl;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(Dir, ec);
}

std::string TTempDir::Write(const std::string &name, const std::string &text,
                            unsigned mode) const {
  const std::string path = Dir + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  // The stream is a temporary, already closed here, so the text is on file before the mode is
  // narrowed. chmod also sets the mode exactly, whatever the umask.
  chmod(path.c_str(), mode);
  return path;
}

TChild::TChild(const std::vector<std::string> &argv, const std::string &logFile) {
  // Taken before the fork so that the child can recognise its parent.
  const pid_t parent = getpid();
  PidValue = fork();
  if (PidValue < 0)
    throw std::runtime_error("fork failed");
  if (PidValue == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal will come; a changed parent pid
    // reveals that and the child leaves.
    if (getppid() != parent)
      _exit(127);
    // Appending keeps the earlier output when a broker restarts on the same log.
    const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    std::vector<char *> args;
    for (const auto &a : argv)
      args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; 127 is the shell's code for a command not found. _exit
    // avoids running the test program's exit handlers and flushing its buffers a second time.
    _exit(127);
  }
}

TChild::~TChild() {
  // Ask first, then force: SIGTERM gets five seconds before SIGKILL, and the second Wait collects
  // the process so no zombie remains.
  if (!Reaped) {
    Signal(SIGTERM);
    if (Wait(std::chrono::milliseconds(5000)) < 0) {
      Signal(SIGKILL);
      Wait(std::chrono::milliseconds(5000));
    }
  }
}

void TChild::Signal(int sig) {
  // Once reaped, the pid may belong to another process and must not be signalled.
  if (!Reaped)
    kill(PidValue, sig);
}

// The first successful waitpid stores the status, and later calls return it without asking again.
// A child killed by SIGKILL (9) yields 137.
int TChild::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!Reaped) {
    int st = 0;
    const pid_t r = waitpid(PidValue, &st, WNOHANG);
    if (r == PidValue) {
      Reaped = true;
      Status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      break;
    }
    // Checked after waitpid, so even a zero timeout looks at the child once; Running depends on
    // that.
    if (std::chrono::steady_clock::now() > end)
      return -1;
    usleep(10000);
  }
  return Status;
}

// Not a pure query: if the child has exited, this call reaps it.
bool TChild::Running() { return Wait(std::chrono::milliseconds(0)) < 0; }

TRun Run(const std::vector<std::string> &argv, std::chrono::milliseconds timeout) {
  TTempDir dir;
  const std::string log = dir.Path() + "/out";
  TRun out;
  {
    TChild child(argv, log);
    out.Code = child.Wait(timeout);
    // On timeout the child is killed and collected, but Code stays -1 so the caller can tell this
    // from an exit.
    if (out.Code < 0) {
      child.Signal(SIGKILL);
      child.Wait(std::chrono::milliseconds(5000));
    }
  }
  out.Out = ReadFile(log);
  return out;
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {
// Probes with a real connection, closed at once; nothing is sent.
bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}
} // namespace

// The port is chosen once here, so clients can reconnect to the same one after a restart.
TBroker::TBroker(std::string extra) : Extra(std::move(extra)), PortValue(FreePort()) { Start(); }

TBroker::~TBroker() { Stop(); }

void TBroker::Start() {
  Stop();
  // Persistence is off, so a restarted broker has forgotten its retained messages.
  const std::string conf = Folder.Write(
      "mosquitto.conf", "per_listener_settings false\npersistence false\nlog_dest stderr\n"
                        "log_type error\nlog_type warning\nlog_type notice\n"
                        "listener " + std::to_string(PortValue) + " 127.0.0.1\n" + Extra);
  Process = std::make_unique<TChild>(std::vector<std::string>{"mosquitto", "-c", conf},
                                     Folder.Path() + "/mosquitto.log");
  // The wait also ends when mosquitto dies, for example over a bad configuration line, so that
  // failure shows at once instead of after ten seconds. The second Running check tells the two
  // outcomes apart.
  if (!WaitFor([&] { return Accepts(PortValue) || !Process->Running(); },
               std::chrono::milliseconds(10000)) ||
      !Process->Running())
    throw std::runtime_error("mosquitto did not start: " +
                             ReadFile(Folder.Path() + "/mosquitto.log"));
}

void TBroker::Stop() {
  if (Process) {
    Process->Signal(SIGTERM);
    Process->Wait(std::chrono::milliseconds(5000));
    // Destroying the TChild sends SIGKILL if the wait above ran out.
    Process.reset();
  }
}

TSubscriber::TSubscriber(int port, const std::vector<std::string> &topics,
                         const std::vector<std::string> &extraArgs)
    : LogPath(Folder.Path() + "/sub.log") {
  // -v puts the topic before each payload, which is the form Lines returns.
  std::vector<std::string> argv{"mosquitto_sub", "-h", "127.0.0.1", "-p", std::to_string(port),
                                "-v", "-q", "1"};
  for (const auto &t : topics) {
    argv.push_back("-t");
    argv.push_back(t);
  }
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  // stdbuf is not needed: mosquitto_sub flushes after every message.
  Process = std::make_unique<TChild>(argv, LogPath);
}

std::vector<std::string> TSubscriber::Lines() const {
  std::vector<std::string> out;
  std::istringstream in(ReadFile(LogPath));
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

std::string TSubscriber::WaitLine(const std::function<bool(const std::string &)> &pred,
                                  std::chrono::milliseconds timeout) const {
  std::string found;
  WaitFor(
      [&] {
        // The whole log is scanned on every poll, so a line that arrived before the call counts
        // too, and the earliest match wins.
        for (const auto &l : Lines())
          if (pred(l)) {
            found = l;
            return true;
          }
        return false;
      },
      timeout);
  return found;
}

std::vector<std::string> Retained(int port, const std::string &topic,
                                  const std::vector<std::string> &extraArgs) {
  // -W 1 makes mosquitto_sub quit after a second, which is what lets Run return; each call
  // therefore takes about that long.
  std::vector<std::string> argv{"mosquitto_sub", "-h", "127.0.0.1", "-p", std::to_string(port),
                                "-v", "-t", topic, "--retained-only", "-W", "1"};
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  const auto run = Run(argv, std::chrono::milliseconds(10000));
  std::vector<std::string> out;
  std::istringstream in(run.Out);
  // The timeout notice lands in the same log as the messages and is dropped here.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Timed out", 0) != 0)
      out.push_back(line);
  return out;
}

} // namespace fleettest
