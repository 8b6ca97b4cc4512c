// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace loader {

// Cuts a received byte stream into packets framed by a start and a stop string, the way the boot
// loader's messages are recognised. Each detector keeps its own buffer, so several detectors can
// watch the same stream for different messages.
class TPacketDetector {
public:
  // A buffer that grows to this size without yielding a packet is thrown away whole, so a line
  // full of noise cannot make a detector grow without bound.
  static constexpr std::size_t MaxBufferSize = 1024;

  using TPacketEvent = std::function<void(TPacketDetector &sender, const std::string &text)>;

  TPacketDetector() = default;
  TPacketDetector(std::string startString, std::string stopString);

  const std::string &StartString() const { return startString_; }
  const std::string &StopString() const { return stopString_; }
  // Setting a different text discards the buffer and leaves the packet state; the same text
  // changes nothing.
  void SetStartString(const std::string &text);
  void SetStopString(const std::string &text);

  // Appends a received chunk and raises OnPacket for every complete packet in it, in order. The
  // handler may change this detector's strings; what was left in the buffer is then discarded.
  void Feed(const std::string &chunk);

  const std::string &Buffer() const { return buffer_; }
  bool InPacket() const { return inPacket_; }

  // Raised with the packet text, start and stop strings removed.
  TPacketEvent OnPacket;

protected:
  virtual void DoPacket(const std::string &text);

private:
  void Discard();

  std::string startString_;
  std::string stopString_;
  std::string buffer_;
  bool inPacket_ = false;
  // Bumped by every discard, so Feed can tell that a handler reset the buffer under it.
  unsigned generation_ = 0;
};

} // namespace loader
