// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_set.h"

#include "modbus/modbus_types.h"
#include "panel/params/parameter_page.h"
#include "paramset/param_text.h"
#include <string>

namespace paramset {

// Turns a block read from a controller into a parameter set that can be saved, and checks the unit
// data stored with it. MakeParamSet passes the words through the parameter page, so the set holds
// what the page would write, and can report each word this changed. DescribeAdjustments words that
// report for the operator. CheckParamSetUnit throws with the path of the offending field and uses
// IsUtf8 for the name.
TControllerIdent IdentFromLiveBlock(std::span<const std::uint16_t> fromRegister1) {
  if (fromRegister1.size() < 3)
    throw std::invalid_argument("the live block lacks registers 1 to 3");
  return {fromRegister1[0], fromRegister1[1], fromRegister1[2]};
}

TParamSet MakeParamSet(const panel::TParamBlock &block, const TControllerIdent &controller,
                       const TParamSetUnit &unit, std::chrono::sys_seconds saved,
                       std::vector<TParamAdjustment> *adjusted) {
  CheckParamSetUnit(unit, "unit");
  panel::TParameterPage page;
  page.Fill(block);
  TParamSet set;
  set.Saved = saved;
  set.Unit = unit;
  set.Controller = controller;
  set.Values = page.Build();
  // A null pointer skips the report. Entries are appended, so whatever the vector already held
  // stays in it.
  if (adjusted)
    for (std::size_t i = 0; i < panel::kParamCount; ++i)
      if (set.Values[i] != block[i])
        adjusted->push_back(
            {static_cast<std::uint16_t>(panel::kParamFirstRegister + i), block[i], set.Values[i]});
  return set;
}

z48::TText DescribeAdjustments(const std::vector<TParamAdjustment> &adjusted,
                               char decimalSeparator) {
  if (adjusted.empty())
    return {};
  // The values one after the other, "; " between them (a joint, not a word).
  z48::TText values;
  for (std::size_t n = 0; n < adjusted.size(); ++n) {
    const TParamAdjustment &a = adjusted[n];
    // The value read is given as a plain number because the page has no display for it, the stored
    // one as the page shows it.
    const z48::TText value = Z48_TEXT("paramset", "“%1” %2 → %3")
                                 .Arg(ParamCaptionText(a.Register))
                                 .Arg(std::to_string(a.Read))
                                 .Arg(ParamValueText(a.Register, a.Stored, decimalSeparator));
    values = n ? z48::TText("", "%1; %2").Arg(values).Arg(value) : value;
  }
  return Z48_TEXT("paramset", "O controlador tem valores que a página não mostra; foram salvos "
                              "como a página os gravaria: %1.")
      .Arg(values);
}

void CheckParamSetUnit(const TParamSetUnit &unit, const std::string &field) {
  if (!IsUtf8(unit.Name))
    throw TParamSetError(field + ".name",
                         Z48_TEXT("paramset", "O nome da unidade (campo “%1”) não é texto UTF-8.")
                             .Arg(field + ".name"));
  if (unit.Address < modbus::MinServerAddress || unit.Address > modbus::MaxServerAddress)
    throw TParamSetError(
        field + ".address",
        Z48_TEXT("paramset", "O endereço da unidade (campo “%1”) vale %2; deve ser de 1 a 247.")
            .Arg(field + ".address")
            .Arg(std::to_string(unit.Address)));
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text fails before it is read.
    if (i + extra >= text.size())
      return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80)
        return false;
      // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Smallest code point that needs 1, 2 or 3 continuation bytes. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Also refuses surrogates, such as ED A0 80 for 0xD800, and values past the Unicode range,
    // such as F4 90 80 80 for 0x110000.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

} // namespace paramset
