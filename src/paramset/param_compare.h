// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter set beside a block just read from the controller, row by row as the comparison
// table shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "panel/params/parameter_block.h"
#include "paramset/param_set.h"

namespace paramset {

struct TParamCompareRow {
  std::uint16_t Register = 0;
  z48::TText Caption;        // ParamCaptionText()
  z48::TText FileText;       // ParamValueText() of the file's value
  z48::TText ControllerText; // ParamValueText() of the controller's value
  std::string Unit;
  std::uint16_t FileRaw = 0;
  std::uint16_t ControllerRaw = 0;
};

struct TParamComparison {
  std::vector<TParamCompareRow> Differences; // in register order
  std::size_t EqualCount = 0;                // of the 47

  // "44 de 47 parâmetros iguais ao arquivo." (one: "1 de 47 parâmetros igual ao arquivo.")
  z48::TText Summary() const;
};

// Returns the rows of the registers whose words differ (a controller value the page cannot show
// is a difference even where the page would show it as the file's value) and how many are
// equal. Texts use `decimalSeparator` for the two decimal parameters.
TParamComparison CompareParamSet(const TParamSet &file, const panel::TParamBlock &controller,
                                 char decimalSeparator);

} // namespace paramset
