// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb: a Modbus master on a serial line with mbpoll's command line.

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "modbus/modbus_error.h"
#include "line/scan_report.h"
#include "tools/scan_run.h"
#include "tools/timing_summary.h"
#include "tools/tool_options.h"
#include "tools/tool_report.h"
#include "tools/tool_session.h"
#include "version/z48_version.h"

namespace {

// Carries a command line from its arguments to an exit status. main parses the options, answers
// help and version itself, and hands a scan to RunScanCommand and the other commands to Run.
// Results go to standard output, while failures and scan progress go to standard error, so
// redirected results stay free of them. The signal handler and the loops share one stop flag,
// which the loops look at between steps.
enum ExitStatus { exAllValid = 0, exNotValid = 1, exUsage = 2, exPortFailed = 3 };

// Written inside a signal handler, hence volatile sig_atomic_t. Nothing clears it: once set, it
// ends every later wait and poll loop.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
  stopRequested = 1;
}

// Waits out the poll interval in short steps, so that Ctrl-C ends it at once.
void PollPause(std::uint32_t ms) {
  // The steady clock keeps the wait right when the system time is changed.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (stopRequested == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

int Run(const z48mb::TToolOptions &options) {
  // The session keeps a reference to the options, so they must outlive it.
  z48mb::TToolSession session(options, std::cout);
  try {
    // Caught here rather than in main so that the message can name the device.
    session.Open();
  } catch (const modbus::EModbusError &e) {
    std::cerr << "z48mb: " << options.Device << ": " << e.what() << '\n';
    return exPortFailed;
  }
  if (!options.Quiet && options.Output == z48mb::osText)
    std::cout << z48mb::Banner(options, z48::Version);
  if (options.Output == z48mb::osCsv)
    std::cout << z48mb::CsvHeader() << '\n';

  const bool repeat = options.Repeat > 0;
  const bool once = options.Once || options.Command != z48mb::tcPoll;
  // --repeat wins over -1: --repeat 5 gives 5 rounds, a write or -1 alone gives 1, and a plain
  // poll gives 0.
  const std::uint32_t polls = repeat ? options.Repeat : once ? 1 : 0; // 0: until Ctrl-C
  const bool continuous = polls == 0;
  std::vector<double> times;
  unsigned valids = 0;
  bool allValid = true;
  // The stop flag is tested per round, not per address: a signal while the first of three
  // addresses is served still lets the other two be asked.
  for (std::uint32_t poll = 0; (polls == 0 || poll < polls) && stopRequested == 0; ++poll) {
    bool printed = false;
    for (std::uint8_t address : options.Addresses) {
      // A refused request raises EModbusError, which passes through to main and skips the closing
      // statistics and timing.
      const z48mb::TTransactionOutcome outcome = session.RunOnce(address);
      // Failed transactions are timed too, so the size of this list is also the transaction count.
      times.push_back(outcome.Ms);
      const bool valid = z48mb::Succeeded(outcome);
      allValid = allValid && valid;
      valids += valid ? 1 : 0;
      if (!valid)
        std::cerr << "z48mb: " << z48mb::FailureText(outcome, session.Client()) << '\n';
      if (options.Output == z48mb::osJson) {
        std::cout << z48mb::JsonLine(options, outcome) << '\n';
      } else if (options.Output == z48mb::osCsv) {
        // With --repeat 5, text values appear only for poll 4, the last; JSON and CSV get a line
        // for each transaction, failed ones included.
        std::cout << z48mb::CsvLine(options, outcome) << '\n';
      } else if (valid && (!repeat || poll + 1 == polls)) {
        z48mb::PrintValues(options, outcome, continuous, std::cout);
        printed = true;
      }
    }
    // Polling until Ctrl-C, mbpoll runs the polls together.
    if (printed && !continuous)
      std::cout << '\n';
    std::cout.flush();
    // No pause follows the last poll: with one poll, 0 + 1 < 1 is false.
    if (!repeat && (polls == 0 || poll + 1 < polls))
      PollPause(options.PollMs);
  }
  if (continuous && options.Output == z48mb::osText)
    std::cout << z48mb::PollStatistics(options, static_cast<unsigned>(times.size()), valids);
  if (repeat)
    std::cout << "timing " << z48mb::FormatTimingSummary(z48mb::SummarizeTimings(times)) << '\n';
  return allValid ? exAllValid : exNotValid;
}

int RunScanCommand(const z48mb::TToolOptions &options) {
  line::TScanResult result;
  // Stays 0 unless progress is drawn on a terminal, so it also tells whether there is a line to
  // clean up.
  std::size_t lastLength = 0;
  // The callback returns early on spDone, so the first phase reported differs from this and gets
  // printed.
  line::TScanPhase lastPhase = line::TScanPhase::spDone;
  line::TScanSetting lastSetting;
  try {
    result = z48mb::RunScan(
        options,
        [&](const line::TScanProgress &p) {
          if (options.Quiet || p.Phase == line::TScanPhase::spDone)
            return;
          // On a terminal one line, rewritten in place; elsewhere a line for each new setting.
          if (!isatty(STDERR_FILENO)) {
            if (p.Phase != lastPhase || !(p.Setting == lastSetting))
              std::cerr << line::ScanProgressText(p) << '\n';
            lastPhase = p.Phase;
            lastSetting = p.Setting;
            return;
          }
          std::string text = line::ScanProgressText(p);
          const std::size_t length = text.size();
          // Blanks cover the rest of a longer previous text: 32 characters after 40 get 8 spaces.
          // The length kept is the one before padding.
          if (length < lastLength)
            text.append(lastLength - length, ' ');
          lastLength = length;
          std::cerr << '\r' << text << std::flush;
        },
        [] { return stopRequested != 0; });
  } catch (const modbus::EModbusError &e) {
    // Ends the progress line, or the error would be appended to it.
    if (lastLength > 0)
      std::cerr << '\n';
    std::cerr << "z48mb: " << options.Device << ": " << e.what() << '\n';
    return exPortFailed;
  }
  if (lastLength > 0)
    std::cerr << '\r' << std::string(lastLength, ' ') << '\r' << std::flush;
  switch (options.Output) {
  case z48mb::osJson:
    std::cout << line::ScanJson(result) << '\n';
    break;
  case z48mb::osCsv:
    std::cout << line::ScanCsv(result);
    break;
  case z48mb::osToml:
    std::cout << line::ScanToml(result, options.Device);
    break;
  case z48mb::osText:
    std::cout << line::ScanTable(result);
    break;
  }
  // A scan that finds no unit exits with 1, though the port worked.
  return result.Units.empty() ? exNotValid : exAllValid;
}

} // namespace

int main(int argc, char **argv) {
  // From the start, so that Ctrl-C while the port opens still ends the run in order.
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  z48mb::TToolOptions options;
  try {
    options = z48mb::ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const z48mb::TUsageError &e) {
    std::cerr << "z48mb: " << e.what() << "\nTry 'z48mb -h'.\n";
    return exUsage;
  }
  // Help and version return before any port is opened.
  if (options.Command == z48mb::tcHelp) {
    std::cout << z48mb::ToolUsage();
    return exAllValid;
  }
  if (options.Command == z48mb::tcVersion) {
    std::cout << "z48mb " << z48::Version << '\n';
    return exAllValid;
  }
  // Catches what Run and RunScanCommand let through, such as a request refused after the port
  // opened.
  try {
    if (options.Command == z48mb::tcScan)
      return RunScanCommand(options);
    return Run(options);
  } catch (const modbus::EModbusError &e) {
    std::cerr << "z48mb: " << e.what() << '\n';
    return exPortFailed;
  }
}
