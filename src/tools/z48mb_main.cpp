// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb: read and write holding registers of a Modbus server from the command line.

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "modbus/modbus_error.h"
#include "tools/timing_summary.h"
#include "tools/tool_options.h"
#include "tools/tool_report.h"
#include "tools/tool_session.h"

namespace {

enum ExitStatus { exAllValid = 0, exNotValid = 1, exUsage = 2, exLinkFailed = 3 };

int Run(const z48mb::TToolOptions &options) {
  z48mb::TToolSession session(options, std::cout);
  try {
    session.Open();
  } catch (const modbus::EModbusError &e) {
    std::cerr << "z48mb: " << options.Port << ": " << e.what() << '\n';
    return exLinkFailed;
  }
  std::vector<double> times;
  std::map<std::string, unsigned> statuses;
  z48mb::TTransactionOutcome last;
  bool allValid = true;
  for (std::uint32_t i = 0; i < options.Repeat; ++i) {
    last = session.RunOnce();
    if (!last.Delivered) {
      // The link itself failed (or the event never came): say so and stop repeating.
      z48mb::PrintOutcome(options, last, session.Client(), std::cout);
      std::cerr << "z48mb: " << last.Failure << '\n';
      return exLinkFailed;
    }
    times.push_back(last.Ms);
    ++statuses[z48mb::ReplyStatusName(last.Info.ReplyStatus)];
    allValid = allValid && z48mb::Succeeded(last);
  }
  z48mb::PrintOutcome(options, last, session.Client(), std::cout);
  if (options.Summary) {
    std::cout << "transactions " << times.size();
    for (const auto &[name, count] : statuses)
      std::cout << ' ' << name << ' ' << count;
    std::cout << '\n'
              << "timing " << z48mb::FormatTimingSummary(z48mb::SummarizeTimings(times)) << '\n';
  }
  return allValid ? exAllValid : exNotValid;
}

} // namespace

int main(int argc, char **argv) {
  z48mb::TToolOptions options;
  try {
    options = z48mb::ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const z48mb::TUsageError &e) {
    std::cerr << "z48mb: " << e.what() << "\nTry 'z48mb --help'.\n";
    return exUsage;
  }
  if (options.Command == z48mb::tcHelp) {
    std::cout << z48mb::ToolUsage();
    return exAllValid;
  }
  try {
    return Run(options);
  } catch (const modbus::EModbusError &e) {
    std::cerr << "z48mb: " << e.what() << '\n';
    return exLinkFailed;
  }
}
