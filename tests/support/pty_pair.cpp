// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace testsupport {

// Opens a pseudo-terminal and moves bytes through its master end, while the code under test uses
// the slave by its path. Write() sends a whole buffer; Read() stops at a byte count and
// ReadUntilQuiet() at a pause, and both return what they have when time runs out or the line
// fails. A closed descriptor is set to -1 in HangUp() and the constructor, so the destructor does
// not close it again.
PtyPair::PtyPair(bool keepSlaveOpen) {
  char name[256] = {};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
    throw std::system_error(errno, std::generic_category(), "openpty");
  slavePath_ = name;
  // Raw on both ends: the bytes of a frame must pass untouched (no CR/LF mapping, no echo).
  termios t{};
  tcgetattr(slave_, &t);
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  if (!keepSlaveOpen) {
    close(slave_);
    slave_ = -1;
  }
}

PtyPair::~PtyPair() {
  if (slave_ >= 0)
    close(slave_);
  if (master_ >= 0)
    close(master_);
}

void PtyPair::Write(const std::vector<uint8_t> &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN)
        continue;
      throw std::system_error(errno, std::generic_category(), "pty write");
    }
    // write() may take just part of the buffer, so the next round goes on from there.
    done += static_cast<size_t>(n);
  }
}

void PtyPair::Write(const std::string &text) { Write(std::vector<uint8_t>(text.begin(), text.end())); }

std::vector<uint8_t> PtyPair::Read(size_t count, std::chrono::milliseconds timeout) {
  std::vector<uint8_t> out;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (out.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                      std::chrono::steady_clock::now());
    if (left.count() <= 0)
      break;
    pollfd p{master_, POLLIN, 0};
    // A timeout or an interrupted poll() goes back to the deadline check, which ends the loop.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
      continue;
    uint8_t buf[512];
    // Asks for no more than is still missing, so later bytes stay in the line for the next call:
    // with count 600 and 512 already read, at most 88.
    ssize_t n = ::read(master_, buf, std::min(sizeof buf, count - out.size()));
    if (n <= 0)
      break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

std::vector<uint8_t> PtyPair::ReadUntilQuiet(std::chrono::milliseconds quiet,
                                             std::chrono::milliseconds timeout) {
  std::vector<uint8_t> out;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{master_, POLLIN, 0};
    int wait = static_cast<int>(quiet.count());
    if (poll(&p, 1, wait) <= 0) {
      // Silence counts as the end only after something has arrived; until then the wait goes on to
      // the overall timeout.
      if (!out.empty())
        break;
      continue;
    }
    uint8_t buf[512];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0)
      break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

void PtyPair::HangUp() {
  if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
}

} // namespace testsupport
