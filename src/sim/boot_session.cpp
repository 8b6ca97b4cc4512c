// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/boot_session.h"

#include <algorithm>

namespace sim {

using std::chrono::milliseconds;

uint8_t BlockChecksum(const std::vector<uint8_t> &data) {
  unsigned sum = static_cast<unsigned>(data.size());
  for (uint8_t b : data)
    sum += b;
  return static_cast<uint8_t>(sum);
}

BootSession::BootSession(BootLine &line, BootSettings settings)
    : line_(line), settings_(std::move(settings)), random_(settings_.seed) {}

BootSession::Clock::time_point BootSession::Within(milliseconds wait) const {
  return std::min(Clock::now() + wait, deadline_);
}

bool BootSession::Announce(BootResult &result) {
  const std::string announcement = "*" + settings_.code + "#";
  bool started = false;
  while (!started) {
    if (line_.Stopped() || line_.RestartPending() || !line_.Write(announcement))
      return false;
    auto next = Within(milliseconds(settings_.announceMs));
    while (!started) {
      auto byte = line_.Read(next);
      if (!byte)
        break;
      started = *byte == 'A'; // anything else before the start command is not for us
    }
    if (line_.RestartPending())
      return false;
    if (!started && Clock::now() >= deadline_) {
      result.failure = "no start command (A) before the time-out";
      return false;
    }
  }
  if (settings_.code.empty())
    return true;
  // With a processor code the loader follows "A" with byte 200 and the image size note.
  auto marker = line_.Read(Within(milliseconds(settings_.reaskMs)));
  if (!marker || *marker != 200) {
    result.failure =
        marker ? "expected byte 200 after the start command, got " + std::to_string(*marker)
               : "no byte 200 after the start command";
    return false;
  }
  auto note = line_.Read(Within(milliseconds(settings_.reaskMs)));
  if (!note) {
    result.failure = "no image size note after byte 200";
    return false;
  }
  result.sizeNote = *note;
  return true;
}

void BootSession::Reject(BootResult &result) {
  if (line_.RestartPending())
    return; // a reset controller reports nothing about the block it was receiving
  ++result.retries;
  // What is still coming of a bad block must not be taken for the next one; and the "w" and the
  // next "?" must not reach the loader in one chunk, or it loses the "?".
  line_.DrainUntilQuiet(milliseconds(settings_.wGapMs), deadline_);
  line_.Write("w");
  line_.DrainUntilQuiet(milliseconds(settings_.wGapMs), deadline_);
}

BootResult BootSession::Run() {
  BootResult result;
  deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(settings_.timeoutS));
  for (;;) {
    if (Announce(result)) {
      Transfer(result);
      if (result.complete || !line_.RestartPending())
        return result;
    } else if (!line_.RestartPending()) {
      if (result.failure.empty())
        result.failure = "stopped";
      return result;
    }
    // Restarted, as a reset controller does: the transfer so far is forgotten, and what the
    // loader still sends of it is not taken for an answer to the new announcement.
    line_.TakeRestart();
    line_.DrainUntilQuiet(milliseconds(settings_.wGapMs), deadline_);
    const int retries = result.retries;
    result = BootResult{};
    result.retries = retries;
    ++result.restarts;
  }
}

void BootSession::Transfer(BootResult &result) {
  auto started = Clock::now();
  // A loader that saw two announcements answers twice: let the line settle before asking.
  line_.DrainUntilQuiet(milliseconds(settings_.wGapMs), deadline_);
  std::string request = "?";
  while (Clock::now() < deadline_ && !line_.Stopped() && !line_.RestartPending()) {
    if (!line_.Write(request))
      break;
    auto count = line_.Read(Within(milliseconds(settings_.reaskMs)));
    if (!count) {
      ++result.retries; // unanswered: ask the same again
      continue;
    }
    if (*count > 128) {
      Reject(result);
      request = "?";
      continue;
    }
    std::vector<uint8_t> data;
    std::optional<uint8_t> sum;
    while (data.size() < *count) {
      auto b = line_.Read(Within(milliseconds(settings_.reaskMs)));
      if (!b)
        break;
      data.push_back(*b);
    }
    if (data.size() == *count)
      sum = line_.Read(Within(milliseconds(settings_.reaskMs)));
    bool good = sum && *sum == BlockChecksum(data);
    if (!good || (*count > 0 && random_.Chance(settings_.errorRate))) {
      Reject(result);
      request = "?";
      continue;
    }
    if (*count == 0) {
      line_.Write("$#$");
      result.complete = true;
      result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
      return;
    }
    if (result.flash.size() + data.size() > kFlashSize) {
      result.failure = "the image does not fit the 262144-byte flash";
      return;
    }
    result.flash.insert(result.flash.end(), data.begin(), data.end());
    ++result.blocks;
    request = "o?";
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  result.failure = line_.Stopped()
                       ? "stopped"
                       : "time-out after " + std::to_string(result.flash.size()) + " bytes";
}

} // namespace sim
