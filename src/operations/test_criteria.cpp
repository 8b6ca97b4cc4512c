// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/test_criteria.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace operations {

namespace {

// Judges a test run against the site's criteria, and turns the stored reasons back into
// translatable texts. JudgeTest checks duration, load, alarms, voltage and frequency in turn, and
// Add appends a filled-in Portuguese sentence for each finding. TestReasonsText goes the other
// way: it splits the stored string at the separator, and ReasonText finds the sentence pattern
// that fits and recovers its values. Both directions share kReasons, so its wording is also the
// format of what has been stored.
std::string Number(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  for (char &c : s)
    if (c == '.')
      c = ',';
  return s;
}

// The reasons a verdict gives. The log keeps them filled in, in Portuguese; the same sources
// read them back for a translation.
enum TReason : std::size_t {
  // These values index kReasons, so both lists must keep the same order.
  rsShort,
  rsLoadNotJudged,
  rsLowLoad,
  rsAlarm,
  rsLimitsNotJudged,
  rsVoltage,
  rsFrequency,
  rsNoVoltage,
  kReasonCount
};
// A reworded pattern no longer matches reasons stored with the old wording; those are then shown
// as they stand, untranslated.
constexpr std::array<const char *, kReasonCount> kReasons{
    Z48_NOOP("operations", "duração %1 min, abaixo de %2 min"),
    Z48_NOOP("operations", "carga não avaliada (potência nominal não informada)"),
    Z48_NOOP("operations", "carga média %1 kW, abaixo de %2 % de %3 kW"),
    Z48_NOOP("operations", "alarme %1"),
    Z48_NOOP("operations", "tensão e frequência não avaliadas (sem parâmetros lidos)"),
    Z48_NOOP("operations", "tensão %1 a %2 V, fora de %3 a %4 V"),
    Z48_NOOP("operations", "frequência %1 a %2 Hz, fora de %3 a %4 Hz"),
    Z48_NOOP("operations", "gerador sem tensão"),
};
constexpr const char *kReasonContext = "operations";
// Stored reasons are split at this text, so no pattern or value may contain it. The alarm codes
// are joined with ", " for that reason.
constexpr std::string_view kReasonSeparator = "; ";

// `values` fill %1, %2 and so on in order, so their count must agree with the pattern's
// placeholders.
void Add(std::string &reasons, TReason reason, const std::vector<std::string> &values = {}) {
  z48::TText text(kReasonContext, kReasons[reason]);
  for (const std::string &v : values)
    text.Arg(v);
  if (!reasons.empty())
    reasons += kReasonSeparator;
  reasons += text.Portuguese();
}

// Matches `text` against `pattern` from `p` and `t` on, each %1..%9 taking at least one
// character; fills `values` (by placeholder number) on a match.
bool Match(std::string_view pattern, std::size_t p, std::string_view text, std::size_t t,
           std::vector<std::string> &values) {
  if (p == pattern.size())
    return t == text.size();
  if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] >= '1' &&
      pattern[p + 1] <= '9') {
    const auto n = static_cast<std::size_t>(pattern[p + 1] - '1');
    if (values.size() <= n)
      values.resize(n + 1);
    // Tries the shortest value first and lengthens it until the rest of the pattern fits. In
    // "alarme 12" the value "1" leaves a "2" over and fails, then "12" matches. Values left by a
    // failed try are overwritten by the next.
    for (std::size_t end = t + 1; end <= text.size(); ++end) {
      values[n] = std::string(text.substr(t, end - t));
      if (Match(pattern, p + 2, text, end, values))
        return true;
    }
    return false;
  }
  return t < text.size() && pattern[p] == text[t] && Match(pattern, p + 1, text, t + 1, values);
}

// The first pattern that matches the whole reason wins.
z48::TText ReasonText(std::string_view reason) {
  for (const char *source : kReasons) {
    std::vector<std::string> values;
    if (!Match(source, 0, reason, 0, values))
      continue;
    z48::TText text(kReasonContext, source);
    for (std::string &v : values)
      text.Arg(std::move(v));
    return text;
  }
  // An unknown reason travels as the value of a bare "%1", so its text comes through unchanged.
  return z48::TText("", "%1").Arg(std::string(reason));
}

} // namespace

std::optional<TGeneratorLimits> LimitsFromParameters(std::uint16_t startReg,
                                                     std::span<const std::uint16_t> values) {
  const auto reg = [&](int r) { return values[static_cast<std::size_t>(r - startReg)]; };
  // Must come before any call of `reg`, which indexes without a check. From 401, ten values end at
  // 410 and are refused; eleven reach 411 and are enough.
  if (startReg > 404 || startReg + values.size() <= 411)
    return std::nullopt;
  return TGeneratorLimits{static_cast<double>(reg(404)), static_cast<double>(reg(406)),
                          static_cast<double>(reg(409)), static_cast<double>(reg(411))};
}

// Every check runs even after one has failed, so the reasons list all that was found. What cannot
// be judged adds a reason but does not fail the run.
TVerdict JudgeTest(const TRun &run, const TTestCriteria &c, double ratedKw,
                   const std::optional<TGeneratorLimits> &limits) {
  TVerdict v;
  bool failed = false;
  const double minutes = static_cast<double>(run.DurationMs()) / 60000.0;
  if (c.CheckDuration && run.DurationMs() < c.MinDuration.count()) {
    failed = true;
    Add(v.Reasons, rsShort,
        {Number(minutes, 1), Number(static_cast<double>(c.MinDuration.count()) / 60000.0, 1)});
  }
  if (c.CheckLoad) {
    const double hours = static_cast<double>(run.DurationMs()) / 3.6e6;
    // Mean power is energy over time: 10 kWh in half an hour is 20 kW, which fails a 30 % minimum
    // on a 100 kW set. A run of no length counts as 0 kW, avoiding a division by zero.
    const double meanKw = hours > 0 ? run.EnergyKWh / hours : 0;
    if (ratedKw <= 0) {
      Add(v.Reasons, rsLoadNotJudged);
    } else if (meanKw < c.MinLoadFraction * ratedKw) {
      failed = true;
      Add(v.Reasons, rsLowLoad,
          {Number(meanKw, 1), Number(c.MinLoadFraction * 100, 0), Number(ratedKw, 1)});
    }
  }
  if (c.CheckNoAlarm && !run.Alarms.empty()) {
    failed = true;
    std::string codes;
    for (int a : run.Alarms)
      codes += (codes.empty() ? "" : ", ") + std::to_string(a);
    Add(v.Reasons, rsAlarm, {codes});
  }
  if (c.CheckVoltage || c.CheckFrequency) {
    if (!limits) {
      Add(v.Reasons, rsLimitsNotJudged);
    } else {
      const TRange &u = run.GenVoltage, &f = run.GenFrequency;
      // Only Min is tested before both ends are read, so a TRange must set Min and Max together.
      // Values equal to a limit pass.
      if (c.CheckVoltage && u.Min &&
          (*u.Min < limits->MinVolts || *u.Max > limits->MaxVolts)) {
        failed = true;
        Add(v.Reasons, rsVoltage,
            {Number(*u.Min, 0), Number(*u.Max, 0), Number(limits->MinVolts, 0),
             Number(limits->MaxVolts, 0)});
      }
      if (c.CheckFrequency && f.Min &&
          (*f.Min < limits->MinHertz || *f.Max > limits->MaxHertz)) {
        failed = true;
        Add(v.Reasons, rsFrequency,
            {Number(*f.Min, 1), Number(*f.Max, 1), Number(limits->MinHertz, 0),
             Number(limits->MaxHertz, 0)});
      }
      // One reason covers both quantities, so it is given once even when neither was measured.
      if ((c.CheckVoltage && !u.Min) || (c.CheckFrequency && !f.Min)) {
        // The generator never delivered: nothing inside the limits either.
        failed = true;
        Add(v.Reasons, rsNoVoltage);
      }
    }
  }
  // A passed run can still carry reasons, namely those saying what was not judged.
  v.Result = failed ? TTestResult::trFailed : TTestResult::trPassed;
  return v;
}

z48::TText TestReasonsText(const std::string &reasons) {
  z48::TText text;
  std::size_t from = 0;
  while (from < reasons.size()) {
    std::size_t end = reasons.find(kReasonSeparator, from);
    if (end == std::string::npos)
      end = reasons.size();
    const z48::TText reason = ReasonText(std::string_view(reasons).substr(from, end - from));
    // Nests the text so far as %1 of a new pair, so each reason keeps its own pattern and values
    // for translation.
    text = text.Empty() ? reason : z48::TText("", "%1; %2").Arg(text).Arg(reason);
    from = end + kReasonSeparator.size();
  }
  return text;
}

} // namespace operations
