// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes as hex text for the frame trace.

#include <cstdint>
#include <string>
#include <vector>

namespace z48mb {

// Returns the bytes as uppercase hex pairs separated by one space ("01 03 00 01"); "" for none.
std::string HexText(const std::vector<std::uint8_t> &bytes);

} // namespace z48mb
