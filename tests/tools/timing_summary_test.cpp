// SPDX-License-Identifier: GPL-3.0-or-later
// The --repeat timing summary.

#include <gtest/gtest.h>

#include "tools/timing_summary.h"

namespace z48mb {
namespace {

// Checks the figures computed from a list of durations and the text made from them, including one,
// three and no samples.
TEST(TimingSummary, NearestRankPercentile) {
  // 1..20 ms: 95 % of 20 is rank 19.
  std::vector<double> ms;
  // Added from 20 down to 1, so the result must not depend on input order: the 19th value as added
  // would be 2, not 19.
  for (int i = 20; i >= 1; --i)
    ms.push_back(i);
  const TTimingSummary s = SummarizeTimings(ms);
  EXPECT_EQ(s.Count, 20u);
  EXPECT_DOUBLE_EQ(s.MeanMs, 10.5);
  EXPECT_DOUBLE_EQ(s.MedianMs, 10.5) << "mean of the middle two";
  EXPECT_DOUBLE_EQ(s.P95Ms, 19);
  EXPECT_DOUBLE_EQ(s.MinMs, 1);
  EXPECT_DOUBLE_EQ(s.MaxMs, 20);
  EXPECT_EQ(FormatTimingSummary(s),
            "mean 10.500 ms median 10.500 ms p95 19.000 ms min 1.000 ms max 20.000 ms");
}

TEST(TimingSummary, SmallCounts) {
  // Rank ceil(0.95 * 1) = 1, the only sample.
  EXPECT_DOUBLE_EQ(SummarizeTimings({7}).P95Ms, 7);
  // Rank ceil(0.95 * 3) = 3: the largest of three.
  EXPECT_DOUBLE_EQ(SummarizeTimings({3, 1, 2}).P95Ms, 3);
  EXPECT_DOUBLE_EQ(SummarizeTimings({3, 1, 2}).MedianMs, 2);
  // No samples must give zeros, not a read from an empty list.
  const TTimingSummary none = SummarizeTimings({});
  EXPECT_EQ(none.Count, 0u);
  EXPECT_DOUBLE_EQ(none.MaxMs, 0);
}

} // namespace
} // namespace z48mb
