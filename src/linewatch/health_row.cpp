// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/health_row.h"

#include <ctime>

namespace linewatch {

namespace {

// Turns the counters and response times of one unit into the texts of its table row. MakeHealthRow
// copies the counts whether or not the panel is off-line, lets off-line override only the state,
// and uses the helpers for the times, where a dash stands for a value that does not exist yet.
std::string Millis(std::chrono::microseconds us, bool any) {
  if (!any)
    return "—";
  // Rounded to the ms, the link's own time-outs being whole ms; under 10 ms (a network
  // gateway's answers) to a tenth, with the decimal comma, so a fast answer does not read 0.
  if (us.count() < 9950) {
    // Adding 50 rounds to the nearest tenth: 1234 us is 12 tenths, "1,2 ms". The limit of 9950
    // stops "10,0 ms" from appearing: 9949 gives "9,9 ms", while 9950 goes to the whole-ms branch
    // and reads "10 ms".
    const long long tenths = (us.count() + 50) / 100;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " ms";
  }
  return std::to_string((us.count() + 500) / 1000) + " ms";
}

std::string ClockText(line::TWallClock::time_point when) {
  const std::time_t t = line::TWallClock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

} // namespace

z48::TText StatusText(line::TUnitStatus status) {
  switch (status) {
  case line::TUnitStatus::usAnswering:
    return Z48_TEXT("linewatch", "respondendo");
  case line::TUnitStatus::usFailing:
    return Z48_TEXT("linewatch", "falhando");
  case line::TUnitStatus::usLost:
    return Z48_TEXT("linewatch", "perdido");
  case line::TUnitStatus::usUnknown:
    break;
  }
  return Z48_TEXT("linewatch", "sem dados");
}

THealthRow MakeHealthRow(const std::string &name, std::uint8_t address,
                         const line::TUnitHealth &health, bool offline) {
  THealthRow row;
  row.Name = name;
  row.Address = std::to_string(address);
  row.Status = offline ? line::TUnitStatus::usUnknown : health.Status;
  row.State = offline ? z48::TText("linewatch", kOfflineStateText) : StatusText(health.Status);
  row.LastAnswer = health.LastValid ? ClockText(*health.LastValid) : "—";
  row.Valid = std::to_string(health.Valid);
  // Exceptions count as failures here although the unit did answer; the test for the response
  // times further down counts them as answers.
  row.Failed = std::to_string(health.NoReply + health.Invalid + health.Exceptions);
  const std::string noReply = std::to_string(health.NoReply);
  const std::string invalid = std::to_string(health.Invalid);
  const std::string exceptions = std::to_string(health.Exceptions);
  if (health.ExceptionsByCode.empty()) {
    row.FailuresByKind = Z48_TEXT("linewatch", "sem resposta %1, inválidas %2, exceções %3")
                             .Arg(noReply)
                             .Arg(invalid)
                             .Arg(exceptions);
  } else {
    // The count of each exception code, "code: count", is no word.
    std::string codes;
    // The map is sorted by code, so the order is stable: three of code 2 and one of code 6 read
    // "2: 3, 6: 1".
    for (const auto &[code, count] : health.ExceptionsByCode)
      codes += (codes.empty() ? "" : ", ") + std::to_string(code) + ": " + std::to_string(count);
    row.FailuresByKind = Z48_TEXT("linewatch", "sem resposta %1, inválidas %2, exceções %3 (%4)")
                             .Arg(noReply)
                             .Arg(invalid)
                             .Arg(exceptions)
                             .Arg(codes);
  }
  // Without an answer the times are still their initial zero, which would otherwise read as "0,0
  // ms".
  const bool answered = health.Valid + health.Exceptions > 0;
  row.Median = Millis(health.MedianResponse, answered);
  row.P95 = Millis(health.P95Response, answered);
  return row;
}

} // namespace linewatch
