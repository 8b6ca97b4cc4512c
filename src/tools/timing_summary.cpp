// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/timing_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace z48mb {

// Boils a run of transaction times down to a few figures and formats them as one line. The times
// arrive by value, so the sort touches only this copy; percentile, median, minimum and maximum
// then read it by position.
TTimingSummary SummarizeTimings(std::vector<double> ms) {
  TTimingSummary s;
  // An empty list must leave here, or the mean would divide by zero and rank - 1 would wrap.
  if (ms.empty())
    return s;
  std::sort(ms.begin(), ms.end());
  s.Count = ms.size();
  s.MeanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  // Nearest rank, in integers so that 95 % of 20 is exactly rank 19.
  const std::size_t rank = (95 * ms.size() + 99) / 100;
  s.P95Ms = ms[rank - 1];
  const std::size_t mid = ms.size() / 2;
  s.MedianMs = ms.size() % 2 == 1 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2;
  s.MinMs = ms.front();
  s.MaxMs = ms.back();
  return s;
}

std::string FormatTimingSummary(const TTimingSummary &s) {
  char text[160];
  std::snprintf(text, sizeof text,
                "mean %.3f ms median %.3f ms p95 %.3f ms min %.3f ms max %.3f ms", s.MeanMs,
                s.MedianMs, s.P95Ms, s.MinMs, s.MaxMs);
  return text;
}

} // namespace z48mb
