// SPDX-License-Identifier: GPL-3.0-or-later
// How a parameter and its value read for a person: the caption as the page labels it and the
// value as the page's control shows it. Everything is taken from the page's own model.
#pragma once

#include <cstdint>
#include <string>

#include "common/text.h"
#include "panel/params/parameter_block.h"
#include "panel/params/parameter_page.h"

namespace paramset {

// Shown for a list that has no item selected (the page shows an empty list).
inline constexpr std::string_view kNoSelectionText = Z48_NOOP("paramset", "(nenhum)");
inline constexpr std::string_view kCheckedText = Z48_NOOP("paramset", "Sim");
inline constexpr std::string_view kUncheckedText = Z48_NOOP("paramset", "Não");
// A value that the page cannot show as it is ("300 (inválido)").
inline constexpr std::string_view kInvalidValueText = Z48_NOOP("paramset", "%1 (inválido)");

// Returns the caption of `reg` with the title of its group in front when the page shows it in
// one ("Entrada auxiliar 1: Tempo de atraso", "Temperatura: Sensor", "Tensão min. Rede"), and
// the title alone for the input groups ("Entrada auxiliar 1"). Throws std::out_of_range
// outside 401..447. ParamCaption() is the Portuguese, as the file keeps it.
z48::TText ParamCaptionText(std::uint16_t reg);
std::string ParamCaption(std::uint16_t reg);

// Returns the unit label printed after the control of `reg`; empty when none.
std::string ParamUnit(std::uint16_t reg);

// Returns whether the page, filled with `raw` in `reg`, writes `raw` back unchanged: the value
// is within the editor's range, a code with a button, an item of the list (or the list's "no
// selection" value), 1 or 2 for the check box.
bool ParamShowable(std::uint16_t reg, std::uint16_t raw);

// Returns `raw` as the page's control shows it: the integer, the hundredths with
// `decimalSeparator` ("2,13"), the caption of the input function, the list item, "Sim"/"Não"
// for the check box, kNoSelectionText for an empty list. A value the page cannot show is the
// number marked by kInvalidValueText, so that a table never shows a value the controller does
// not hold. The file keeps its Portuguese().
z48::TText ParamValueText(std::uint16_t reg, std::uint16_t raw, char decimalSeparator);

// A whole block as the page shows it, from one filling of the page (what the functions above do
// for one value). Showable() and Text() answer as ParamShowable() and ParamValueText() would for
// the block's value of `reg`; both throw std::out_of_range outside 401..447.
class TParamBlockView {
public:
  explicit TParamBlockView(const panel::TParamBlock &block);
  bool Showable(std::uint16_t reg) const;
  z48::TText Text(std::uint16_t reg, char decimalSeparator) const;

private:
  panel::TParamBlock block_;
  panel::TParamBlock built_{};
  panel::TParameterPage page_;
};

// Returns a firmware version (hundredths) as "2.10": versions keep their point whatever the
// regional settings say.
std::string FirmwareText(std::uint16_t version);

// Returns a serial number with five digits ("04567"), as the controller's LCD shows it.
std::string SerialText(std::uint16_t serial);

} // namespace paramset
