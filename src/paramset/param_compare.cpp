// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_compare.h"

#include "paramset/param_text.h"

namespace paramset {

// Sets a file's parameter words against a controller's block and keeps a display row for each pair
// that differs. The equal ones are only counted, and Summary turns that count into a sentence.
z48::TText TParamComparison::Summary() const {
  // The equal count picks the singular, not the total.
  return (EqualCount == 1 ? Z48_TEXT("paramset", "%1 de %2 parâmetro igual ao arquivo.")
                          : Z48_TEXT("paramset", "%1 de %2 parâmetros iguais ao arquivo."))
      .Arg(std::to_string(EqualCount))
      .Arg(std::to_string(panel::kParamCount));
}

TParamComparison CompareParamSet(const TParamSet &file, const panel::TParamBlock &controller,
                                 char decimalSeparator) {
  TParamComparison result;
  const TParamBlockView fileView(file.Values);
  const TParamBlockView controllerView(controller);
  for (std::size_t i = 0; i < panel::kParamCount; ++i) {
    // Raw words are compared, so two words with the same display text still make a row.
    if (file.Values[i] == controller[i]) {
      ++result.EqualCount;
      continue;
    }
    // Index 3 is register 404.
    const auto reg = static_cast<std::uint16_t>(panel::kParamFirstRegister + i);
    result.Differences.push_back({reg, ParamCaptionText(reg), fileView.Text(reg, decimalSeparator),
                                  controllerView.Text(reg, decimalSeparator), ParamUnit(reg),
                                  file.Values[i], controller[i]});
  }
  return result;
}

} // namespace paramset
