// SPDX-License-Identifier: GPL-3.0-or-later
// The two decimal parameters (registers 419 and 440) hold hundredths of a bar.
#pragma once

#include <cstdint>
#include <string>

namespace panel {

// The editors accept what the register can hold: 0 to 655.35.
inline constexpr double kHundredthsEditorMin = 0.0;
inline constexpr double kHundredthsEditorMax = 655.35;

// Returns the editor value for a register value: value / 100.
double HundredthsFromRegister(std::uint16_t value);

// Returns the register value for an editor value. The editor holds single precision and the
// product is rounded through a single-precision helper, ties to even, so 1.015 gives 102
// (1.015f * 100 is 101.5 in single precision), 0.125 gives 12 and 2.13 gives 213. Values
// outside the editor's range are first bounded to it.
std::uint16_t HundredthsToRegister(double editorValue);

// Returns `value` in the editors' display pattern "#0.00" with the given decimal separator
// ("2,13" with a comma).
std::string FormatHundredths(double value, char decimalSeparator);

} // namespace panel
