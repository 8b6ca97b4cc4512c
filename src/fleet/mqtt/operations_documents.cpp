// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/operations_documents.h"

#include <time.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "history/local_time.h"
#include "operations/report_data.h"

namespace fleet {

using operations::TOperationsEvent;

namespace {
// The operations log's captions ("Falta de rede", "Parada") are its own texts, translated in its
// context; taken as they come, a caption or already a text.
z48::TText Caption(const char *caption) {
  return z48::TText("operations", caption);
}
// Overload resolution picks between the two by what CauseCaption and EndCaption return, so the
// calls below read the same for either type. The attribute keeps the compiler quiet about the one
// that is not picked.
[[maybe_unused]] const z48::TText &Caption(const z48::TText &caption) {
  return caption;
}
} // namespace

// The first of Run, Outage and Maintenance that is set decides the text and code. An event with
// none of them leaves with its unit, time and kind only, and a maintenance event leaves Code at
// its default. The text stays a translatable one here; EventDocument puts it in the catalog's
// language.
TUnitEvent OperationsEvent(const std::string &unitId, const TOperationsEvent &e) {
  TUnitEvent u;
  u.UnitId = unitId;
  u.UnixMs = e.TimeMs;
  u.Kind = operations::EventName(e.Kind);
  if (e.Run) {
    const auto &r = *e.Run;
    // Integer division drops the part second: a run of 90999 ms gives code 90.
    u.Code = static_cast<int>(r.DurationMs() / 1000);
    // Built before the kind is looked at because two branches use it: as the whole text of an
    // ordinary run, and as the argument inside the passed test's sentence.
    const auto run = Z48_TEXT("fleet", "Funcionamento de %1 (%2, %3), %4 kWh")
                         .Arg(operations::DurationText(r.DurationMs()))
                         .Arg(Caption(operations::CauseCaption(r.Cause)))
                         .Arg(Caption(operations::EndCaption(r.End)))
                         .Arg(operations::DecimalText(r.EnergyKWh, 1));
    if (e.Kind == TOperationsEvent::TKind::okTestFailed)
      // The reasons are stored with the run as the operations log wrote them.
      u.Text = Z48_TEXT("fleet", "Teste reprovado: %1").Arg(r.TestReasons);
    else if (e.Kind == TOperationsEvent::TKind::okTestPassed)
      u.Text = Z48_TEXT("fleet", "Teste aprovado: %1").Arg(run);
    else
      u.Text = run;
  } else if (e.Outage) {
    const auto &o = *e.Outage;
    // The code of an outage is its length in whole seconds, as for a run.
    u.Code = static_cast<int>(o.DurationMs() / 1000);
    const std::string lasted = operations::DurationText(o.DurationMs());
    // Whole sentences, so each language can put the brief outage where it reads well.
    if (o.TransferMs)
      u.Text = (o.Brief ? Z48_TEXT("fleet", "Falta de rede de %1 (breve), gerador em carga após %2")
                        : Z48_TEXT("fleet", "Falta de rede de %1, gerador em carga após %2"))
                   .Arg(lasted)
                   .Arg(operations::DurationText(*o.TransferMs));
    else
      u.Text = (o.Brief ? Z48_TEXT("fleet", "Falta de rede de %1 (breve), sem transferência")
                        : Z48_TEXT("fleet", "Falta de rede de %1, sem transferência"))
                   .Arg(lasted);
  } else if (e.Maintenance) {
    const std::string hours = operations::DecimalText(e.Maintenance->HoursLeft, 0);
    if (e.Maintenance->DaysLeft)
      u.Text = Z48_TEXT("fleet", "Manutenção em %1 h ou %2 dias")
                   .Arg(hours)
                   .Arg(std::to_string(*e.Maintenance->DaysLeft));
    else
      u.Text = Z48_TEXT("fleet", "Manutenção em %1 h").Arg(hours);
  }
  return u;
}

// The ordered JSON type keeps the keys in the order they are set here. An unknown due date or test
// is written as null, so those keys are present in every document.
std::string MaintenanceDocument(const operations::TMaintenanceStatus &m,
                                const operations::TTestStatus &t, std::int64_t unixMs) {
  nlohmann::ordered_json j;
  j["time"] = unixMs;
  // Rounds to one decimal: 20.46 becomes 204.6, then 205, then 20.5.
  j["due_hours_left"] = std::round(m.HoursLeft * 10) / 10;
  // DueDateMs alone guards both values, so whoever fills the status must set DaysLeft whenever it
  // sets DueDateMs.
  if (m.DueDateMs) {
    const time_t s = static_cast<time_t>(*m.DueDateMs / 1000);
    // The date is the calendar day in the process's time zone, so the same instant can give
    // another date under another zone.
    tm local{};
    localtime_r(&s, &local);
    // A date such as 2027-06-15 takes 10 characters and the terminator, which fits in 16.
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    j["due_date"] = date;
    j["due_days_left"] = *m.DaysLeft;
  } else {
    j["due_date"] = nullptr;
    j["due_days_left"] = nullptr;
  }
  j["due_soon"] = m.DueSoon;
  j["overdue"] = m.Overdue;
  // Unlike the due date, the interval and the warning flag are left out altogether when they are
  // not set.
  if (m.IntervalHours)
    j["interval_h"] = *m.IntervalHours;
  if (m.WarnWhenDue)
    j["warn_when_due"] = *m.WarnWhenDue;
  // This one is a number in Unix milliseconds, while last_test_time below is local time as text.
  if (t.LastPassed)
    j["last_test_passed"] = t.LastPassed->EndMs;
  else
    j["last_test_passed"] = nullptr;
  j["test_overdue"] = t.Overdue;
  // The last test and the last passed one are separate records: after a failure the result reads
  // "failed" while last_test_passed still holds the earlier success. Any result other than
  // trPassed counts as failed.
  if (t.Last) {
    j["last_test_result"] = t.Last->Test == operations::TTestResult::trPassed ? "passed" : "failed";
    j["last_test_time"] = history::IsoLocalTime(t.Last->EndMs);
  } else {
    j["last_test_result"] = nullptr;
    j["last_test_time"] = nullptr;
  }
  return j.dump();
}

} // namespace fleet
