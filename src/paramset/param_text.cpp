// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_text.h"

#include <cstdio>

#include "panel/params/hundredths.h"
#include "panel/params/parameter_page.h"

namespace paramset {

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The page filled with a block that holds `raw` in `reg`: the one place that knows how each
// control takes a value. Other registers do not change how `reg` is shown.
panel::TParameterPage PageWith(std::uint16_t reg, std::uint16_t raw) {
  panel::TParamBlock block{};
  block[panel::ParamIndex(reg)] = raw;
  panel::TParameterPage page;
  page.Fill(block);
  return page;
}

} // namespace

std::string ParamCaption(std::uint16_t reg) {
  const panel::TParamRegister &r = panel::ParamRegister(reg);
  const std::string caption = Trimmed(r.Caption);
  const std::string group = Trimmed(r.Group);
  if (group.empty() || group == caption)
    return caption;
  return group + ": " + caption;
}

std::string ParamUnit(std::uint16_t reg) {
  return std::string(panel::ParamRegister(reg).Unit);
}

bool ParamShowable(std::uint16_t reg, std::uint16_t raw) {
  return PageWith(reg, raw).Build()[panel::ParamIndex(reg)] == raw;
}

std::string ParamValueText(std::uint16_t reg, std::uint16_t raw, char decimalSeparator) {
  const panel::TParamRegister &r = panel::ParamRegister(reg);
  const panel::TParameterPage page = PageWith(reg, raw);
  if (page.Build()[panel::ParamIndex(reg)] != raw)
    return std::to_string(raw) + std::string(kInvalidSuffix);
  switch (r.Encoding) {
  case panel::peInteger:
    return std::to_string(page.Value(reg));
  case panel::peHundredths:
    return panel::FormatHundredths(page.Decimal(reg), decimalSeparator);
  case panel::peInputFunction: {
    int input = 0;
    while (panel::kInputFunctionRegisters[static_cast<std::size_t>(input)] != reg)
      ++input;
    return std::string(
        panel::kInputFunctionCaptions[static_cast<std::size_t>(page.InputCode(input))]);
  }
  case panel::peListIndex:
  case panel::peListPlusOne: {
    const int index = page.ListIndex(reg);
    if (index < 0)
      return std::string(kNoSelectionText);
    return std::string(panel::ParamListItems(r.List)[static_cast<std::size_t>(index)]);
  }
  case panel::peCheckBox:
    return std::string(page.MaintenanceWarning() ? kCheckedText : kUncheckedText);
  }
  return std::to_string(raw);
}

std::string FirmwareText(std::uint16_t version) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u", version / 100u, version % 100u);
  return text;
}

std::string SerialText(std::uint16_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%05u", static_cast<unsigned>(serial));
  return text;
}

} // namespace paramset
