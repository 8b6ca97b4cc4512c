// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/block_frame.h"
#include "loader/firmware_image.h"
#include "loader/processor_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A literal passed here ends at its first zero byte, so an image with a zero inside cannot be
// written this way. A char such as \xff becomes 255.
std::vector<uint8_t> Bytes(const std::string &s) {
  return {s.begin(), s.end()};
}

struct NameCase {
  const char *name;
  std::vector<uint8_t> image;
  std::string expected;
};

class ImageNameCases : public testing::TestWithParam<NameCase> {};

// The name is the seven bytes before the last one, so an image needs at least eight bytes to have
// a name.
TEST_P(ImageNameCases, ReadsTheTailBeforeTheLastByte) {
  EXPECT_EQ(loader::ImageProcessorName(GetParam().image), GetParam().expected);
}

// In "xM2560  Z" the Z is the last byte and the seven before it are the name. When the name itself
// runs to the end, the window starts one byte early, at \x04, and finds no name. A hex escape
// takes in all hex digits that follow, so \x03 right before CAN128 would swallow the C and the A;
// those rows use a plain z or nothing in front.
INSTANTIATE_TEST_SUITE_P(
    ImageTail, ImageNameCases,
    testing::Values(NameCase{"Empty", {}, "Desconhecido"},
                    NameCase{"FourBytes", Bytes("M128"), "Desconhecido"},
                    NameCase{"FiveBytes", Bytes("M128 "), "Desconhecido"},
                    NameCase{"SevenBytes", Bytes("M128   "), "Desconhecido"},
                    NameCase{"ExactlyNameAndLastByte", Bytes("M128   \x55"), "M128   "},
                    NameCase{"M32AfterCode", Bytes("\x01\x02\x03M32    \xff"), "M32    "},
                    NameCase{"LastByteIsNotPartOfTheName", Bytes("xM2560  Z"), "M2560  "},
                    NameCase{"NoLeadingM", Bytes("\x01\x02\x03m32    \xff"), "Desconhecido"},
                    NameCase{"Can128", Bytes("zCAN128 Z"), "CAN128 "},
                    NameCase{"Can12NearMiss", Bytes("zCAN12  Z"), "Desconhecido"},
                    NameCase{"Can128WithoutBlank", Bytes("CAN128__"), "Desconhecido"},
                    NameCase{"NameEndsAtTheLastByte", Bytes("\x01\x02\x03\x04M128   "),
                             "Desconhecido"}),
    [](const testing::TestParamInfo<NameCase> &i) { return std::string(i.param.name); });

// The whole code is compared, case included, so "b", "BB" and " B" map to nothing. An empty code
// is a valid one and means M128, whereas an empty name in the result means the code is not known.
TEST(LoaderProcessorTable, MapsEveryCodeAndRejectsOthers) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"", "M128   "},  {"B", "M128   "}, {"C", "M8     "}, {"D", "M8     "}, {"E", "M32    "},
      {"F", "M64    "}, {"G", "M88    "}, {"H", "M128   "}, {"I", "CAN128 "}, {"J", "M161   "},
      {"K", "M162   "}, {"L", "M2560  "}, {"M", "M2561  "}, {"b", ""},        {"BB", ""},
      {"N", ""},        {" B", ""},       {"A", ""}};
  for (const auto &[code, name] : table)
    EXPECT_EQ(loader::ProcessorNameForCode(code), name) << "code \"" << code << "\"";
}

TEST(LoaderBlockFrame, ChecksumIsTheLowByteOfCountPlusData) {
  EXPECT_EQ(loader::BlockChecksum(std::vector<uint8_t>{1, 2, 3}), 9); // 3 + 1 + 2 + 3
  EXPECT_EQ(loader::BlockChecksum(std::vector<uint8_t>{}), 0);
  // 128 bytes of 0xFF: 128 + 128 * 255 = 32768 = 0x8000, low byte 0x00.
  EXPECT_EQ(loader::BlockChecksum(std::vector<uint8_t>(128, 0xFF)), 0x00);
  // 2 + 0xFE + 0x01 = 0x101, low byte 0x01.
  EXPECT_EQ(loader::BlockChecksum(std::vector<uint8_t>{0xFE, 0x01}), 0x01);
}

// Each test gets a temporary file of its own, created empty in SetUp and removed in TearDown.
class LoaderImageFile : public testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/teklo_image_XXXXXX";
    // mkstemp writes the chosen name over the X's, so tmpl has to be a writable array. It also
    // opens the file; the descriptor is closed because the tests use the path alone.
    const int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = tmpl;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // Truncating lets one test write a shorter file after a longer one. Byte i is i % 251, a pattern
  // that does not repeat in step with blocks of 128 or 256 bytes, and the stream is flushed and
  // closed on return, before the file is read.
  void WriteFile(std::size_t size) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < size; ++i)
      out.put(static_cast<char>(i % 251));
  }
  std::string path_;
};

// Only whole images of 8 to 262144 bytes are read; a longer file would be cut and its name read
// from the middle of the firmware, a shorter one names no processor.
TEST_F(LoaderImageFile, TakesOnlyWholeImagesOf8To262144Bytes) {
  // Both limits are tried on either side: 7 and 8, 262144 and 262145.
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, "O arquivo tem 0 bytes; uma imagem tem no mínimo 8 bytes e termina com o nome do "
          "processador."},
      {7, "O arquivo tem 7 bytes; uma imagem tem no mínimo 8 bytes e termina com o nome do "
          "processador."},
      {8, ""},
      {262144, ""},
      {262145, "O arquivo tem 262145 bytes; o equipamento aceita no máximo 262144."},
      {307200, "O arquivo tem 307200 bytes; o equipamento aceita no máximo 262144."},
  };
  for (const auto &[size, refusal] : cases) {
    WriteFile(size);
    const auto file = loader::ReadImageFile(path_);
    EXPECT_EQ(file.refusal.Portuguese(), refusal) << size << " bytes";
    if (refusal.empty()) {
      // Stops the test here if there is no image, as the next lines dereference it.
      ASSERT_TRUE(file.image) << size << " bytes";
      ASSERT_EQ(file.image->size(), size);
      // Shows that the read reached the end of the file: for 262144 bytes the last one is 262143 %
      // 251 = 99.
      EXPECT_EQ(file.image->back(), static_cast<uint8_t>((size - 1) % 251));
    } else {
      EXPECT_FALSE(file.image) << size << " bytes";
    }
  }
}

TEST_F(LoaderImageFile, MissingFileReadsNothing) {
  // SetUp has created the file, so it must go before its path can stand for a missing one.
  std::remove(path_.c_str());
  for (const std::string &path : {path_, std::string("/tmp")}) { // a directory is not an image
    const auto file = loader::ReadImageFile(path);
    EXPECT_FALSE(file.image) << path;
    EXPECT_EQ(file.refusal.Portuguese(), "") << path; // unreadable, not refused: nothing was found
  }
}

} // namespace
