// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/serial_line.h"

#include "sim/custom_baud.h"
#include "sim/pty_peer.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {

namespace {

std::runtime_error Failure(const std::string &what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

SerialLine::~SerialLine() {
  Close();
}

void SerialLine::OpenDevice(const std::string &device, const LineFormat &format) {
  fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0)
    throw Failure("cannot open " + device);
  termios t{};
  if (tcgetattr(fd_, &t) != 0)
    throw Failure(device + " is not a serial line");
  bool standard = format.ApplyTo(t);
  if (tcsetattr(fd_, TCSANOW, &t) != 0)
    throw Failure("cannot set the line format of " + device);
  if (!standard && !SetCustomBaud(fd_, format.baud))
    throw Failure(device + " does not take " + std::to_string(format.baud) + " baud");
  tcflush(fd_, TCIOFLUSH);
  peerPath_ = device;
}

void SerialLine::CreatePty(const std::string &link, const LineFormat &format) {
  char name[256] = {};
  termios t{};
  format.ApplyTo(t);
  MarkPtyFormat(t, format); // a peer that sets nothing is then at our format
  if (openpty(&fd_, &slaveFd_, name, &t, nullptr) != 0)
    throw Failure("cannot create a pseudo-terminal");
  fcntl(fd_, F_SETFD, FD_CLOEXEC);
  fcntl(slaveFd_, F_SETFD, FD_CLOEXEC);
  // openpty applies the settings to the slave; the master must be raw too, or it would echo and
  // translate bytes on the way.
  termios m{};
  tcgetattr(fd_, &m);
  cfmakeraw(&m);
  MarkPtyFormat(m, format);
  tcsetattr(fd_, TCSANOW, &m);
  slavePath_ = name;
  peerPath_ = slavePath_;
  if (link.empty())
    return;
  struct stat st {};
  if (lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode))
      throw std::runtime_error(link + " exists and is not a symbolic link; not replacing it");
    ::unlink(link.c_str());
  }
  if (symlink(slavePath_.c_str(), link.c_str()) != 0)
    throw Failure("cannot create the link " + link);
  link_ = link;
  peerPath_ = link;
}

void SerialLine::WaitUntilDelivered(int timeoutMs) {
  if (slaveFd_ < 0) {
    if (fd_ >= 0)
      tcdrain(fd_);
    return;
  }
  // Written bytes reach the slave's queue a moment later (the kernel pushes them in a work
  // item), so an empty queue right after the write proves nothing: give them that moment.
  usleep(50000);
  for (int waited = 50; waited < timeoutMs; waited += 5) {
    int unread = 0;
    if (ioctl(slaveFd_, FIONREAD, &unread) != 0 || unread == 0)
      return;
    usleep(5000);
  }
}

void SerialLine::Close() {
  if (!link_.empty()) {
    char target[256] = {};
    ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
    // Another instance may have taken the path over since; its link is not ours to remove.
    if (n > 0 && slavePath_ == std::string(target, static_cast<size_t>(n)))
      ::unlink(link_.c_str());
    link_.clear();
  }
  if (slaveFd_ >= 0)
    ::close(slaveFd_);
  if (fd_ >= 0)
    ::close(fd_);
  slaveFd_ = fd_ = -1;
}

} // namespace sim
