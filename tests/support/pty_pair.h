// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A pseudo-terminal pair for tests: the code under test opens `SlavePath()` like any serial port,
// the test plays the device on the master side. The slave is kept open here too (`KeepSlaveOpen`),
// so that the line does not hang up between the test's own opens and closes.
class PtyPair {
public:
  explicit PtyPair(bool keepSlaveOpen = true);
  ~PtyPair();
  PtyPair(const PtyPair &) = delete;
  PtyPair &operator=(const PtyPair &) = delete;

  const std::string &SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_; }

  // Writes all bytes to the master side (what the device sends).
  void Write(const std::vector<uint8_t> &bytes);
  void Write(const std::string &text);
  // Reads what the program sent until `count` bytes arrived or `timeout` ran out.
  std::vector<uint8_t> Read(size_t count, std::chrono::milliseconds timeout);
  // Reads until the line stays quiet for `quiet` (or `timeout` runs out overall).
  std::vector<uint8_t> ReadUntilQuiet(std::chrono::milliseconds quiet,
                                      std::chrono::milliseconds timeout);
  // Closes the master: the slave side sees a hang-up, as when a USB adapter is pulled.
  void HangUp();

private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

} // namespace testsupport
