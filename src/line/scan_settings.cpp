// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/scan_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace line {

using namespace modbus;

// Even parity with one stop bit at 19200 gives "19200 8E1", the form ParseSettingText reads back.
std::string SettingText(const TScanSetting &s) {
  const char parity = s.Parity == psNone ? 'N' : s.Parity == psEven ? 'E' : 'O';
  return std::to_string(s.BaudRate) + " 8" + parity + (s.StopBits == sb2 ? "2" : "1");
}

std::optional<TScanSetting> ParseSettingText(const std::string &text) {
  unsigned rate = 0;
  char parity = 0;
  int stop = 0;
  char tail = 0;
  // Exactly three conversions must succeed: `tail` catches anything after the stop bits, so "9600
  // 8N1x" yields four and is refused.
  if (std::sscanf(text.c_str(), "%u 8%c%d%c", &rate, &parity, &stop, &tail) != 3 || rate == 0 ||
      (stop != 1 && stop != 2))
    return std::nullopt;
  TScanSetting s;
  s.BaudRate = rate;
  switch (parity) {
  case 'N':
    s.Parity = psNone;
    break;
  case 'E':
    s.Parity = psEven;
    break;
  case 'O':
    s.Parity = psOdd;
    break;
  default:
    return std::nullopt;
  }
  s.StopBits = stop == 2 ? sb2 : sb1;
  return s;
}

// Order matters to a caller that tries them in turn: all four framings of one rate come before the
// next rate, starting with 9600 8N1.
std::vector<TScanSetting> ScanCandidates() {
  std::vector<TScanSetting> out;
  for (std::uint32_t rate : {9600u, 19200u, 38400u, 57600u, 115200u, 4800u, 2400u, 1200u})
    for (const auto &[parity, stop] :
         {std::pair{psNone, sb1}, {psEven, sb1}, {psOdd, sb1}, {psNone, sb2}})
      out.push_back({rate, parity, stop});
  return out;
}

std::vector<TScanSetting> FallbackSettings() {
  return {{9600, psNone, sb1}, {19200, psEven, sb1}};
}

std::vector<std::uint8_t> LikelyAddresses(std::uint8_t from, std::uint8_t to) {
  std::vector<std::uint8_t> out;
  for (int a : {1, 2, 3, 4, 5, 247})
    if (a >= from && a <= to)
      out.push_back(static_cast<std::uint8_t>(a));
  if (!out.empty())
    return out;
  // No usual address lies in the range, so its first six stand in: 10..20 gives 10 to 15. The int
  // counter cannot wrap when `to` is 255.
  for (int a = from; a <= to && a < from + 6; ++a)
    out.push_back(static_cast<std::uint8_t>(a));
  return out;
}

// Rounds up so the time is never short: 8 characters of 10 bits at 9600 baud take 8333.3 µs and
// give 8334. A rate of 0 counts as 1 to avoid dividing by zero.
std::chrono::microseconds LineTime(const TScanSetting &s, std::size_t characters) {
  const double bits = 1.0 + CharacterBits(db8, s.Parity, s.StopBits);
  return std::chrono::microseconds(
      static_cast<std::int64_t>(std::ceil(bits * 1e6 * static_cast<double>(characters) /
                                          std::max<std::uint32_t>(s.BaudRate, 1))));
}

TScanSetting SettingOf(const TConnectionLine &line) {
  return {BaudRateValue(line.BaudRate, line.CustomBaudRate), line.Parity, line.StopBits};
}

TConnectionLine ConnectionLineOf(const TScanSetting &s) {
  TConnectionLine line{brCustom, s.BaudRate, s.Parity, s.StopBits};
  // Relies on the listed rates running from br110 up to brCustom without gaps. A rate that matches
  // none leaves the line at brCustom with its number.
  for (int r = br110; r < brCustom; ++r)
    if (BaudRateValue(static_cast<TBaudRate>(r), 0) == s.BaudRate) {
      line.BaudRate = static_cast<TBaudRate>(r);
      break;
    }
  return line;
}

} // namespace line
