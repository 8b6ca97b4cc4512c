// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/test_criteria.h"

#include <cstdio>

namespace operations {

namespace {

std::string Number(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  for (char &c : s)
    if (c == '.')
      c = ',';
  return s;
}

void Add(std::string &reasons, const std::string &what) {
  if (!reasons.empty())
    reasons += "; ";
  reasons += what;
}

} // namespace

std::optional<TGeneratorLimits> LimitsFromParameters(std::uint16_t startReg,
                                                     std::span<const std::uint16_t> values) {
  const auto reg = [&](int r) { return values[static_cast<std::size_t>(r - startReg)]; };
  if (startReg > 404 || startReg + values.size() <= 411)
    return std::nullopt;
  return TGeneratorLimits{static_cast<double>(reg(404)), static_cast<double>(reg(406)),
                          static_cast<double>(reg(409)), static_cast<double>(reg(411))};
}

TVerdict JudgeTest(const TRun &run, const TTestCriteria &c, double ratedKw,
                   const std::optional<TGeneratorLimits> &limits) {
  TVerdict v;
  bool failed = false;
  const double minutes = static_cast<double>(run.DurationMs()) / 60000.0;
  if (c.CheckDuration && run.DurationMs() < c.MinDuration.count()) {
    failed = true;
    Add(v.Reasons, "duração " + Number(minutes, 1) + " min, abaixo de " +
                       Number(static_cast<double>(c.MinDuration.count()) / 60000.0, 1) + " min");
  }
  if (c.CheckLoad) {
    const double hours = static_cast<double>(run.DurationMs()) / 3.6e6;
    const double meanKw = hours > 0 ? run.EnergyKWh / hours : 0;
    if (ratedKw <= 0) {
      Add(v.Reasons, "carga não avaliada (potência nominal não informada)");
    } else if (meanKw < c.MinLoadFraction * ratedKw) {
      failed = true;
      Add(v.Reasons, "carga média " + Number(meanKw, 1) + " kW, abaixo de " +
                         Number(c.MinLoadFraction * 100, 0) + " % de " + Number(ratedKw, 1) +
                         " kW");
    }
  }
  if (c.CheckNoAlarm && !run.Alarms.empty()) {
    failed = true;
    std::string codes;
    for (int a : run.Alarms)
      codes += (codes.empty() ? "" : ", ") + std::to_string(a);
    Add(v.Reasons, "alarme " + codes);
  }
  if (c.CheckVoltage || c.CheckFrequency) {
    if (!limits) {
      Add(v.Reasons, "tensão e frequência não avaliadas (sem parâmetros lidos)");
    } else {
      const TRange &u = run.GenVoltage, &f = run.GenFrequency;
      if (c.CheckVoltage && u.Min &&
          (*u.Min < limits->MinVolts || *u.Max > limits->MaxVolts)) {
        failed = true;
        Add(v.Reasons, "tensão " + Number(*u.Min, 0) + " a " + Number(*u.Max, 0) +
                           " V, fora de " + Number(limits->MinVolts, 0) + " a " +
                           Number(limits->MaxVolts, 0) + " V");
      }
      if (c.CheckFrequency && f.Min &&
          (*f.Min < limits->MinHertz || *f.Max > limits->MaxHertz)) {
        failed = true;
        Add(v.Reasons, "frequência " + Number(*f.Min, 1) + " a " + Number(*f.Max, 1) +
                           " Hz, fora de " + Number(limits->MinHertz, 0) + " a " +
                           Number(limits->MaxHertz, 0) + " Hz");
      }
      if ((c.CheckVoltage && !u.Min) || (c.CheckFrequency && !f.Min)) {
        // The generator never delivered: nothing inside the limits either.
        failed = true;
        Add(v.Reasons, "gerador sem tensão");
      }
    }
  }
  v.Result = failed ? TTestResult::trFailed : TTestResult::trPassed;
  return v;
}

} // namespace operations
