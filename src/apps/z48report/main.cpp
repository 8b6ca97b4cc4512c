// SPDX-License-Identifier: GPL-3.0-or-later
// z48report: the operations report of one month (runs, outages, tests, services, the month's
// trends) from a recording file, as PDF or CSV. Reads only; needs no display.

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "operations/operations_store.h"
#include "operations/report_csv.h"
#include "operations/report_data.h"
#include "recording/history_reader.h"
#include "recording/sqlite_db.h"
#include "reports/pdf_report.h"
#include "texts/language.h"
#include "version/z48_version.h"

namespace {

constexpr const char kUsage[] =
    "Usage: z48report --db FILE [--unit N] --month YYYY-MM (--pdf OUT.pdf | --csv OUT.csv)\n"
    "                 [--site NAME] [--lang pt_BR|en|es]\n"
    "The operations report of one month from a recording file (the panel's history or one of\n"
    "z48d's line files): per unit the month's totals, the last test passed, the next service,\n"
    "the trends of voltage, load and water temperature, and the tables of runs, outages and\n"
    "services. Reads the file only; times in the computer's zone (TZ).\n"
    "  --db FILE       the recording file\n"
    "  --unit N        only the unit at address N (default: every unit in the file)\n"
    "  --month YYYY-MM the month, in local time\n"
    "  --pdf FILE      write the report as PDF\n"
    "  --csv FILE      write it as CSV (one row per run, outage and service)\n"
    "  --site NAME     the site's name for the report's head\n"
    "  --lang CODE     the PDF's language: pt_BR (the default), en or es; the CSV is\n"
    "                  the same in every language\n"
    "  --help, --version\n";

// An empty string means the option was not given. Unit 0 stands for every unit and cannot clash
// with a real choice, since Parse accepts only 1 to 247.
struct TArgs {
  std::string Db, Month, Pdf, Csv, Site;
  std::string Language = "pt_BR";
  int Unit = 0;
};

// Ends with code 2 for a wrong command line; failures after parsing, in main, return 1. Being
// [[noreturn]], it lets callers go on without a return of their own.
[[noreturn]] void Usage(const std::string &problem) {
  std::cerr << "z48report: " << problem << "\nTry 'z48report --help'.\n";
  std::exit(2);
}

// Takes the arguments from left to right, so a repeated option keeps its last value. --help and
// --version end the program as soon as they are reached, before the needed options are checked.
TArgs Parse(int argc, char **argv) {
  TArgs a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (arg == "--version") {
      std::cout << "z48report " << z48::Version << '\n';
      std::exit(0);
    }
    // Advances the loop's own `i`, so the value is not read again as an option. Call it once per
    // option.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc)
        Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--db")
      a.Db = value();
    else if (arg == "--month")
      a.Month = value();
    else if (arg == "--pdf")
      a.Pdf = value();
    else if (arg == "--csv")
      a.Csv = value();
    else if (arg == "--site")
      a.Site = value();
    else if (arg == "--lang") {
      a.Language = value();
      if (!texts::IsLanguage(QString::fromStdString(a.Language)))
        Usage("--lang must be pt_BR, en or es, not '" + a.Language + "'");
    }
    else if (arg == "--unit") {
      const std::string v = value();
      char *end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      // Each test catches a different input: an empty value leaves `end` on the terminator and
      // would pass the second test, "12x" stops at the x, and a number too large for long comes
      // back as LONG_MAX, which is above 247.
      if (v.empty() || *end != '\0' || n < 1 || n > 247)
        Usage("--unit must be an address from 1 to 247, not '" + v + "'");
      a.Unit = static_cast<int>(n);
    } else {
      Usage("unknown option '" + arg + "'");
    }
  }
  if (a.Db.empty())
    Usage("--db is needed");
  if (a.Month.empty())
    Usage("--month is needed");
  // Equal emptiness means both or neither were given, and both cases are refused. Past this point
  // exactly one output is set, so main needs to look at Csv alone.
  if (a.Pdf.empty() == a.Csv.empty())
    Usage("give one of --pdf and --csv");
  return a;
}

} // namespace

int main(int argc, char **argv) {
  const TArgs args = Parse(argc, argv);
  // The month is checked before Qt starts, so a malformed one ends as a usage error with code 2.
  const auto period = operations::MonthPeriod(args.Month);
  if (!period)
    Usage("--month must be a month as YYYY-MM, not '" + args.Month + "'");
  // No display on a site box: Qt paints the PDF offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform plugin is chosen in this constructor, so QT_QPA_PLATFORM has to be set before it.
  // A value already in the environment is kept.
  QGuiApplication app(argc, argv);
  // The report's own catalog and the cores' (the operations log's captions).
  if (!texts::SwitchLanguage(QString::fromStdString(args.Language),
                             {QStringLiteral("reports"), QStringLiteral("core")})) {
    // This ends a CSV run too, although the language does not change the CSV.
    std::cerr << "z48report: the texts for " << args.Language << " are missing from this build\n";
    return 1;
  }
  try {
    // The file is opened twice: the reader gives the unit list and is passed to the PDF writer,
    // while the read-only database serves the operations store.
    recording::THistoryReader reader(args.Db);
    recording::TDatabase db(args.Db, recording::TDatabase::TMode::dmReadOnly);
    operations::TOperationsStore store(db);
    // Missing tables give only a warning, and the report is still written.
    if (!store.HasTables())
      std::cerr << "z48report: " << args.Db
                << " has no operations log yet (written by a program older than this one)\n";
    std::vector<std::pair<std::uint8_t, std::string>> units;
    for (const auto &u : reader.Units())
      units.emplace_back(u.Unit, u.Name);
    // Without this check a mistyped address would go on to the report. Unit 0 skips it, so a file
    // with no units is not refused here.
    if (args.Unit != 0 && std::none_of(units.begin(), units.end(), [&](auto &u) {
          return u.first == args.Unit;
        })) {
      std::cerr << "z48report: no unit " << args.Unit << " in " << args.Db << "\n";
      return 1;
    }
    // Milliseconds since the Unix epoch, independent of the time zone.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // The cast to eight bits loses nothing, as Unit is at most 247.
    operations::TReport report = operations::CollectReport(
        store, units, static_cast<std::uint8_t>(args.Unit), *period, now);
    report.Site = args.Site;
    if (!args.Csv.empty()) {
      // Binary mode keeps the line ends as the CSV writer puts them, on every platform. An
      // existing file is replaced.
      std::ofstream out(args.Csv, std::ios::binary | std::ios::trunc);
      if (out)
        operations::WriteReportCsv(out, report);
      // The first test catches a failed open or write. The flush pushes out what is still
      // buffered, so a full disk is reported here and not lost in the destructor after a return of
      // 0.
      if (!out || !out.flush()) {
        std::cerr << "z48report: cannot write " << args.Csv << "\n";
        return 1;
      }
    } else {
      reports::WritePdfReport(report, reader, QString::fromStdString(args.Pdf));
    }
  } catch (const std::exception &e) {
    // Standard exceptions from opening, collecting or writing end here as one line on stderr and
    // code 1.
    std::cerr << "z48report: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
