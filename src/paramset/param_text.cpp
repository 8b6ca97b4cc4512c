// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_text.h"

#include <cstdio>

#include "panel/params/hundredths.h"
#include "panel/params/parameter_page.h"
#include "panel/params/typed_number.h"

namespace paramset {

namespace {

// A block holding `raw` in `reg`: other registers do not change how `reg` is shown.
panel::TParamBlock BlockWith(std::uint16_t reg, std::uint16_t raw) {
  panel::TParamBlock block{};
  block[panel::ParamIndex(reg)] = raw;
  return block;
}

// A number or other text shown as it is, in every language.
z48::TText Verbatim(std::string text) {
  return z48::TText("", "%1").Arg(std::move(text));
}

} // namespace

z48::TText ParamCaptionText(std::uint16_t reg) {
  return panel::ParamFieldText(reg);
}

std::string ParamCaption(std::uint16_t reg) {
  return panel::ParamFieldName(reg);
}

std::string ParamUnit(std::uint16_t reg) {
  return std::string(panel::ParamRegister(reg).Unit);
}

// Fill loads the page's controls from the block and Build reads a block back out of them. Keeping
// both blocks lets Showable compare them later without filling the page again.
TParamBlockView::TParamBlockView(const panel::TParamBlock &block) : block_(block) {
  page_.Fill(block);
  built_ = page_.Build();
}

bool TParamBlockView::Showable(std::uint16_t reg) const {
  const std::size_t i = panel::ParamIndex(panel::ParamRegister(reg).Register);
  // A control that cannot hold the value gives back a different number, so equality after the
  // round trip is the whole test.
  return built_[i] == block_[i];
}

z48::TText TParamBlockView::Text(std::uint16_t reg, char decimalSeparator) const {
  const panel::TParamRegister &r = panel::ParamRegister(reg);
  const std::uint16_t raw = block_[panel::ParamIndex(reg)];
  // Tested before any control is read, since the page would then hold something other than `raw`.
  if (!Showable(reg))
    return z48::TText("paramset", kInvalidValueText.data()).Arg(std::to_string(raw));
  switch (r.Encoding) {
  case panel::peInteger:
    return Verbatim(std::to_string(page_.Value(reg)));
  case panel::peHundredths:
    return Verbatim(panel::FormatHundredths(page_.Decimal(reg), decimalSeparator));
  case panel::peInputFunction: {
    int input = 0;
    // The loop stops only at a match, so each register encoded as peInputFunction has to be listed
    // in kInputFunctionRegisters. Its position there is the input number that InputCode takes.
    while (panel::kInputFunctionRegisters[static_cast<std::size_t>(input)] != reg)
      ++input;
    return panel::ParamText(
        panel::kInputFunctionCaptions[static_cast<std::size_t>(page_.InputCode(input))]);
  }
  case panel::peListIndex:
  case panel::peListPlusOne: {
    const int index = page_.ListIndex(reg);
    // A negative index means no selection and must be caught before the cast below, where -1 would
    // become a huge subscript.
    if (index < 0)
      return z48::TText("paramset", kNoSelectionText.data());
    return panel::ParamText(panel::ParamListItems(r.List)[static_cast<std::size_t>(index)]);
  }
  case panel::peCheckBox:
    // MaintenanceWarning takes no register, so this case suits a single check box.
    return z48::TText("paramset",
                      (page_.MaintenanceWarning() ? kCheckedText : kUncheckedText).data());
  }
  return Verbatim(std::to_string(raw));
}

bool ParamShowable(std::uint16_t reg, std::uint16_t raw) {
  return TParamBlockView(BlockWith(reg, raw)).Showable(reg);
}

z48::TText ParamValueText(std::uint16_t reg, std::uint16_t raw, char decimalSeparator) {
  return TParamBlockView(BlockWith(reg, raw)).Text(reg, decimalSeparator);
}

std::string FirmwareText(std::uint16_t version) {
  char text[16];
  // 205 gives 2 and 5, printed as "2.05"; without the zero padding it would read as "2.5".
  std::snprintf(text, sizeof text, "%u.%02u", version / 100u, version % 100u);
  return text;
}

std::string SerialText(std::uint16_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%05u", static_cast<unsigned>(serial));
  return text;
}

} // namespace paramset
