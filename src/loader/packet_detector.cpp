// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/packet_detector.h"

#include <utility>

namespace loader {

TPacketDetector::TPacketDetector(std::string startString, std::string stopString)
    : startString_(std::move(startString)), stopString_(std::move(stopString)) {}

void TPacketDetector::SetStartString(const std::string &text) {
  if (text == startString_)
    return;
  startString_ = text;
  Discard();
}

void TPacketDetector::SetStopString(const std::string &text) {
  if (text == stopString_)
    return;
  stopString_ = text;
  Discard();
}

void TPacketDetector::Discard() {
  buffer_.clear();
  inPacket_ = false;
  ++generation_;
}

void TPacketDetector::Feed(const std::string &chunk) {
  buffer_ += chunk;
  for (;;) {
    if (!inPacket_) {
      if (startString_.empty()) {
        inPacket_ = true;
      } else {
        const auto at = buffer_.find(startString_);
        if (at == std::string::npos)
          break;
        buffer_.erase(0, at);
        inPacket_ = true;
      }
    }
    // A detector without a stop string never completes a packet; it only collects until the
    // size limit below empties it.
    if (stopString_.empty())
      break;
    const auto stop = buffer_.find(stopString_, startString_.size());
    if (stop == std::string::npos)
      break;
    const auto end = stop + stopString_.size();
    std::string text = buffer_.substr(startString_.size(), stop - startString_.size());
    buffer_.erase(0, end);
    inPacket_ = false;
    const unsigned before = generation_;
    DoPacket(text);
    if (generation_ != before)
      break; // the handler changed our strings: the rest of the buffer is gone
  }
  if (buffer_.size() >= MaxBufferSize)
    Discard();
}

void TPacketDetector::DoPacket(const std::string &text) {
  if (OnPacket)
    OnPacket(*this, text);
}

} // namespace loader
