// SPDX-License-Identifier: GPL-3.0-or-later
// bootsim driven by a scripted loader: the protocol from the boot loader's side, the rejection
// of bad blocks and the verdict of --expect.

#include "raw_port.h"
#include "scripted_loader.h"
#include "sim/boot_session.h"
#include "support/sim_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using testsupport::SimProcess;

namespace {

std::vector<uint8_t> Bytes(const std::string &text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> Image(size_t size) {
  std::vector<uint8_t> image(size);
  uint32_t x = 12345;
  for (auto &b : image) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return image;
}

// A file in the test's temp dir holding `bytes`. The name carries the process id: ctest runs
// the cases of one table as separate processes at the same time.
std::string WriteFile(const std::string &name, const std::vector<uint8_t> &bytes) {
  auto path = std::filesystem::temp_directory_path() /
              ("bootsim_test_" + std::to_string(getpid()) + "_" + name);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

TEST(BlockChecksum, IsTheLowByteOfCountPlusData) {
  EXPECT_EQ(sim::BlockChecksum({1, 2, 3}), 9);                          // 3 + 1 + 2 + 3
  EXPECT_EQ(sim::BlockChecksum({}), 0);                                 // the end block
  EXPECT_EQ(sim::BlockChecksum({0xFF, 0xFF}), 0x00);                    // 2 + 510 = 512
  EXPECT_EQ(sim::BlockChecksum(std::vector<uint8_t>(128, 0x80)), 0x80); // 128 + 128*128
}

TEST(Bootsim, CompletesATransferAndConfirmsTheImage) {
  auto image = Image(300);
  std::string expect = WriteFile("same.bin", image);
  SimProcess boot(BOOTSIM_PATH, {"--expect", expect, "--announce-ms", "100"});
  ScriptedLoader loader(boot.LinkPath());
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(10))) << loader.received;
  EXPECT_EQ(loader.announcement, "B");
  EXPECT_EQ(loader.blocksSent, 4); // 128, 128, 44 and the empty end block
  // After the announcement(s): "?" for the first block, "o?" after each accepted one, the end.
  std::string tail = loader.received.substr(loader.received.find('?'));
  EXPECT_EQ(tail, "?o?o?o?$#$");
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
  std::string out = boot.Output();
  EXPECT_NE(out.find("transfer complete: 300 bytes, 3 blocks, 0 retries"), std::string::npos)
      << out;
  EXPECT_NE(out.find("size note 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("image matches\n"), std::string::npos) << out;
}

TEST(Bootsim, ExpectRejectsADifferentImage) {
  auto image = Image(1000);
  auto other = image;
  other[777] ^= 0x01;
  std::string expect = WriteFile("other.bin", other);
  SimProcess boot(BOOTSIM_PATH, {"--expect", expect, "--announce-ms", "100"});
  ScriptedLoader loader(boot.LinkPath());
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(10)))
      << loader.received << "|" << boot.Output();
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 1);
  std::string out = boot.Output();
  EXPECT_NE(out.find("image differs: flash holds 1000 bytes, file 1000, first difference at "
                     "offset 777"),
            std::string::npos)
      << out;
}

class BootsimBadBlock : public ::testing::TestWithParam<ScriptedLoader::Damage> {};

TEST_P(BootsimBadBlock, IsRejectedWithWAndAskedForAgain) {
  auto image = Image(300);
  std::string expect = WriteFile("retry.bin", image);
  SimProcess boot(BOOTSIM_PATH, {"--expect", expect, "--announce-ms", "100", "--reask-ms", "200"});
  ScriptedLoader loader(boot.LinkPath());
  loader.damage[1] = GetParam(); // the second block arrives damaged
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(10)))
      << loader.received << "|" << boot.Output();
  std::string tail = loader.received.substr(loader.received.find('?'));
  // The rejected block is asked for with a bare "?" (the loader has dropped the "o" rule).
  EXPECT_EQ(tail, "?o?w?o?o?$#$");
  // The "w" comes alone: a "?" in the same chunk would be lost by the loader.
  for (const auto &chunk : loader.chunks) {
    if (chunk.find('w') != std::string::npos) {
      EXPECT_EQ(chunk, "w");
    }
  }
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
  EXPECT_NE(boot.Output().find("3 blocks, 1 retries"), std::string::npos) << boot.Output();
  EXPECT_NE(boot.Output().find("image matches"), std::string::npos) << boot.Output();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BootsimBadBlock,
                         ::testing::Values(ScriptedLoader::Damage::Checksum,
                                           ScriptedLoader::Damage::Count,
                                           ScriptedLoader::Damage::Short),
                         [](const auto &info) {
                           switch (info.param) {
                           case ScriptedLoader::Damage::Checksum:
                             return "checksum";
                           case ScriptedLoader::Damage::Count:
                             return "count_above_128";
                           default:
                             return "short_block";
                           }
                         });

TEST(Bootsim, EmptyCodeSkipsTheSizeNote) {
  auto image = Image(200);
  std::string expect = WriteFile("empty.bin", image);
  SimProcess boot(BOOTSIM_PATH, {"--code", "", "--expect", expect, "--announce-ms", "100"});
  ScriptedLoader loader(boot.LinkPath());
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(10)))
      << loader.received << "|" << boot.Output();
  EXPECT_EQ(loader.received.substr(0, 2), "*#");
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
  EXPECT_EQ(boot.Output().find("size note"), std::string::npos) << boot.Output();
}

TEST(Bootsim, AsksAgainWhenARequestGoesUnanswered) {
  auto image = Image(256);
  std::string expect = WriteFile("reask.bin", image);
  SimProcess boot(BOOTSIM_PATH, {"--expect", expect, "--announce-ms", "100", "--reask-ms", "150"});
  ScriptedLoader loader(boot.LinkPath());
  loader.ignoreRequests = {1}; // the request for the second block is lost
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(10)))
      << loader.received << "|" << boot.Output();
  std::string tail = loader.received.substr(loader.received.find('?'));
  EXPECT_EQ(tail, "?o?o?o?$#$"); // the second "o?" was lost and asked again
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
  EXPECT_NE(boot.Output().find("2 blocks, 1 retries"), std::string::npos) << boot.Output();
}

TEST(Bootsim, RandomRejectionsStillDeliverTheImage) {
  auto image = Image(128 * 20 + 5);
  std::string expect = WriteFile("random.bin", image);
  SimProcess boot(BOOTSIM_PATH, {"--expect", expect, "--announce-ms", "100", "--error-rate", "0.3",
                                 "--seed", "4", "--w-gap-ms", "5"});
  ScriptedLoader loader(boot.LinkPath());
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(20)))
      << loader.received << "|" << boot.Output();
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
  std::string out = boot.Output();
  EXPECT_NE(out.find("image matches"), std::string::npos) << out;
  EXPECT_EQ(out.find(" 0 retries"), std::string::npos) << out;
  EXPECT_GT(loader.blocksSent, 22);
}

TEST(Bootsim, PaceGivesEveryByteItsLineTime) {
  auto image = Image(2000);
  SimProcess boot(BOOTSIM_PATH, {"--pace", "--announce-ms", "100", "--w-gap-ms", "0"});
  ScriptedLoader loader(boot.LinkPath());
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(loader.Serve(image, std::chrono::seconds(10))) << loader.received;
  // One after the other on the line: 16 blocks of count, data and checksum plus the end block
  // (2034 characters) from the loader, "?", 16 "o?" and "$#$" (36) from the boot loader;
  // 2070 characters of 10 bits at 56000 baud take 369.6 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(369'600));
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
}

// "restart" on stdin is a controller reset: the boot loader announces again at once, whatever
// it was waiting for, and forgets what it had received.
TEST(Bootsim, RestartAnnouncesAgainAtOnce) {
  SimProcess boot(BOOTSIM_PATH, {"--announce-ms", "100000", "--w-gap-ms", "10", "--timeout", "5"});
  RawPort line(boot.LinkPath());
  EXPECT_EQ(line.ReadUntilQuiet(std::chrono::milliseconds(50)), Bytes("*B#"));
  line.Write({'A', 200, 0}); // started: it asks for the first block
  EXPECT_EQ(line.ReadUntilQuiet(std::chrono::milliseconds(50)), Bytes("?"));
  line.Write({3, 1, 2, 3, 9});
  EXPECT_EQ(line.ReadUntilQuiet(std::chrono::milliseconds(50)), Bytes("o?"));
  EXPECT_EQ(boot.SendCommand("jump"), "error: unknown command 'jump' (bootsim knows: restart)");
  EXPECT_EQ(boot.SendCommand("restart"), "ok");
  EXPECT_EQ(line.ReadUntilQuiet(std::chrono::milliseconds(50)), Bytes("*B#"));
  line.Write({'A', 200, 0});
  EXPECT_EQ(line.ReadUntilQuiet(std::chrono::milliseconds(50)), Bytes("?")); // bare again
  line.Write({0, 0});
  EXPECT_EQ(line.ReadUntilQuiet(std::chrono::milliseconds(50)), Bytes("$#$"));
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 0);
  const std::string out = boot.Output();
  // The block taken before the restart is forgotten: the flash is empty.
  EXPECT_NE(out.find("transfer complete: 0 bytes, 0 blocks"), std::string::npos) << out;
  EXPECT_NE(out.find("restarts 1\n"), std::string::npos) << out;
}

TEST(Bootsim, GivesUpAtTheTimeOutWithoutALoader) {
  SimProcess boot(BOOTSIM_PATH, {"--timeout", "0.3", "--announce-ms", "50"});
  EXPECT_EQ(boot.WaitForExit(std::chrono::seconds(5)), 1);
  EXPECT_NE(boot.Output().find("transfer failed: no start command (A) before the time-out"),
            std::string::npos)
      << boot.Output();
}

} // namespace
