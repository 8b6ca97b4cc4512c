// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/firmware_image.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace loader {

namespace {

constexpr std::size_t NameLength = 7;
constexpr const char *CanName = "CAN128 ";

} // namespace

std::string ImageProcessorName(const std::vector<uint8_t> &image) {
  const std::size_t size = image.size();
  if (size < NameLength + 1)
    return UnknownProcessorName;
  // The last byte is not part of the name (the image builder leaves it after the name).
  std::string name(image.begin() + static_cast<std::ptrdiff_t>(size - NameLength - 1),
                   image.begin() + static_cast<std::ptrdiff_t>(size - 1));
  if (name.front() != 'M' && name != CanName)
    return UnknownProcessorName;
  return name;
}

std::optional<z48::TText> ImageSizeRefusal(std::size_t size) {
  if (size > MaxImageSize)
    return Z48_TEXT("loader", "O arquivo tem %1 bytes; o equipamento aceita no máximo %2.")
        .Arg(std::to_string(size))
        .Arg(std::to_string(MaxImageSize));
  if (size < MinImageSize)
    return Z48_TEXT("loader", "O arquivo tem %1 bytes; uma imagem tem no mínimo %2 bytes e "
                              "termina com o nome do processador.")
        .Arg(std::to_string(size))
        .Arg(std::to_string(MinImageSize));
  return std::nullopt;
}

TImageFile ReadImageFile(const std::string &path) {
  TImageFile result;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return result; // a stream opens a directory but reads nothing from it
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return result;
  std::vector<uint8_t> bytes(MaxImageSize + 1);
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad())
    return result;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::size_t size = bytes.size();
  if (size > MaxImageSize) {
    // Say how big the file really is; a pipe or a device has no size, the bytes read then tell.
    const auto onDisk = std::filesystem::file_size(path, ec);
    if (!ec && onDisk > size)
      size = static_cast<std::size_t>(onDisk);
  }
  if (auto refusal = ImageSizeRefusal(size)) {
    result.refusal = *refusal;
    return result;
  }
  result.image = std::move(bytes);
  return result;
}

} // namespace loader
