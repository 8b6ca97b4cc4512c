// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_set_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "paramset_fixture.h"

namespace paramset {
namespace {

namespace fs = std::filesystem;

// Checks saving and opening on a real file system, then the making of a set from a controller's
// block and the UTF-8 test for names. The fixture gives each file test its own temporary
// directory, created before the test body and removed with its contents afterwards, so leftovers
// can be counted and paths never collide. The later tests work in memory and need no fixture.
class ParamSetFile : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
    // path is valid only after the call.
    std::string pattern = (fs::temp_directory_path() / "paramset.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char *name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(ParamSetFile, SavesAtomicallyAndOpensTheSameSet) {
  // An older file with mode 0640 is already there, so the save has to replace its content and
  // still keep its permissions. The inner braces close the stream before the mode is set and the
  // save begins.
  const std::string path = Path("gerador.json");
  { std::ofstream(path) << "old"; }
  ::chmod(path.c_str(), 0640);
  SaveParamSetFile(path, test::TypicalSet(), ',');
  EXPECT_EQ(OpenParamSetFile(path), test::TypicalSet());
  EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file left beside it";
}

TEST_F(ParamSetFile, FailuresSayWhyAndLeaveNothing) {
  try {
    SaveParamSetFile(Path("no/such/folder/x.json"), test::TypicalSet(), ',');
    // Reached only if nothing was thrown; without it a save that wrongly succeeds would pass
    // unnoticed.
    FAIL();
  } catch (const TParamSetError &e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível criar o arquivo " +
                                         Path("no/such/folder/x.json") +
                                         ": No such file or directory.");
  }
  try {
    OpenParamSetFile(Path("missing.json"));
    FAIL();
  } catch (const TParamSetError &e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível abrir o arquivo " + Path("missing.json") +
                                         ": No such file or directory.");
  }
  EXPECT_THROW(OpenParamSetFile(dir_.string()), TParamSetError);
  // One byte over the limit, all blanks. The expected message is about size, not about an empty
  // file, so the size must be judged before the content.
  const std::string big = Path("big.json");
  { std::ofstream(big) << std::string(kParamSetFileMaxBytes + 1, ' '); }
  try {
    OpenParamSetFile(big);
    FAIL();
  } catch (const TParamSetError &e) {
    EXPECT_EQ(std::string(e.what()),
              "O arquivo " + big + " é grande demais para um conjunto de parâmetros.");
  }
}

TEST(ParamSetMake, StoresWhatThePageWouldWriteAndTellsWhich) {
  panel::TParamBlock read = test::TypicalBlock();
  read[panel::ParamIndex(425)] = 300;
  read[panel::ParamIndex(446)] = 0;
  read[panel::ParamIndex(442)] = 0; // an empty list, written back as 0: kept
  std::vector<TParamAdjustment> adjusted;
  const TParamSet set =
      MakeParamSet(read, {123, 210, 4567}, {"G1", 1}, test::TypicalSet().Saved, &adjusted);
  // Each entry holds register, value read and value stored: 300 is cut to the editor's limit of
  // 120, and 0 becomes 2, the unticked box. Register 442 is absent because its 0 was kept.
  EXPECT_EQ(adjusted, (std::vector<TParamAdjustment>{{425, 300, 120}, {446, 0, 2}}));
  EXPECT_EQ(set.Values[panel::ParamIndex(442)], 0);
  EXPECT_EQ(DescribeAdjustments(adjusted, ',').Portuguese(),
            "O controlador tem valores que a página não mostra; foram salvos como a página os "
            "gravaria: “Entrada auxiliar 1: Tempo de atraso” 300 → 120; “Manutenção preventiva: "
            "Avisar quando vencer” 0 → Não.");
  EXPECT_EQ(DescribeAdjustments({}, ',').Portuguese(), "");
  EXPECT_EQ(set.Controller, (TControllerIdent{123, 210, 4567}));
  // The first three words are identification, firmware and serial number; further words are
  // ignored.
  EXPECT_EQ(IdentFromLiveBlock(std::vector<std::uint16_t>{7, 212, 99, 230}),
            (TControllerIdent{7, 212, 99}));
  // Address 0 lies below the lowest valid address, 1, and the byte 0xff cannot occur in UTF-8.
  EXPECT_THROW(MakeParamSet(read, {}, {"G1", 0}, {}), TParamSetError);
  EXPECT_THROW(MakeParamSet(read, {}, {"\xff", 1}, {}), TParamSetError);
}

TEST(ParamSetUtf8, AcceptsWellFormedTextOnly) {
  struct TCase {
    const char *text;
    bool utf8;
  };
  // The refused rows include sequences that have the right shape but a forbidden value: ed a0 80
  // would decode to U+D800, and f4 90 80 80 to U+110000, one past the last code point.
  const TCase cases[] = {
      {"Gerador São José", true},
      {"\xe2\x82\xac 20", true},
      {"\xf0\x9f\x94\x8c", true},
      {"S\xe3o", false},           // Latin-1
      {"\xc3", false},             // cut short
      {"\xc0\xaf", false},         // overlong "/"
      {"\xed\xa0\x80", false},     // surrogate
      {"\xf4\x90\x80\x80", false}, // beyond U+10FFFF
      {"\x80", false},             // continuation first
  };
  for (const TCase &c : cases)
    EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
}

} // namespace
} // namespace paramset
