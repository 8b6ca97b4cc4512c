// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/report_csv.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text.h"
#include "history/csv_export.h"
#include "history/local_time.h"

namespace operations {

namespace {

// Turns a collected report into one CSV table in which runs, outages and journal entries share the
// same 27 columns, each kind of row leaving blank what does not apply to it. WriteReportCsv writes
// the header, gathers the rows of the report's units as a start time with finished texts, sorts
// them together by that time and passes them to Row. A column that is added or moved has to change
// in the header and in all three row lists alike, because nothing checks that their lengths agree.
std::string Seconds(std::int64_t ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(ms) / 1000.0);
  return buf;
}
// `decimals` sets the digits kept, rounded rather than cut: 3.456 with 2 gives "3.46".
std::string Number(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}
// An unset value becomes an empty field, while a measured 0 with 2 decimals still prints "0.00".
std::string Optional(const std::optional<double> &v, int decimals) {
  return v ? Number(*v, decimals) : std::string();
}
// 0 stands for a time not set, such as the end of a run still open, and leaves the field empty
// instead of printing a date in 1970.
std::string Time(std::int64_t ms) { return ms == 0 ? std::string() : history::IsoLocalTime(ms); }

// CsvField is applied here, so callers pass raw text and must not quote it themselves. Empty
// fields still get their comma, which keeps later values under their own headings.
void Row(std::ostream &out, const std::vector<std::string> &fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    out << (i ? "," : "") << history::CsvField(fields[i]);
  out << "\r\n";
}

} // namespace

// A report without units or rows still gives the header line.
void WriteReportCsv(std::ostream &out, const TReport &report) {
  // The file is for people and stays in Portuguese; its texts are catalogued in "operations"
  // for the programs that show them in another language.
  Row(out, {Z48_NOOP("operations", "Tipo"),
            Z48_NOOP("operations", "Unidade"),
            Z48_NOOP("operations", "Nome"),
            Z48_NOOP("operations", "Início"),
            Z48_NOOP("operations", "Fim"),
            Z48_NOOP("operations", "Duração (s)"),
            Z48_NOOP("operations", "Causa"),
            Z48_NOOP("operations", "Término"),
            Z48_NOOP("operations", "Energia (kWh)"),
            Z48_NOOP("operations", "Em carga (s)"),
            Z48_NOOP("operations", "Temperatura máx. (°C)"),
            Z48_NOOP("operations", "Pressão mín. (bar)"),
            Z48_NOOP("operations", "Corrente máx. (A)"),
            Z48_NOOP("operations", "Tensão mín. (V)"),
            Z48_NOOP("operations", "Tensão máx. (V)"),
            Z48_NOOP("operations", "Frequência mín. (Hz)"),
            Z48_NOOP("operations", "Frequência máx. (Hz)"),
            Z48_NOOP("operations", "Alarmes"),
            Z48_NOOP("operations", "Lacuna (s)"),
            Z48_NOOP("operations", "Teste"),
            Z48_NOOP("operations", "Motivos"),
            Z48_NOOP("operations", "Transferência (s)"),
            Z48_NOOP("operations", "Retorno à rede (s)"),
            Z48_NOOP("operations", "Breve"),
            Z48_NOOP("operations", "Horímetro (h)"),
            Z48_NOOP("operations", "Responsável"),
            Z48_NOOP("operations", "Serviço")});
  // A row waiting to be sorted. `t` keeps the start as a number because the local time in `fields`
  // does not sort reliably as text once the offset changes with the clocks.
  struct Line {
    std::int64_t t;
    std::vector<std::string> fields;
  };
  std::vector<Line> lines;
  for (const TUnitReport &u : report.Units) {
    const std::string unit = std::to_string(u.Unit);
    for (const TRun &r : u.Runs) {
      // Codes are joined by spaces, so several alarms stay one field with no comma in it: 12 and
      // 40 give "12 40".
      std::string alarms;
      for (int a : r.Alarms)
        alarms += (alarms.empty() ? "" : " ") + std::to_string(a);
      // A run that was neither passed nor failed leaves the column blank.
      const char *test = r.Test == TTestResult::trPassed   ? Z48_NOOP("operations", "aprovado")
                         : r.Test == TTestResult::trFailed ? Z48_NOOP("operations", "reprovado")
                                                           : "";
      // The six blanks at the end stand under the outage and journal columns. Duration stays blank
      // until the run has an end.
      lines.push_back({r.StartMs,
                       {Z48_NOOP("operations", "Funcionamento"),
                        unit,
                        u.Name,
                        Time(r.StartMs),
                        Time(r.EndMs),
                        r.EndMs ? Seconds(r.DurationMs()) : "",
                        CauseCaption(r.Cause),
                        EndCaption(r.End),
                        Number(r.EnergyKWh, 3),
                        Seconds(r.OnLoadMs),
                        Optional(r.MaxWaterC, 0),
                        Optional(r.MinOilBar, 2),
                        Optional(r.MaxCurrentA, 0),
                        Optional(r.GenVoltage.Min, 0),
                        Optional(r.GenVoltage.Max, 0),
                        Optional(r.GenFrequency.Min, 1),
                        Optional(r.GenFrequency.Max, 1),
                        alarms,
                        r.GapMs ? Seconds(r.GapMs) : "",
                        test,
                        r.TestReasons,
                        "",
                        "",
                        "",
                        "",
                        "",
                        ""}});
    }
    // TransferMs and BackToMainsMs are tested for presence, not for value: a return at once,
    // stored as 0, prints "0.000", and one that was not seen stays blank.
    for (const TOutage &o : u.Outages)
      lines.push_back({o.StartMs,
                       {Z48_NOOP("operations", "Falta de rede"),
                        unit,
                        u.Name,
                        Time(o.StartMs),
                        Time(o.EndMs),
                        o.EndMs ? Seconds(o.DurationMs()) : "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        o.GapMs ? Seconds(o.GapMs) : "",
                        "",
                        "",
                        o.TransferMs ? Seconds(*o.TransferMs) : "",
                        o.BackToMainsMs ? Seconds(*o.BackToMainsMs) : "",
                        o.Brief ? Z48_NOOP("operations", "breve") : "",
                        "",
                        "",
                        ""}});
    // An entry has a single time, so end and duration stay blank. The hour meter is held in
    // seconds and written in hours: 45000 s gives "12.5".
    for (const TJournalEntry &j : u.Journal)
      lines.push_back({j.TimeMs,
                       {Z48_NOOP("operations", "Serviço"),
                        unit,
                        u.Name,
                        Time(j.TimeMs),
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        j.HourMeterS ? Number(static_cast<double>(*j.HourMeterS) / 3600.0, 1) : "",
                        j.Who,
                        j.What}});
  }
  // Equal times keep the order in which the rows were gathered: by unit, and within a unit runs,
  // then outages, then journal entries.
  std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.t < b.t; });
  for (const Line &l : lines)
    Row(out, l.fields);
}

} // namespace operations
