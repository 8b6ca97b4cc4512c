// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/typed_number.h"

#include <charconv>
#include <stdexcept>

#include "panel/params/hundredths.h"
#include "panel/params/parameter_block.h"

namespace panel {

namespace {

// Turns what an operator typed into a number or a fault, and a fault into a sentence naming the
// field. ReadTypedNumber() checks the text against the register's encoding and range; its result
// goes to TypedNumberRefusal(), whose two overloads differ in the kind of field name they take and
// both end in Refusal(). PageWriteRefusal() runs the whole chain for one register, with the name
// from ParamFieldText(). Nothing is kept between calls.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Nothing but blanks ends here, since substr() throws std::out_of_range when it is given npos as
  // the start of a non-empty or empty text.
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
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
  // One sign is taken off before the digits are checked; a second sign, or a blank after the
  // first, is then refused by the loop. A negative number is still read in full, so "-5" is
  // reported as out of range and not as no number.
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
      // std::from_chars takes only a point, whatever the locale, so either mark is stored as one:
      // "2,5" becomes "2.5".
      digits += '.';
    } else {
      return {TTypedFault::tfNotANumber, 0.0};
    }
  }
  // The order of these two tests picks the fault. In a whole-number field "1.2.3" or a lone "," is
  // not a number, while "13.800", with one separator, goes on to be reported as not whole.
  if (!anyDigit || separators > 1)
    return {TTypedFault::tfNotANumber, 0.0};
  if (separators == 1 && !decimal)
    return {TTypedFault::tfNotWhole, 0.0};
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // std::from_chars leaves `value` untouched at 0 when the number does not fit a double. Without
  // the large substitute, a run of 400 nines would pass the range check as 0.
  if (error == std::errc::result_out_of_range)
    value = 1e300; // only digits: too large, never too small
  else if (error != std::errc() || end != digits.data() + digits.size())
    return {TTypedFault::tfNotANumber, 0.0};
  if (negative)
    value = -value;
  // Both ends of the range are accepted. Decimals beyond the second are not rounded here: "12,345"
  // in a hundredths field returns 12.345.
  const double max = decimal ? kHundredthsEditorMax : r.Max;
  if (value < 0.0 || value > max)
    return {TTypedFault::tfOutOfRange, value};
  return {TTypedFault::tfNone, value};
}

z48::TText ParamFieldText(std::uint16_t reg) {
  const TParamRegister &r = ParamRegister(reg);
  // Both titles are compared without the blanks around them, so padding alone does not produce a
  // name that repeats itself on both sides of the colon.
  if (Trimmed(r.Group).empty() || Trimmed(r.Group) == Trimmed(r.Caption))
    return ParamTitleText(r.Caption);
  return Z48_TEXT("parameters", "%1: %2")
      .Arg(ParamTitleText(r.Group))
      .Arg(ParamTitleText(r.Caption));
}

std::string ParamFieldName(std::uint16_t reg) {
  return ParamFieldText(reg).Portuguese();
}

namespace {

// The refusal's sentence once the quoted name of the field is known.
z48::TText Refusal(std::uint16_t reg, std::string_view text, const TTypedNumber &read,
                   const z48::TText &named, char decimalSeparator) {
  const TParamRegister &r = ParamRegister(reg);
  const std::string typed(text);
  switch (read.Fault) {
  case TTypedFault::tfNone:
    // An accepted number has no refusal; the name prepared by the caller is dropped.
    return {};
  case TTypedFault::tfEmpty:
    return Z48_TEXT("parameter_page", "O campo %1 está vazio; digite um número.").Arg(named);
  case TTypedFault::tfNotANumber:
    return Z48_TEXT("parameter_page", "O campo %1 diz “%2”, que não é um número.")
        .Arg(named)
        .Arg(typed);
  case TTypedFault::tfNotWhole:
    return Z48_TEXT("parameter_page",
                    "O campo %1 diz “%2”, que não é um número inteiro (sem ponto nem vírgula).")
        .Arg(named)
        .Arg(typed);
  case TTypedFault::tfOutOfRange: {
    // These are the limits ReadTypedNumber() checks against. A change to one place must be made in
    // the other, or the sentence will state a range that is not the one applied.
    const std::string max = r.Encoding == peHundredths
                                ? FormatHundredths(kHundredthsEditorMax, decimalSeparator)
                                : std::to_string(r.Max);
    return Z48_TEXT("parameter_page", "O campo %1 diz “%2”, fora da faixa de 0 a %3.")
        .Arg(named)
        .Arg(typed)
        .Arg(max);
  }
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here.
  return {};
}

} // namespace

z48::TText TypedNumberRefusal(std::uint16_t reg, std::string_view text, const TTypedNumber &read,
                              const z48::TText &field, const z48::TText &note,
                              char decimalSeparator) {
  // The quotes and brackets around the name are the language's punctuation.
  const z48::TText named = note.Empty()
                               ? Z48_TEXT("parameter_page", "“%1”").Arg(field)
                               : Z48_TEXT("parameter_page", "“%1” (%2)").Arg(field).Arg(note);
  return Refusal(reg, text, read, named, decimalSeparator);
}

z48::TText TypedNumberRefusal(std::uint16_t reg, std::string_view text, const TTypedNumber &read,
                              std::string_view field, const z48::TText &note,
                              char decimalSeparator) {
  // This name is not a text to translate, so it goes in as a plain string; the other overload
  // nests a z48::TText.
  const z48::TText named =
      note.Empty() ? Z48_TEXT("parameter_page", "“%1”").Arg(std::string(field))
                   : Z48_TEXT("parameter_page", "“%1” (%2)").Arg(std::string(field)).Arg(note);
  return Refusal(reg, text, read, named, decimalSeparator);
}

z48::TText PageWriteRefusal(std::uint16_t reg, std::string_view text, char decimalSeparator) {
  // Meant for a text that is refused: an accepted number makes the inner refusal empty, and only
  // "Nada foi gravado." would be left.
  return Z48_TEXT("parameter_page", "%1 Nada foi gravado.")
      .Arg(TypedNumberRefusal(reg, text, ReadTypedNumber(reg, text), ParamFieldText(reg), {},
                              decimalSeparator));
}

} // namespace panel
