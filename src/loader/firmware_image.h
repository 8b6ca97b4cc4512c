// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loader {

// The largest image the boot loaders take: 256 KiB, the flash of the biggest processor served.
inline constexpr std::size_t MaxImageSize = 262144;

// Name given to an image whose tail does not name a processor.
inline constexpr const char *UnknownProcessorName = "Desconhecido";

// Returns the processor name an image was built for, read from its tail: the 7 bytes just before
// its last byte, when the first of them is "M"; "Desconhecido" when they do not start with "M" or
// the image is 5 to 7 bytes long. Returns nothing for 4 bytes or fewer: such an image names no
// processor and the caller keeps whatever name was in force.
std::optional<std::string> ImageProcessorName(const std::vector<uint8_t> &image);

// Reads at most MaxImageSize bytes of the file at `path`. Returns nothing when the file cannot be
// opened or read (the caller keeps its previous image).
std::optional<std::vector<uint8_t>> ReadImageFile(const std::string &path);

} // namespace loader
