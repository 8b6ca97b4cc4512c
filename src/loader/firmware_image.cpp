// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/firmware_image.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace loader {

std::optional<std::string> ImageProcessorName(const std::vector<uint8_t> &image) {
  constexpr std::size_t NameLength = 7;
  const std::size_t size = image.size();
  if (size <= 4)
    return std::nullopt;
  if (size < NameLength + 1)
    return std::string(UnknownProcessorName);
  // The last byte is not part of the name (the image builder leaves it after the name).
  std::string name(image.begin() + static_cast<std::ptrdiff_t>(size - NameLength - 1),
                   image.begin() + static_cast<std::ptrdiff_t>(size - 1));
  if (name.front() != 'M')
    return std::string(UnknownProcessorName);
  return name;
}

std::optional<std::vector<uint8_t>> ReadImageFile(const std::string &path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return std::nullopt; // a stream opens a directory but reads nothing from it
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::vector<uint8_t> bytes(MaxImageSize);
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad())
    return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

} // namespace loader
