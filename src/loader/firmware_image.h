// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loader {

// The largest image the boot loaders take: 256 KiB, the flash of the biggest processor served.
inline constexpr std::size_t MaxImageSize = 262144;
// The smallest image that carries its processor name: 7 name bytes and the last byte after them.
inline constexpr std::size_t MinImageSize = 8;

// Name given to an image whose tail does not name a processor; the window shows it translated
// (context "loader").
inline constexpr const char *UnknownProcessorName = Z48_NOOP("loader", "Desconhecido");

// Returns the processor name an image was built for, read from its tail: the 7 bytes just before
// its last byte, when the first of them is "M" or they read "CAN128 " (the one name in the
// processor table that does not start with "M"); "Desconhecido" otherwise, and for an image too
// short to carry a tail.
std::string ImageProcessorName(const std::vector<uint8_t> &image);

// Returns why a file of `size` bytes cannot be flashed, for the operator, or nothing when the size
// is acceptable (MinImageSize to MaxImageSize bytes). A longer file would be cut and its tail read
// from the middle of the firmware; a shorter one names no processor.
std::optional<z48::TText> ImageSizeRefusal(std::size_t size);

// What reading an image file gave.
struct TImageFile {
  // The whole file, when it could be read and its size is acceptable.
  std::optional<std::vector<uint8_t>> image;
  // Why a file that was read is refused (ImageSizeRefusal); empty when the file could not be
  // read at all or was accepted.
  z48::TText refusal;
};

// Reads the file at `path` whole, up to one byte past MaxImageSize (enough to tell that it is too
// long; its full size is taken from the file system for the message).
TImageFile ReadImageFile(const std::string &path);

} // namespace loader
