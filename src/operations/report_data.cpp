// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/report_data.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "history/local_time.h"
#include "operations/operations_store.h"

namespace operations {

namespace {

// The month and year as one text: languages write them in different orders.
const char *const kMonths[] = {
    Z48_NOOP("operations", "janeiro de %1"),  Z48_NOOP("operations", "fevereiro de %1"),
    Z48_NOOP("operations", "março de %1"),    Z48_NOOP("operations", "abril de %1"),
    Z48_NOOP("operations", "maio de %1"),     Z48_NOOP("operations", "junho de %1"),
    Z48_NOOP("operations", "julho de %1"),    Z48_NOOP("operations", "agosto de %1"),
    Z48_NOOP("operations", "setembro de %1"), Z48_NOOP("operations", "outubro de %1"),
    Z48_NOOP("operations", "novembro de %1"), Z48_NOOP("operations", "dezembro de %1")};

} // namespace

// The size and the dash are checked first, then sscanf must convert exactly two numbers. `tail`
// catches a leftover character: "2026-1x" converts three items and is refused.
std::optional<TPeriod> MonthPeriod(const std::string &text) {
  int year = 0, month = 0;
  char tail = 0;
  if (text.size() != 7 || text[4] != '-' ||
      std::sscanf(text.c_str(), "%4d-%2d%c", &year, &month, &tail) != 2 || year < 1970 ||
      year > 9999 || month < 1 || month > 12)
    return std::nullopt;
  TPeriod p;
  p.FromMs = history::LocalTimeMs(year, month, 1);
  // The end is the first instant of the next month, since periods are half-open. December has to
  // step into January of the next year: "2026-12" ends where 2027-01 begins.
  p.ToMs = month == 12 ? history::LocalTimeMs(year + 1, 1, 1) : history::LocalTimeMs(year, month + 1, 1);
  p.CaptionText = z48::TText(kOperationsTextContext, kMonths[month - 1]).Arg(std::to_string(year));
  p.Caption = p.CaptionText.Portuguese();
  return p;
}

// Adds up exactly the rows it is given, so the totals agree with the lists shown beside them.
// Outages of 5 s and 20 s give a total of 25000 ms and a longest of 20000 ms.
TTotals Totals(const std::vector<TRun> &runs, const std::vector<TOutage> &outages) {
  TTotals t;
  for (const TRun &r : runs) {
    t.RunMs += r.DurationMs();
    t.EnergyKWh += r.EnergyKWh;
    ++t.Runs;
  }
  for (const TOutage &o : outages) {
    ++t.Outages;
    t.OutageMs += o.DurationMs();
    t.LongestOutageMs = std::max(t.LongestOutageMs, o.DurationMs());
  }
  return t;
}

// Units come out in the order of `units`, and one without rows in the period still gets its entry.
// Site is not filled in here.
TReport CollectReport(TOperationsStore &store,
                      const std::vector<std::pair<std::uint8_t, std::string>> &units,
                      std::uint8_t unit, const TPeriod &period, std::int64_t nowMs,
                      const TTestCriteria &criteria, const TDueSoon &dueSoon) {
  TReport r;
  r.Period = period;
  for (const auto &[address, name] : units) {
    if (unit != 0 && address != unit)
      continue;
    TUnitReport u;
    u.Unit = address;
    u.Name = name;
    u.Runs = store.Runs(address, period.FromMs, period.ToMs);
    u.Outages = store.Outages(address, period.FromMs, period.ToMs);
    u.Journal = store.Journal(address, period.FromMs, period.ToMs);
    u.Total = Totals(u.Runs, u.Outages);
    // For a past month the test is judged as of the month's end, for the current one as of now.
    u.Test = TestStatus(store, address, std::min(nowMs, period.ToMs), criteria);
    // Maintenance uses the present time whatever the period, and stays unset for a unit without
    // saved registers.
    if (auto m = store.Maintenance(address))
      u.Maintenance = MaintenanceStatus(*m, nowMs, dueSoon);
    r.Units.push_back(std::move(u));
  }
  return r;
}

std::string DurationText(std::int64_t ms) {
  // Rounds to whole seconds before the form is chosen, so 59600 ms becomes 60 s and prints "1 min
  // 00 s", not "60 s". From an hour on the seconds are dropped: 3659 s gives "1 h 00 min".
  const std::int64_t s = (ms + 500) / 1000;
  char buf[48];
  if (s < 60)
    std::snprintf(buf, sizeof buf, "%lld s", static_cast<long long>(s));
  else if (s < 3600)
    std::snprintf(buf, sizeof buf, "%lld min %02lld s", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  else
    std::snprintf(buf, sizeof buf, "%lld h %02lld min", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60));
  return buf;
}

// Fractions of a second are cut, not rounded. localtime_r fills a local buffer, so calls do not
// share a result.
std::string LocalText(std::int64_t ms) {
  const time_t t = static_cast<time_t>(ms / 1000);
  tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &local);
  return buf;
}

// Only the decimal point is replaced; thousands are not grouped, so 1234.5 gives "1234,5".
std::string DecimalText(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

} // namespace operations
