// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/line_format.h"

#include <string>

namespace sim {

// The simulator's end of the serial line: either a real device the user names, or a
// pseudo-terminal created here whose slave side the program under test opens. The pseudo-terminal
// slave is held open by us too, so that the master never sees a hang-up (and never spins on
// POLLHUP) while the peer closes and reopens the port.
class SerialLine {
public:
  SerialLine() = default;
  ~SerialLine();
  SerialLine(const SerialLine &) = delete;
  SerialLine &operator=(const SerialLine &) = delete;

  // Opens `device` in `format`. Throws std::runtime_error with the reason on failure.
  void OpenDevice(const std::string &device, const LineFormat &format);
  // Creates a pseudo-terminal; when `link` is not empty, a symbolic link at `link` points to its
  // slave (an existing symbolic link there is replaced; any other file is left alone and the call
  // throws). Throws std::runtime_error with the reason on failure.
  void CreatePty(const std::string &link, const LineFormat &format);

  int Fd() const { return fd_; }
  // The path the peer opens: the link when one was made, otherwise the device or slave path.
  const std::string &PeerPath() const { return peerPath_; }
  // Waits (up to `timeoutMs`) until the peer has read what we sent: closing a pseudo-terminal
  // discards what its slave side has not read yet.
  void WaitUntilDelivered(int timeoutMs);
  // Removes the link (only if it still points to our slave) and closes the line.
  void Close();

private:
  int fd_ = -1;
  int slaveFd_ = -1;
  std::string slavePath_;
  std::string link_;
  std::string peerPath_;
};

} // namespace sim
