// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which scrape steps the centre lacks: the answer of a range query of
// count_over_time(z48_up{job,instance}[1.5 steps]) by unit has a point at every step near
// which a scrape came; the steps without one are the holes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fleet {

// The steps asked about: FirstS, FirstS + StepS, ... up to LastS (multiples of StepS).
struct TStepGrid {
  std::int64_t FirstS = 0;
  std::int64_t LastS = 0;
  int StepS = 10;
};

// The grid of the steps that end inside (fromS, toS], aligned to multiples of stepS, as the
// centre aligns a range query's points; spans laid end to end ask every step once.
TStepGrid GridFor(std::int64_t fromS, std::int64_t toS, int stepS);

// The query whose points mark the steps with a sample of each unit of one daemon.
std::string HoleQuery(const std::string &job, const std::string &instance, int stepS);

// The missing steps of each of `units` (a unit absent from the answer misses every step).
// Raises std::runtime_error when the answer is not a matrix.
std::map<std::string, std::vector<std::int64_t>> MissingSteps(const std::string &answer,
                                                              const std::vector<std::string> &units,
                                                              const TStepGrid &grid);

} // namespace fleet
