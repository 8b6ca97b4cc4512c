// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace loader {

// Largest number of data bytes in one block the boot loader asks for.
inline constexpr std::size_t MaxBlockSize = 128;

// Returns the checksum byte of a block: the low 8 bits of the count plus every data byte.
uint8_t BlockChecksum(std::span<const uint8_t> data);

} // namespace loader
