// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace panel {

// The number forms of the controller's LCD pages. Register values are integers in tenths or
// hundredths, so the decimal forms are built from the digits directly: no binary rounding can
// turn 0.15 into "0,1".

// Returns tenths as "##0.0": at least one integer digit, one decimal, a leading minus when
// negative, `separator` between them (-5 -> "-0,5", 600 -> "60,0").
std::string OneDecimal(std::int64_t tenths, char separator);

// Returns hundredths as "##0.00" (-85 -> "-0,85", 210 -> "2,10").
std::string TwoDecimals(std::int64_t hundredths, char separator);

// Returns the text padded on the left with spaces to `width`; a longer text keeps only its last
// `width` characters.
std::string RightAligned(std::string_view text, std::size_t width);

// Returns the integer zero-padded to five digits; a longer number keeps its last five digits.
std::string FiveDigits(std::uint64_t value);

// Returns the integer with a leading "0" below 10; larger values unchanged ("7" -> "07", 127 ->
// "127").
std::string TwoDigits(unsigned value);

} // namespace panel
