// SPDX-License-Identifier: GPL-3.0-or-later
// Restoring chosen values of a parameter set: they go into a block read just before the write,
// and the result must be a block the parameter page itself could have written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/text.h"
#include "panel/params/parameter_block.h"
#include "paramset/param_set.h"

namespace paramset {

struct TParamMerge {
  // The block to write whole: the fresh block with the ticked registers taken from the file.
  // Empty when refused.
  std::optional<panel::TParamBlock> Block;
  // Why the merge is refused, for the operator; empty when Block is set.
  z48::TText Refusal;
};

// Merges the file's values of `ticked` (registers 401..447, any order) into `fresh` and checks
// every changed value against the page's own rules on the merged block: an auxiliary input
// given a function that another input holds, or a value whose control the page would disable
// (a pressure limit without "Sensor 0-10 Bar", the choke time without "Estrangulador", ...),
// refuses the merge with the reason. Values the controller already held are not judged.
// Throws std::out_of_range for a ticked register outside 401..447.
TParamMerge MergeTicked(const TParamSet &file, const panel::TParamBlock &fresh,
                        std::span<const std::uint16_t> ticked);

} // namespace paramset
