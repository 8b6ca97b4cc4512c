// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/typed_number.h"

#include <charconv>
#include <stdexcept>

#include "panel/params/hundredths.h"
#include "panel/params/parameter_block.h"

namespace panel {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Quoted(std::string_view text) {
  return "“" + std::string(text) + "”";
}

} // namespace

TTypedNumber ReadTypedNumber(std::uint16_t reg, std::string_view text) {
  const TParamRegister &r = ParamRegister(reg);
  if (r.Encoding != peInteger && r.Encoding != peHundredths)
    throw std::invalid_argument("register " + std::to_string(reg) + " is not a number field");
  const bool decimal = r.Encoding == peHundredths;
  std::string_view t = Trimmed(text);
  if (t.empty())
    return {TTypedFault::tfEmpty, 0.0};
  bool negative = false;
  if (t.front() == '+' || t.front() == '-') {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // Only digits and separators from here: from_chars would also take "inf", "1e3" or hex.
  std::string digits;
  int separators = 0;
  bool anyDigit = false;
  for (const char c : t) {
    if (c >= '0' && c <= '9') {
      digits += c;
      anyDigit = true;
    } else if (c == ',' || c == '.') {
      ++separators;
      digits += '.';
    } else {
      return {TTypedFault::tfNotANumber, 0.0};
    }
  }
  if (!anyDigit || separators > 1)
    return {TTypedFault::tfNotANumber, 0.0};
  if (separators == 1 && !decimal)
    return {TTypedFault::tfNotWhole, 0.0};
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range)
    value = 1e300; // only digits: too large, never too small
  else if (error != std::errc() || end != digits.data() + digits.size())
    return {TTypedFault::tfNotANumber, 0.0};
  if (negative)
    value = -value;
  const double max = decimal ? kHundredthsEditorMax : r.Max;
  if (value < 0.0 || value > max)
    return {TTypedFault::tfOutOfRange, value};
  return {TTypedFault::tfNone, value};
}

std::string ParamFieldName(std::uint16_t reg) {
  const TParamRegister &r = ParamRegister(reg);
  const std::string caption(Trimmed(r.Caption));
  const std::string group(Trimmed(r.Group));
  if (group.empty() || group == caption)
    return caption;
  return group + ": " + caption;
}

std::string TypedNumberRefusal(std::uint16_t reg, std::string_view text, const TTypedNumber &read,
                               std::string_view field, std::string_view note,
                               char decimalSeparator) {
  std::string named = "O campo " + Quoted(field);
  if (!note.empty())
    named += " (" + std::string(note) + ")";
  const TParamRegister &r = ParamRegister(reg);
  switch (read.Fault) {
  case TTypedFault::tfNone:
    return {};
  case TTypedFault::tfEmpty:
    return named + " está vazio; digite um número.";
  case TTypedFault::tfNotANumber:
    return named + " diz " + Quoted(text) + ", que não é um número.";
  case TTypedFault::tfNotWhole:
    return named + " diz " + Quoted(text) +
           ", que não é um número inteiro (sem ponto nem vírgula).";
  case TTypedFault::tfOutOfRange: {
    const std::string max = r.Encoding == peHundredths
                                ? FormatHundredths(kHundredthsEditorMax, decimalSeparator)
                                : std::to_string(r.Max);
    return named + " diz " + Quoted(text) + ", fora da faixa de 0 a " + max + ".";
  }
  }
  return {};
}

} // namespace panel
