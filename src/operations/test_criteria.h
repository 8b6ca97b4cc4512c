// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The site's rules for the periodic test run, and the judgement of one run against them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/text.h"
#include "operations/operation_records.h"

namespace operations {

struct TTestCriteria {
  std::chrono::milliseconds MinDuration{30 * 60 * 1000};
  bool CheckDuration = true;
  double MinLoadFraction = 0.30; // of the unit's rated power, mean over the run
  bool CheckLoad = true;
  bool CheckNoAlarm = true;
  bool CheckVoltage = true;   // registers 11-13 inside 404..406 of the parameter block
  bool CheckFrequency = true; // register 17 inside 409..411
  // A test is overdue this long after the last one passed (the codes allow 20 to 40 days).
  std::chrono::hours OverdueAfter{40 * 24};
};

// The generator's limits from a parameter block (registers 401 to 447).
struct TGeneratorLimits {
  double MinVolts = 0, MaxVolts = 0, MinHertz = 0, MaxHertz = 0;
};
// Limits from a block read from `startReg` (none unless it holds 404 to 411).
std::optional<TGeneratorLimits> LimitsFromParameters(std::uint16_t startReg,
                                                     std::span<const std::uint16_t> values);

struct TVerdict {
  TTestResult Result = TTestResult::trNone;
  // "; " apart: what failed, and what could not be judged, in Portuguese as the log keeps it
  // (TestReasonsText() makes the texts to translate of it again).
  std::string Reasons;
};

// Judges a closed run. `ratedKw` 0: the load is not judged (said in the reasons); no limits:
// voltage and frequency are not judged either.
TVerdict JudgeTest(const TRun &run, const TTestCriteria &criteria, double ratedKw,
                   const std::optional<TGeneratorLimits> &limits);

// The reasons of a judged run (TRun::TestReasons, TVerdict::Reasons) as a text to translate:
// each reason this program writes is recognised with its values; one it does not know (a
// newer program's) stays as it is.
z48::TText TestReasonsText(const std::string &reasons);

} // namespace operations
