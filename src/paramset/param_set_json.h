// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter-set file's content: one JSON object a person can read, in which `raw` of each
// parameter is what is written back and the texts say what it means.
#pragma once

#include <string>
#include <string_view>

#include "paramset/param_set.h"

namespace paramset {

// Marks the file as ours, so that another program's JSON is not taken for a parameter set.
inline constexpr std::string_view kParamSetFormatName = "z48plus-parametros";

// Returns the set as indented JSON, each parameter with its register, `raw`, `text` (the page's
// display, decimals with `decimalSeparator`), caption and unit. Throws TParamSetError for a unit
// name that is not UTF-8.
std::string ParamSetToJson(const TParamSet &set, char decimalSeparator);

// Returns the set a file's bytes hold, after checking every field: the format name and version
// (a newer version is refused), the time, the unit's name (UTF-8) and address (1..247), the
// controller's registers 1 to 3, and each of the 47 parameters once, with `raw` an integer of
// 0..65535 that the page can show, `text` agreeing with `raw` (under either decimal separator)
// and a caption and unit that are texts. Throws TParamSetError naming the field at fault, with
// the Portuguese message for the operator; nothing is returned half checked.
TParamSet ParamSetFromJson(std::string_view bytes);

} // namespace paramset
