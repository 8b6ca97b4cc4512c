// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Summary of transaction times for --repeat.

#include <cstddef>
#include <string>
#include <vector>

namespace z48mb {

struct TTimingSummary {
  std::size_t Count = 0;
  double MeanMs = 0, MedianMs = 0, P95Ms = 0, MinMs = 0, MaxMs = 0;
};

// Returns count, mean, median (the middle time, or the mean of the middle two), 95th percentile
// (nearest rank: the smallest time that at least 95 % of the times do not exceed), minimum and
// maximum of `ms`; all zero for no times.
TTimingSummary SummarizeTimings(std::vector<double> ms);

// Returns "mean 12.345 ms median ... p95 ... min ... max ..." with three decimals.
std::string FormatTimingSummary(const TTimingSummary &s);

} // namespace z48mb
