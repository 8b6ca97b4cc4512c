// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_loader.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

// Plays the sending side of a firmware transfer on a raw serial line, driven by single characters
// from the boot loader. Serve waits for an announcement between "*" and "#", answers it, and then
// sends one counted and checksummed block for each accepted "?" until "$#$" or the timeout. The
// damage and ignoreRequests settings belong before Serve. The received text, the chunks and the
// block count add up across calls, while the image position and request count start afresh.
ScriptedLoader::ScriptedLoader(const std::string &path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0)
    throw std::runtime_error("cannot open " + path);
  termios t{};
  tcgetattr(fd_, &t);
  cfmakeraw(&t);
  tcsetattr(fd_, TCSANOW, &t);
}

ScriptedLoader::~ScriptedLoader() {
  ::close(fd_);
}

void ScriptedLoader::Send(const std::vector<uint8_t> &bytes) {
  if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("loader write failed");
}

bool ScriptedLoader::Serve(const std::vector<uint8_t> &image, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  bool started = false, ackRequired = false, sawO = false;
  size_t position = 0, blockStart = 0;
  int requests = 0;
  std::string pendingAnnouncement;
  bool inAnnouncement = false;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd_, POLLIN, 0};
    // The short wait lets the loop look at the deadline even when the line stays idle.
    if (poll(&p, 1, 20) <= 0)
      continue;
    char buf[512];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0)
      return false;
    chunks.emplace_back(buf, static_cast<size_t>(n));
    for (ssize_t i = 0; i < n; ++i) {
      char c = buf[i];
      received += c;
      // Comparing the end of all text received so far finds the marker even when it is split over
      // two reads.
      if (received.size() >= 3 && received.compare(received.size() - 3, 3, "$#$") == 0)
        return true;
      if (!started) {
        if (c == '*') {
          inAnnouncement = true;
          pendingAnnouncement.clear();
        } else if (c == '#' && inAnnouncement) {
          announcement = pendingAnnouncement;
          started = true;
          Send({'A'});
          // Both divisions round down: 12800 bytes give 100 and then 5, while 12799 give 99 and
          // then 4.
          if (!announcement.empty()) // the size note: (size div 128) div 20
            Send({200, static_cast<uint8_t>(image.size() / 128 / 20)});
        } else if (inAnnouncement) {
          pendingAnnouncement += c;
        }
        continue;
      }
      if (c == 'o') {
        sawO = true;
      } else if (c == 'w') {
        // Goes back to the last block sent and lifts the need for "o", so the next "?" repeats
        // that block.
        position = blockStart;
        ackRequired = false;
        sawO = false;
      } else if (c == '?' && (!ackRequired || sawO)) {
        // A request left unanswered below passes here too, so its repeat needs an "o" or "w"
        // first.
        ackRequired = true;
        sawO = false;
        if (ignoreRequests.count(requests++) != 0)
          continue;
        // An image of 300 bytes goes out as 128, 128 and 44 bytes. After that the count is 0 and
        // the block is two zero bytes.
        size_t count = std::min<size_t>(128, image.size() - position);
        std::vector<uint8_t> block{static_cast<uint8_t>(count)};
        unsigned sum = static_cast<unsigned>(count);
        for (size_t k = 0; k < count; ++k) {
          block.push_back(image[position + k]);
          sum += image[position + k];
        }
        // The checksum is the low byte of count plus data: 2, 255 and 1 add up to 258, which is
        // sent as 2.
        block.push_back(static_cast<uint8_t>(sum));
        // The key is the running block number, which a resend also advances, so the repeat of a
        // damaged block has a number of its own.
        if (auto d = damage.find(blocksSent); d != damage.end()) {
          if (d->second == Damage::Checksum)
            ++block.back();
          else if (d->second == Damage::Count)
            block[0] = 200; // more than a block may hold
          else
            block.resize(std::min<size_t>(block.size(), 11)); // the line drops the rest
          damage.erase(d);
        }
        blockStart = position;
        position += count;
        ++blocksSent;
        Send(block);
      }
    }
  }
  return false;
}
