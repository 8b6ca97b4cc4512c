// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The simulator's line opened as a plain raw port, for looking at the bytes themselves (echo,
// gaps, corrupted replies) where a Modbus client would only report an error.
class RawPort {
public:
  explicit RawPort(const std::string &path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
      throw std::runtime_error("cannot open " + path);
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
  }
  ~RawPort() { ::close(fd_); }
  RawPort(const RawPort &) = delete;
  RawPort &operator=(const RawPort &) = delete;

  void Write(const std::vector<uint8_t> &bytes) {
    if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("raw write failed");
  }
  // Bytes until the line has been quiet for `quiet` (at most `limit` overall).
  std::vector<uint8_t> ReadUntilQuiet(std::chrono::milliseconds quiet,
                                      std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    std::vector<uint8_t> out;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0) {
        if (!out.empty())
          break;
        continue;
      }
      uint8_t buf[512];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0)
        break;
      out.insert(out.end(), buf, buf + n);
    }
    return out;
  }

private:
  int fd_ = -1;
};
