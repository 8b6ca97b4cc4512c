// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sim {

// A small generator with a fixed algorithm (splitmix64), so that `--seed N` repeats the same
// faults and noise on every machine and library version.
class SeededRandom {
public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // True with probability `p` (p <= 0 never, p >= 1 always).
  bool Chance(double p) { return Unit() < p; }
  // Uniform integer in [0, n); n must be > 0.
  uint64_t Below(uint64_t n) { return Next() % n; }
  // Uniform in [-amplitude, amplitude].
  double Noise(double amplitude) { return (Unit() * 2.0 - 1.0) * amplitude; }

private:
  uint64_t state_;
};

} // namespace sim
