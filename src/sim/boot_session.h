// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/boot_line.h"
#include "sim/seeded_random.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct BootSettings {
  std::string code = "B"; // processor code in the announcement; may be empty
  int announceMs = 1000;  // announcement repeated this often until "A" arrives
  int wGapMs = 50;        // quiet time after a "w" before asking again
  int reaskMs = 1000;     // a request left unanswered this long is asked again
  double errorRate = 0;   // probability of rejecting a good block
  uint64_t seed = 1;
  double timeoutS = 30; // bound on the whole session
};

// The largest image the controller's flash takes.
constexpr size_t kFlashSize = 262144;

// What came of a session.
struct BootResult {
  bool complete = false;      // the end block arrived and "$#$" was sent
  std::string failure;        // why not, when not complete
  std::vector<uint8_t> flash; // what was written, from offset 0
  int sizeNote = -1;          // N sent after byte 200; -1 when none came
  int blocks = 0;             // data blocks accepted
  int retries = 0;            // blocks rejected plus requests asked again
  int restarts = 0;           // "restart" commands taken
  double seconds = 0;         // from the start command to the end
};

// The checksum a block carries: the low 8 bits of the count plus its data bytes.
uint8_t BlockChecksum(const std::vector<uint8_t> &data);

// The boot loader's side of a firmware transfer: it announces itself, then drives the exchange
// block by block, as the controller's boot loader does.
class BootSession {
public:
  BootSession(BootLine &line, BootSettings settings);
  // Runs one transfer to its end, its failure or the time-out; a restart of the line starts it
  // over with a new announcement. Throws std::runtime_error when the line fails.
  BootResult Run();

private:
  using Clock = std::chrono::steady_clock;

  bool Announce(BootResult &result);
  // Asks for the image block by block until the end block, a failure, a stop or a restart.
  void Transfer(BootResult &result);
  // Rejects the block just received: "w", then the quiet time before the next request.
  void Reject(BootResult &result);
  Clock::time_point Within(std::chrono::milliseconds wait) const;

  BootLine &line_;
  BootSettings settings_;
  SeededRandom random_;
  Clock::time_point deadline_;
};

} // namespace sim
