// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/integer_text.h"

#include <charconv>

namespace z48plus {

// Turns the text of a number field into a 64-bit value, or into the message to show for it.
// CheckInteger parses first and compares with the limits only when that worked, so unreadable text
// gets the "not a valid integer" message and not the range one.
std::optional<std::int64_t> ParseInteger(const std::string &text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  const char *begin = text.data() + first;
  const char *end = text.data() + last + 1;
  // from_chars takes a minus but no plus sign.
  if (*begin == '+' && end - begin > 1 && begin[1] != '-')
    ++begin;
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value, 10);
  // A conversion without error is not enough: for "12a" from_chars yields 12 and stops at the "a",
  // so the whole trimmed text must have been consumed.
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

z48::TText NotAnIntegerMessage(const std::string &text) {
  return Z48_TEXT("IntegerText", "'%1' is not a valid integer value").Arg(text);
}

z48::TText OutOfRangeMessage(std::int64_t min, std::int64_t max) {
  return Z48_TEXT("IntegerText", "Value must be between %1 and %2")
      .Arg(std::to_string(min))
      .Arg(std::to_string(max));
}

std::optional<z48::TText> CheckInteger(const std::string &text, std::int64_t min,
                                       std::int64_t max) {
  const auto value = ParseInteger(text);
  if (!value)
    return NotAnIntegerMessage(text);
  if (*value < min || *value > max)
    return OutOfRangeMessage(min, max);
  return std::nullopt;
}

} // namespace z48plus
