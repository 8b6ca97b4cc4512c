// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// Spawns a simulator with its stdin and stdout on pipes and treats what it prints as lines.
// NextLine and Drain both append raw bytes to pending_. NextLine cuts single lines from it for the
// constructor and SendCommand, and lines that are not acknowledgements end up in output_.
// IsRunning and Stop collect the child's status through Reap, and a set exitCode_ then marks the
// pid as finished.
extern char **environ;

namespace testsupport {

using Clock = std::chrono::steady_clock;

SimProcess::SimProcess(const std::string &binary, const std::vector<std::string> &args,
                       bool withLog) {
  char tmpl[] = "/tmp/simproc.XXXXXX";
  if (mkdtemp(tmpl) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  std::string link = dir_ + "/tty";
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  // On a device or a network socket there is no pseudo-terminal to link to.
  bool onDevice = false;
  for (const char *place : {"--device", "--tcp", "--rtu-tcp"})
    onDevice = onDevice || std::find(args.begin(), args.end(), place) != args.end();
  if (!onDevice)
    argv.insert(argv.end(), {"--link", link});
  argv.push_back("--exit-with-parent");
  if (withLog) {
    logPath_ = dir_ + "/log.jsonl";
    argv.insert(argv.end(), {"--log", logPath_});
  }
  // These pointers refer into the strings of argv, so argv must stay unchanged until posix_spawn
  // has returned.
  std::vector<char *> cargv;
  for (auto &a : argv)
    cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // Close-on-exec keeps the pipe ends out of other spawned programs. The copies made by adddup2
  // lack the flag, so this child keeps descriptors 0 and 1.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, cargv.data(), environ);
  // The parent must also give up the child's ends: with out[1] open here, reading stdout would
  // never report end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  stdin_ = in[1];
  stdout_ = out[0];
  // posix_spawn returns the error number. pid_ is reset because its value is unspecified after a
  // failure, and Stop would otherwise signal it.
  if (rc != 0) {
    pid_ = -1;
    Cleanup();
    throw std::runtime_error("cannot start " + binary + ": " + std::strerror(rc));
  }
  auto line = NextLine(Clock::now() + std::chrono::seconds(10));
  if (!line) {
    std::string message = binary + " did not print its path; output: " + pending_;
    Cleanup(); // the constructor throws: the destructor will not run
    throw std::runtime_error(message);
  }
  linkPath_ = *line;
}

SimProcess::~SimProcess() {
  Cleanup();
}

void SimProcess::Cleanup() {
  // Stop comes before the closes because WaitForExit still drains stdout_, which lets a child
  // blocked on a full pipe finish.
  Stop();
  if (stdin_ >= 0)
    ::close(stdin_);
  if (stdout_ >= 0)
    ::close(stdout_);
  stdin_ = stdout_ = -1;
  std::error_code ignored;
  if (!dir_.empty())
    std::filesystem::remove_all(dir_, ignored);
  dir_.clear();
}

std::optional<std::string> SimProcess::NextLine(Clock::time_point deadline) {
  for (;;) {
    // Buffered lines are served before the deadline is checked, so one that has already arrived is
    // returned even when time is up.
    if (auto nl = pending_.find('\n'); nl != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return line;
    }
    // The cast truncates: with 0.4 ms left the count is 0 and the wait ends.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || stdout_ < 0)
      return std::nullopt;
    pollfd p{stdout_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
      continue;
    char buf[1024];
    ssize_t n = ::read(stdout_, buf, sizeof buf);
    if (n <= 0)
      return std::nullopt; // the child closed stdout: it has exited
    pending_.append(buf, static_cast<size_t>(n));
  }
}

std::string SimProcess::SendCommand(const std::string &command) {
  std::string line = command + "\n";
  if (::write(stdin_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    throw std::runtime_error("cannot send '" + command + "' to the simulator");
  auto deadline = Clock::now() + std::chrono::seconds(5);
  // One deadline covers all lines read here, so unrelated output does not extend the 5 s.
  while (auto reply = NextLine(deadline)) {
    if (*reply == "ok" || reply->rfind("error: ", 0) == 0)
      return *reply;
    output_ += *reply + "\n";
  }
  throw std::runtime_error("no acknowledgement for '" + command + "'");
}

void SimProcess::Reap(int status) {
  // For example, a child ended by SIGTERM (15) gives 143.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool SimProcess::IsRunning() {
  // A reaped pid must not be waited for again, since the system may reuse it.
  if (exitCode_ || pid_ < 0)
    return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    Reap(status);
    return false;
  }
  return true;
}

std::optional<int> SimProcess::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (IsRunning()) {
    if (Clock::now() >= deadline)
      return std::nullopt;
    Drain(std::chrono::milliseconds(10)); // keep its stdout flowing while we wait
  }
  return exitCode_;
}

int SimProcess::Stop() {
  if (pid_ < 0)
    return -1;
  if (IsRunning()) {
    kill(pid_, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(5))) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
      Reap(status);
    }
  }
  // exitCode_ is set on every path to here: by IsRunning, inside WaitForExit or after SIGKILL.
  return *exitCode_;
}

void SimProcess::Drain(std::chrono::milliseconds wait) {
  if (stdout_ < 0)
    return;
  int timeout = static_cast<int>(wait.count());
  for (;;) {
    pollfd p{stdout_, POLLIN, 0};
    if (poll(&p, 1, timeout) <= 0)
      return;
    char buf[1024];
    ssize_t n = ::read(stdout_, buf, sizeof buf);
    if (n <= 0)
      return;
    pending_.append(buf, static_cast<size_t>(n));
    timeout = 0; // take what is there, do not wait again
  }
}

std::string SimProcess::Output() {
  Drain(std::chrono::milliseconds(0));
  // An unfinished last line stays in pending_ so that NextLine can still complete it. With "a\nb"
  // pending, "a\n" moves to output_, "b" stays, and both are returned.
  for (auto nl = pending_.find('\n'); nl != std::string::npos; nl = pending_.find('\n')) {
    output_ += pending_.substr(0, nl + 1);
    pending_.erase(0, nl + 1);
  }
  return output_ + pending_;
}

std::vector<std::string> SimProcess::ReadLines(bool events) const {
  std::vector<std::string> lines;
  if (logPath_.empty())
    return lines;
  std::ifstream in(logPath_);
  // Keeps a line when having an "event" key equals `events`; a log that cannot be opened yields no
  // lines.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && (line.find("\"event\":") != std::string::npos) == events)
      lines.push_back(line);
  return lines;
}

std::vector<std::string> SimProcess::ReadLog() const {
  return ReadLines(false);
}

std::vector<std::string> SimProcess::ReadEvents() const {
  return ReadLines(true);
}

} // namespace testsupport
