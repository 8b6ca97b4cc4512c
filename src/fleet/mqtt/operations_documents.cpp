// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/operations_documents.h"

#include <time.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "operations/report_data.h"

namespace fleet {

using operations::TOperationsEvent;

TUnitEvent OperationsEvent(const std::string &unitId, const TOperationsEvent &e) {
  TUnitEvent u;
  u.UnitId = unitId;
  u.UnixMs = e.TimeMs;
  u.Kind = operations::EventName(e.Kind);
  if (e.Run) {
    const auto &r = *e.Run;
    u.Code = static_cast<int>(r.DurationMs() / 1000);
    u.Text = "Funcionamento de " + operations::DurationText(r.DurationMs()) + " (" +
             operations::CauseCaption(r.Cause) + ", " + operations::EndCaption(r.End) + "), " +
             operations::DecimalText(r.EnergyKWh, 1) + " kWh";
    if (e.Kind == TOperationsEvent::TKind::okTestFailed)
      u.Text = "Teste reprovado: " + r.TestReasons;
    else if (e.Kind == TOperationsEvent::TKind::okTestPassed)
      u.Text = "Teste aprovado: " + u.Text;
  } else if (e.Outage) {
    const auto &o = *e.Outage;
    u.Code = static_cast<int>(o.DurationMs() / 1000);
    u.Text = "Falta de rede de " + operations::DurationText(o.DurationMs()) +
             (o.Brief ? " (breve)" : "") +
             (o.TransferMs ? ", gerador em carga após " + operations::DurationText(*o.TransferMs)
                           : std::string(", sem transferência"));
  } else if (e.Maintenance) {
    u.Text = "Manutenção em " + operations::DecimalText(e.Maintenance->HoursLeft, 0) + " h" +
             (e.Maintenance->DaysLeft
                  ? " ou " + std::to_string(*e.Maintenance->DaysLeft) + " dias"
                  : std::string());
  }
  return u;
}

std::string MaintenanceDocument(const operations::TMaintenanceStatus &m,
                                const operations::TTestStatus &t, std::int64_t unixMs) {
  nlohmann::ordered_json j;
  j["time"] = unixMs;
  j["due_hours_left"] = std::round(m.HoursLeft * 10) / 10;
  if (m.DueDateMs) {
    const time_t s = static_cast<time_t>(*m.DueDateMs / 1000);
    tm local{};
    localtime_r(&s, &local);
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
  if (m.IntervalHours)
    j["interval_h"] = *m.IntervalHours;
  if (m.WarnWhenDue)
    j["warn_when_due"] = *m.WarnWhenDue;
  if (t.LastPassed)
    j["last_test_passed"] = t.LastPassed->EndMs;
  else
    j["last_test_passed"] = nullptr;
  j["test_overdue"] = t.Overdue;
  return j.dump();
}

} // namespace fleet
