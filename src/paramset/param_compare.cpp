// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_compare.h"

#include "paramset/param_text.h"

namespace paramset {

// Sets a saved parameter set against a controller block and sums up the result. CompareParamSet
// either counts a register as equal or adds one row for it, so EqualCount and the number of rows
// together make kParamCount, the total that Summary names.
std::string TParamComparison::Summary() const {
  return std::to_string(EqualCount) + " de " + std::to_string(panel::kParamCount) +
         (EqualCount == 1 ? " parâmetro igual ao arquivo." : " parâmetros iguais ao arquivo.");
}

TParamComparison CompareParamSet(const TParamSet &file, const panel::TParamBlock &controller,
                                 char decimalSeparator) {
  TParamComparison result;
  const TParamBlockView fileView(file.Values);
  const TParamBlockView controllerView(controller);
  for (std::size_t i = 0; i < panel::kParamCount; ++i) {
    if (file.Values[i] == controller[i]) {
      ++result.EqualCount;
      continue;
    }
    // The block index counts from the first register, 401, so i = 24 is register 425.
    const auto reg = static_cast<std::uint16_t>(panel::kParamFirstRegister + i);
    result.Differences.push_back({reg, ParamCaption(reg), fileView.Text(reg, decimalSeparator),
                                  controllerView.Text(reg, decimalSeparator), ParamUnit(reg),
                                  file.Values[i], controller[i]});
  }
  return result;
}

} // namespace paramset
