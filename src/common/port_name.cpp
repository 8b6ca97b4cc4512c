// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_name.h"

#include <cctype>

namespace serialports {

namespace {

// "COM" followed by a decimal number of at least 1, without leading zeros; anything else is a
// device name of its own (a "COM0" or "COMx" is left for the open to refuse).
bool ParseComNumber(const std::string &name, unsigned long &number) {
  if (name.size() < 4 || name.size() > 12)
    return false;
  for (size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i])
      return false;
  if (name[3] == '0')
    return false;
  number = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])))
      return false;
    number = number * 10 + static_cast<unsigned long>(name[i] - '0');
  }
  return number >= 1;
}

} // namespace

std::string ResolvePortName(const std::string &name) {
  // A path from the working folder is one too, as other serial tools take it ("./A").
  if (name.empty() || name.front() == '/' || name.starts_with("./") || name.starts_with("../"))
    return name;
  unsigned long number = 0;
  if (ParseComNumber(name, number))
    return "/dev/ttyS" + std::to_string(number - 1);
  return "/dev/" + name;
}

} // namespace serialports
