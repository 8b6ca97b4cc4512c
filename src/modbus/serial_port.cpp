// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <thread>

#include "modbus/custom_baud_rate.h"
#include "modbus/modem_lines.h"
#include "modbus/rs485_settings.h"

namespace modbus {

namespace {

using Clock = std::chrono::steady_clock;

// The rates termios names; 0 for those it has no constant for (set through termios2).
speed_t StandardSpeed(std::uint32_t rate) {
  switch (rate) {
  case 110:
    return B110;
  case 300:
    return B300;
  case 600:
    return B600;
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  case 230400:
    return B230400;
  case 460800:
    return B460800;
  case 921600:
    return B921600;
  default:
    return 0;
  }
}

} // namespace

int ClampedPollMs(std::uint64_t ms) {
  // Narrowed as it is, a wait beyond INT_MAX ms (24.8 days) turns negative: poll's "forever".
  return ms > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(ms);
}

namespace {

// Milliseconds left until `deadline`, rounded up (a silence wait must never end early), never
// negative.
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? ClampedPollMs(static_cast<std::uint64_t>(left)) : 0;
}

// Waits on `stopFd` alone for `timeoutMs`; true when it became readable.
bool WaitOnStopOnly(int stopFd, std::uint32_t timeoutMs) {
  pollfd p{stopFd, POLLIN, 0};
  const int wait = timeoutMs == InfiniteTimeout ? -1 : ClampedPollMs(timeoutMs);
  if (stopFd < 0) {
    if (wait < 0) // nothing could ever end this wait; a hung-up line in server mode has a stopFd
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    return false;
  }
  int r;
  do
    r = poll(&p, 1, wait);
  while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & POLLIN);
}

// Unix98 pseudo-terminal slaves (majors 136 to 143). Their driver forces 8 bits without parity,
// since there is no line to frame characters on; that is not a refusal.
bool IsPseudoTerminal(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
    return false;
  const unsigned m = major(st.st_rdev);
  return m >= 136 && m <= 143;
}

} // namespace

TSerialDevice::~TSerialDevice() {
  Close();
}

int TSerialDevice::Open(const std::string &path) {
  if (fd_ >= 0)
    return EBUSY;
  // Non-blocking: the open must not wait for carrier, and every later wait is a poll of ours.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return errno;
  if (!isatty(fd)) {
    ::close(fd);
    return ENOTTY;
  }
  // TIOCEXCL refuses later opens of the tty, but not to root; the advisory lock covers that and
  // also a second open inside this process.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return error;
  }
  ioctl(fd, TIOCEXCL);
  fd_ = fd;
  pseudoTerminal_ = IsPseudoTerminal(fd);
  driverTogglesRts_ = false;
  rs485Enabled_ = false;
  // What the board or a udev rule set, kept under our changes and written back on close.
  rs485AtOpen_ = serial_rs485{};
  rs485Readable_ = ioctl(fd, TIOCGRS485, &rs485AtOpen_) == 0;
  lastErrorCount_ = 0;
  lineCounters_ = true;
  lostError_ = 0;
  TakeLineErrors(); // counts before this open are not ours
  return 0;
}

void TSerialDevice::NoteLost(int error) {
  if (error != EIO && error != ENODEV && error != ENXIO)
    return;
  int none = 0;
  lostError_.compare_exchange_strong(none, error);
}

void TSerialDevice::Close() {
  if (fd_ < 0)
    return;
  DisableRs485();
  // The exclusive flag belongs to the tty, not to this descriptor: clear it, or the port stays
  // locked for as long as anyone else holds it open.
  ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
  lostError_ = 0;
}

bool TSerialDevice::Apply(const TLineSettings &settings) {
  if (fd_ < 0)
    return false;
  if (settings.BaudRate == 0 || !ApplyTermios(settings))
    return false;
  flowControl_ = settings.FlowControl;
  ApplyModemLines(settings);
  return true;
}

bool TSerialDevice::ApplyTermios(const TLineSettings &s) {
  termios t{};
  if (tcgetattr(fd_, &t) != 0)
    return false;
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD | HUPCL | (s.DataBits == db7 ? CS7 : CS8);
  t.c_iflag &= ~static_cast<tcflag_t>(INPCK); // cfmakeraw leaves an earlier user's
  if (s.Parity != psNone) {
    t.c_cflag |= PARENB | (s.Parity == psOdd ? PARODD : 0);
    t.c_iflag |= INPCK;
  }
  if (s.StopBits == sb2)
    t.c_cflag |= CSTOPB;
  if (s.FlowControl == fcRtsCts)
    t.c_cflag |= CRTSCTS;
  if (pseudoTerminal_) {
    // Asked for anyway, the refusal would make tcsetattr fail whenever nothing else changes.
    // PARODD and INPCK stay: the pseudo-terminal keeps them, so a simulator on its other end
    // can read the parity we use.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
  }
  // Reads return at once with whatever has arrived; all waiting is done with poll.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  const speed_t speed = StandardSpeed(s.BaudRate);
  cfsetispeed(&t, speed ? speed : B38400);
  cfsetospeed(&t, speed ? speed : B38400);
  if (tcsetattr(fd_, TCSANOW, &t) != 0)
    return false;
  if (!speed && !detail::SetArbitraryBaudRate(fd_, s.BaudRate))
    return false;
  // tcsetattr succeeds when any part was taken; what the driver kept decides.
  termios held{};
  if (tcgetattr(fd_, &held) != 0)
    return false;
  const tcflag_t mask = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS;
  if ((held.c_cflag & mask) != (t.c_cflag & mask))
    return false;
  if (speed && cfgetospeed(&held) != speed)
    return false;
  return true;
}

void TSerialDevice::ApplyModemLines(const TLineSettings &s) {
  const TModemLinePlan plan = PlanModemLines(s);
  bool toggles = false;
  if (plan.Rts == lcToggle) {
    // Read, changed, written: a zeroed structure would discard the board's delays and polarity.
    serial_rs485 rs = Rs485Enabled(rs485AtOpen_);
    toggles = rs485Readable_ && ioctl(fd_, TIOCSRS485, &rs) == 0;
    rs485Enabled_ = rs485Enabled_ || toggles;
  } else {
    DisableRs485();
  }
  driverTogglesRts_ = toggles;
  // RTS under RTS/CTS and in RS-485 mode is the driver's; toggled by hand it idles low.
  if (plan.Rts == lcOn || plan.Rts == lcOff)
    SetModemLine(TIOCM_RTS, plan.Rts == lcOn);
  else if (plan.Rts == lcToggle && !toggles)
    SetModemLine(TIOCM_RTS, false);
  // DTR as the DTR/DSR input handshake says "ready" whenever there is room, and input is always
  // read at once: it is held high.
  SetModemLine(TIOCM_DTR, plan.Dtr != lcOff);
}

void TSerialDevice::DisableRs485() {
  if (!rs485Enabled_)
    return;
  serial_rs485 rs = rs485AtOpen_;
  ioctl(fd_, TIOCSRS485, &rs);
  rs485Enabled_ = false;
}

void TSerialDevice::SetModemLine(int line, bool on) {
  // A pseudo-terminal has no modem lines: the failure is not an error.
  ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line);
}

bool TSerialDevice::TakeLineErrors() {
  if (fd_ < 0 || !lineCounters_)
    return false;
  serial_icounter_struct c{};
  if (ioctl(fd_, TIOCGICOUNT, &c) != 0) {
    if (errno == ENOTTY || errno == EINVAL)
      lineCounters_ = false;
    return false;
  }
  const std::uint64_t total = static_cast<std::uint64_t>(c.frame) + c.parity + c.overrun + c.brk +
                              static_cast<std::uint64_t>(c.buf_overrun);
  const bool fresh = total != lastErrorCount_;
  lastErrorCount_ = total;
  return fresh;
}

std::size_t TSerialDevice::BytesWaiting() const {
  int n = 0;
  if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0 || n < 0)
    return 0;
  return static_cast<std::size_t>(n);
}

TWaitResult TSerialDevice::WaitForChar(std::uint32_t timeoutMs, int stopFd) {
  if (fd_ < 0)
    return TWaitResult::wrTimeout;
  const bool infinite = timeoutMs == InfiniteTimeout;
  const auto deadline = Clock::now() + std::chrono::milliseconds(infinite ? 0 : timeoutMs);
  for (;;) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int wait = infinite ? -1 : MsLeft(deadline);
    const int r = poll(p, stopFd >= 0 ? 2 : 1, wait);
    if (r < 0 && errno == EINTR)
      continue;
    if (r < 0)
      return TWaitResult::wrTimeout;
    if (stopFd >= 0 && (p[1].revents & POLLIN))
      return TWaitResult::wrStopped;
    if (r == 0)
      return TWaitResult::wrTimeout;
    if ((p[0].revents & POLLIN) && BytesWaiting() > 0)
      return TWaitResult::wrChar;
    if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // Nothing is waiting, so a read only asks the driver why; a gone device says EIO or
      // ENODEV, a plain hang-up of a pseudo-terminal's far end EIO too.
      std::uint8_t byte = 0;
      const ssize_t n = ::read(fd_, &byte, 1);
      if (n <= 0)
        NoteLost(n < 0 ? errno : EIO);
    }
    // Hung up (adapter pulled, peer of a pseudo-terminal gone) or readable without data: such a
    // line reports "ready" forever, so it is treated as silent for the rest of the wait.
    const std::uint32_t rest =
        infinite ? InfiniteTimeout : static_cast<std::uint32_t>(MsLeft(deadline));
    return WaitOnStopOnly(stopFd, rest) ? TWaitResult::wrStopped : TWaitResult::wrTimeout;
  }
}

bool TSerialDevice::ReadAvailable(std::uint8_t *area, std::size_t space, std::size_t &count) {
  count = 0;
  if (fd_ < 0 || TakeLineErrors())
    return false;
  const std::size_t waiting = BytesWaiting();
  if (waiting > space)
    return false;
  while (count < waiting) {
    const ssize_t n = ::read(fd_, area + count, waiting - count);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      NoteLost(errno);
    if (n <= 0)
      break;
    count += static_cast<std::size_t>(n);
  }
  const bool errors = TakeLineErrors();
  return count == waiting && !errors;
}

bool TSerialDevice::WaitForDsr(std::uint32_t timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int lines = 0;
    if (ioctl(fd_, TIOCMGET, &lines) != 0)
      return true; // no modem lines (pseudo-terminal): nothing to wait for
    if (lines & TIOCM_DSR)
      return true;
    if (MsLeft(deadline) == 0)
      return false;
    // termios has no DSR handshake and TIOCMIWAIT cannot time out: look again shortly.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool TSerialDevice::WriteData(const std::uint8_t *bytes, std::size_t count,
                              std::uint32_t timeoutMs) {
  if (fd_ < 0)
    return false;
  TakeLineErrors();
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const TFlowControl flow = flowControl_;
  if (flow == fcDtrDsr && !WaitForDsr(timeoutMs))
    return false;
  const bool toggle = flow == fcRtsToggle && !driverTogglesRts_;
  if (toggle) {
    tcdrain(fd_);
    SetModemLine(TIOCM_RTS, true);
  }
  std::size_t done = 0;
  bool failed = false;
  while (done < count && !failed) {
    const ssize_t n = ::write(fd_, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN) {
      NoteLost(errno);
      failed = true;
      break;
    }
    pollfd p{fd_, POLLOUT, 0};
    const int left = MsLeft(deadline);
    if (left == 0 || poll(&p, 1, left) <= 0)
      failed = true;
    else if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
      NoteLost(EIO);
      failed = true;
    }
  }
  if (done < count)
    tcflush(fd_, TCOFLUSH); // a half-sent frame must not trail into the next one
  if (toggle) {
    tcdrain(fd_);
    SetModemLine(TIOCM_RTS, false);
  }
  const bool errors = TakeLineErrors();
  return done == count && !errors;
}

void TSerialDevice::Purge(bool input, bool output) {
  if (fd_ < 0 || (!input && !output))
    return;
  tcflush(fd_, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
}

} // namespace modbus
