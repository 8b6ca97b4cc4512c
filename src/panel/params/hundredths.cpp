// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/hundredths.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace panel {

double HundredthsFromRegister(std::uint16_t value) {
  return value / 100.0;
}

std::uint16_t HundredthsToRegister(double editorValue) {
  if (!(editorValue >= kHundredthsEditorMin)) // also catches NaN
    editorValue = kHundredthsEditorMin;
  editorValue = std::min(editorValue, kHundredthsEditorMax);
  const float held = static_cast<float>(editorValue);
  // The double product of a float and 100 is exact; one conversion rounds it to single.
  const float product = static_cast<float>(static_cast<double>(held) * 100.0);
  double whole = std::floor(product);
  const double rest = product - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
    whole += 1.0;
  return static_cast<std::uint16_t>(std::clamp(whole, 0.0, 65535.0));
}

std::string FormatHundredths(double value, char decimalSeparator) {
  // to_chars, unlike printf, ignores the process locale that the GUI toolkit sets.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
  std::string out(text, end);
  std::replace(out.begin(), out.end(), '.', decimalSeparator);
  return out;
}

} // namespace panel
