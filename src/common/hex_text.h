// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes as hex text, for frame traces and the frame monitor.

#include <cstdint>
#include <span>
#include <string>

namespace common {

enum class THexCase : std::uint8_t { hcLower, hcUpper };

// Returns the bytes as hex pairs separated by one space, in the given letter case
// ("01 03 00 01 00 3d d5 db" or "01 03 00 01 00 3D D5 DB"); "" for none. Never raises but
// std::bad_alloc.
std::string HexText(std::span<const std::uint8_t> bytes, THexCase letters);

} // namespace common
