// SPDX-License-Identifier: GPL-3.0-or-later
// The frame monitor's verdicts against frames whose checksums were worked out by hand (the
// Modbus CRC-16, polynomial 0xA001, over each frame; the request is the one z48sim logs), the
// ring's limit, its filters, and the captures.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>

#include "linewatch/frame_log.h"

namespace {

using linewatch::TFrameKind;
using Bytes = std::vector<std::uint8_t>;

// One row holds the arguments for MakeEntry, then the kind and the two Portuguese texts expected
// back. The unit is the one that was asked, so a reply whose bytes name a different unit must come
// out as fkOtherUnit.
struct TCase {
  const char *name;
  bool sent;
  std::uint8_t unit;
  Bytes bytes;
  // Empty when no verdict comes with the frame, which leaves the bytes to decide. A verdict can
  // overrule them: the same seven reply bytes are fkOk with none or with fvValid, but fkInvalid
  // with fvInvalid. It is not simply copied either, since fvInvalid on a frame from unit 2 gives
  // fkOtherUnit.
  std::optional<line::TFrameVerdict> service;
  TFrameKind kind;
  const char *verdict;
  const char *decoded;
  // Last and with a default, so that the RTU rows can leave it out.
  modbus::TWireFraming framing = modbus::TWireFraming::wfRtu;
};

// A read reply is unit, function, byte count and data, so 01 03 02 00 01 carries one register. The
// bad CRC row differs from the good one only in its last byte, 85 for 84. An exception sets the
// top bit of the function, 03 to 83, and its code follows. The echoed request has a right CRC, but
// its third byte, read as a byte count of 0, does not fit a frame of eight bytes. The ASCII LRC is
// the two's complement of the byte sum: 01+03+02+00+01 = 07 gives F9.
const TCase kCases[] = {
    {"request",
     true,
     1,
     {0x01, 0x03, 0x00, 0x01, 0x00, 0x3d, 0xd5, 0xdb},
     {},
     TFrameKind::fkRequest,
     "pedido",
     "ler 61 registros desde 1"},
    {"reply",
     false,
     1,
     {0x01, 0x03, 0x02, 0x00, 0x01, 0x79, 0x84},
     {},
     TFrameKind::fkOk,
     "ok",
     "1 registro lido"},
    {"reply judged by the service",
     false,
     1,
     {0x01, 0x03, 0x02, 0x00, 0x01, 0x79, 0x84},
     line::TFrameVerdict::fvValid,
     TFrameKind::fkOk,
     "ok",
     "1 registro lido"},
    {"a length the service refused",
     false,
     1,
     {0x01, 0x03, 0x02, 0x00, 0x01, 0x79, 0x84},
     line::TFrameVerdict::fvInvalid,
     TFrameKind::fkInvalid,
     "inválido",
     "7 bytes que não formam resposta"},
    {"bad crc",
     false,
     1,
     {0x01, 0x03, 0x02, 0x00, 0x01, 0x79, 0x85},
     {},
     TFrameKind::fkBadCrc,
     "CRC inválido",
     "7 bytes com soma de verificação errada"},
    {"silence",
     false,
     1,
     {},
     line::TFrameVerdict::fvSilence,
     TFrameKind::fkNoReply,
     "sem resposta",
     "nada voltou no tempo de espera"},
    {"exception",
     false,
     1,
     {0x01, 0x83, 0x02, 0xc0, 0xf1},
     line::TFrameVerdict::fvException,
     TFrameKind::fkException,
     "exceção 2",
     "exceção 2: endereço ilegal"},
    {"another unit",
     false,
     1,
     {0x02, 0x03, 0x02, 0x00, 0x01, 0x3d, 0x84},
     line::TFrameVerdict::fvInvalid,
     TFrameKind::fkOtherUnit,
     "para outra unidade",
     "resposta da unidade 2, pedida a 1"},
    {"echo of the request",
     false,
     1,
     {0x01, 0x03, 0x00, 0x01, 0x00, 0x3d, 0xd5, 0xdb},
     {},
     TFrameKind::fkInvalid,
     "inválido",
     "8 bytes que não formam resposta"},
    {"write",
     true,
     1,
     {0x01, 0x06, 0x00, 0x64, 0x00, 0x05, 0x08, 0x16},
     {},
     TFrameKind::fkRequest,
     "pedido",
     "escrever 5 em 100"},
    // Through a Modbus TCP gateway: an MBAP header (transaction 1, protocol 0, length, unit) and
    // no CRC.
    {"modbus tcp request",
     true,
     1,
     {0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x3d},
     {},
     TFrameKind::fkRequest,
     "pedido",
     "ler 61 registros desde 1",
     modbus::TWireFraming::wfModbusTcp},
    {"modbus tcp reply",
     false,
     1,
     {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x01},
     line::TFrameVerdict::fvValid,
     TFrameKind::fkOk,
     "ok",
     "1 registro lido",
     modbus::TWireFraming::wfModbusTcp},
    {"modbus tcp exception",
     false,
     1,
     {0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x01, 0x83, 0x02},
     {},
     TFrameKind::fkException,
     "exceção 2",
     "exceção 2: endereço ilegal",
     modbus::TWireFraming::wfModbusTcp},
    {"modbus tcp another unit",
     false,
     1,
     {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x02, 0x03, 0x02, 0x00, 0x01},
     {},
     TFrameKind::fkOtherUnit,
     "para outra unidade",
     "resposta da unidade 2, pedida a 1",
     modbus::TWireFraming::wfModbusTcp},
    {"modbus tcp protocol 1",
     false,
     1,
     {0x00, 0x01, 0x00, 0x01, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x01},
     {},
     TFrameKind::fkInvalid,
     "inválido",
     "11 bytes que não formam resposta",
     modbus::TWireFraming::wfModbusTcp},
    // ASCII: ':' 01 03 02 00 01, LRC F9, CR LF.
    {"ascii reply",
     false,
     1,
     {':', '0', '1', '0', '3', '0', '2', '0', '0', '0', '1', 'F', '9', '\r', '\n'},
     {},
     TFrameKind::fkOk,
     "ok",
     "1 registro lido",
     modbus::TWireFraming::wfAscii},
    {"ascii bad lrc",
     false,
     1,
     {':', '0', '1', '0', '3', '0', '2', '0', '0', '0', '1', 'F', '8', '\r', '\n'},
     {},
     TFrameKind::fkBadCrc,
     "LRC inválido",
     "15 bytes com soma de verificação errada",
     modbus::TWireFraming::wfAscii},
};

class FrameVerdictTest : public testing::TestWithParam<TCase> {};

TEST_P(FrameVerdictTest, KindTextAndDecoding) {
  const TCase &c = GetParam();
  const bool rtu = c.framing == modbus::TWireFraming::wfRtu;
  // The function that was asked. Byte 1 holds it only in an RTU request, where the write row
  // yields 6; in a Modbus TCP frame that byte belongs to the transaction number, in ASCII it is a
  // hex digit, and in an exception reply it has the top bit set. Those rows use 3, the function
  // they were all built with.
  const std::uint8_t function = rtu && c.bytes.size() > 1 && c.sent ? c.bytes[1] : 3;
  const auto e = linewatch::MakeEntry(0, c.sent, c.unit, function, c.bytes, c.service, c.framing);
  EXPECT_EQ(e.Kind, c.kind);
  EXPECT_EQ(linewatch::VerdictText(e).Portuguese(), c.verdict);
  EXPECT_EQ(linewatch::DecodeText(e).Portuguese(), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameVerdictTest, testing::ValuesIn(kCases), [](const auto &info) {
  std::string name = info.param.name;
  // GoogleTest takes only letters, digits and underscores in these names, and they must stay
  // unique after the change: "bad crc" becomes "bad_crc". The cast is needed because isalnum is
  // undefined for a negative char.
  for (char &ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
});

// A sent entry counts as fkRequest although its CRC bytes are plain zeros; a received one has no
// bytes and no service verdict, which makes it fkNoReply. The tests below filter on these two
// kinds and use ms to tell the frames apart.
linewatch::TFrameEntry Entry(std::uint8_t unit, bool sent, std::int64_t ms = 0) {
  const Bytes request = {unit, 0x03, 0x00, 0x01, 0x00, 0x3d, 0, 0};
  return linewatch::MakeEntry(ms, sent, unit, 3, sent ? request : Bytes{});
}

TEST(FrameLogTest, TheRingKeepsTheLastFramesAndTheFilterFollowsIt) {
  linewatch::TFrameLog log(4);
  log.SetFilter({.Unit = 2, .Kind = std::nullopt});
  // Frames 0 to 5 alternate between units 1 and 2. With room for four, 0 and 1 fall out and 2 to 5
  // stay, of which 3 and 5 are from unit 2.
  for (int i = 0; i < 6; ++i)
    log.Add(Entry(static_cast<std::uint8_t>(1 + i % 2), true, i));
  EXPECT_EQ(log.Size(), 4u);
  ASSERT_EQ(log.ShownCount(), 2u); // units 1,2,1,2 left: the two of unit 2
  EXPECT_EQ(log.Shown(0).WallMs, 3);
  EXPECT_EQ(log.Shown(1).WallMs, 5);
  // Neither new frame passes the filter, yet they push 2 and 3 out of the ring, so the shown rows
  // must lose 3 as well.
  log.Add(Entry(1, true, 6));
  log.Add(Entry(1, true, 7));
  ASSERT_EQ(log.ShownCount(), 1u);
  EXPECT_EQ(log.Shown(0).WallMs, 5);

  // Unit 0 stands for any unit, so the requests of both units in the ring are shown.
  log.SetFilter({.Unit = 0, .Kind = TFrameKind::fkRequest});
  EXPECT_EQ(log.ShownCount(), 4u);
  // This frame is hidden by the filter but still takes a place: 4 leaves the ring, and 5, 6 and 7
  // remain shown.
  log.Add(Entry(3, false, 8));
  EXPECT_EQ(log.ShownCount(), 3u);
  // A new filter is applied to the frames already held, so the one at 8 appears without being
  // added again.
  log.SetFilter({.Unit = 3, .Kind = TFrameKind::fkNoReply});
  ASSERT_EQ(log.ShownCount(), 1u);
  EXPECT_EQ(log.Shown(0).WallMs, 8);

  // A view follows by rows leaving the front and joining the end until the filter changes.
  const auto generation = log.ShownGeneration();
  // Both counters have been running since before this point, so only their differences are
  // compared.
  const auto added = log.ShownAdded(), dropped = log.ShownDropped();
  // The four frames push out 5, 6, 7 and 8. The first three are requests that the filter was
  // hiding, so they must not count as dropped rows.
  for (int i = 0; i < 4; ++i)
    log.Add(Entry(3, false, 100 + i));
  EXPECT_EQ(log.ShownGeneration(), generation);
  EXPECT_EQ(log.ShownAdded() - added, 4u);
  EXPECT_EQ(log.ShownDropped() - dropped, 1u); // the frame at 8 went out of the ring
  EXPECT_EQ(log.ShownCount(), 4u);
  // This filter shows the same four frames as the one before. The generation must change all the
  // same, since a view cannot tell from the added and dropped counts that its rows were chosen
  // anew.
  log.SetFilter({.Unit = 3, .Kind = std::nullopt});
  EXPECT_NE(log.ShownGeneration(), generation);

  // Clearing must raise the revision, not reset it; a view that compares it with the last value it
  // saw would otherwise miss the change.
  const auto before = log.Revision();
  log.SetPaused(true);
  log.Add(Entry(3, false, 9));
  EXPECT_EQ(log.Size(), 4u);
  log.SetPaused(false);
  log.Clear();
  EXPECT_EQ(log.Size(), 0u);
  EXPECT_EQ(log.ShownCount(), 0u);
  EXPECT_GT(log.Revision(), before);
  // The filter outlives the clear, so a frame of unit 3 is shown again at once.
  log.Add(Entry(3, false, 10));
  ASSERT_EQ(log.ShownCount(), 1u);
  EXPECT_EQ(log.Shown(0).WallMs, 10);
}

// A view keeps what it drew of a frame under the frame's number: one number, one frame, through
// filters, the ring's turns and clears.
TEST(FrameLogTest, AFrameKeepsItsNumberAndNoOtherFrameGetsIt) {
  // Room for three is less than the five frames added first, so the numbers are also checked while
  // old frames leave the front and the rows move up.
  linewatch::TFrameLog log(3);
  std::map<std::uint64_t, std::int64_t> seen; // number -> the frame's time
  const auto check = [&] {
    for (std::size_t row = 0; row < log.ShownCount(); ++row) {
      // emplace leaves an existing entry alone, so a number met again still has the time it was
      // first seen with, and the comparison fails if it now belongs to another frame.
      const auto [at, fresh] = seen.emplace(log.ShownSequence(row), log.Shown(row).WallMs);
      EXPECT_EQ(at->second, log.Shown(row).WallMs) << "number " << at->first << " row " << row;
    }
  };
  // Checked after each frame, because frames 0 and 1 are gone by the end of the loop and would
  // never get into the map.
  for (int i = 0; i < 5; ++i) {
    log.Add(Entry(static_cast<std::uint8_t>(1 + i % 2), true, i));
    check();
  }
  // The ring holds 2, 3 and 4, and only 3 is of unit 2. It moves from row 1 to row 0, so a number
  // taken from the row would be caught here.
  log.SetFilter({.Unit = 2, .Kind = std::nullopt});
  check();
  log.SetFilter({});
  check();
  // If clearing restarted the numbers, the frame at 10 would meet one already recorded for an
  // earlier time.
  log.Clear();
  for (int i = 10; i < 12; ++i)
    log.Add(Entry(1, true, i));
  check();
  EXPECT_EQ(seen.size(), 7u); // every frame its own number
  // Two frames are shown, so row 2 is the first one past the end.
  EXPECT_THROW(static_cast<void>(log.ShownSequence(2)), std::out_of_range);
}

TEST(FrameLogTest, CapturesHoldEveryShownFrameAsTextOrCsv) {
  linewatch::TFrameLog log;
  log.Add(linewatch::MakeEntry(1'700'000'000'123, true, 1, 3,
                               Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x3d, 0xd5, 0xdb}));
  log.Add(linewatch::MakeEntry(1'700'000'000'456, false, 1, 3, Bytes{0x01, 0x83, 0x02, 0xc0, 0xf1},
                               line::TFrameVerdict::fvException));
  log.Add(linewatch::MakeEntry(1'700'000'000'789, true, 2, 3,
                               Bytes{0x02, 0x03, 0x00, 0x01, 0x00, 0x3d, 0, 0}));
  // The captures follow the filter: the third frame, from unit 2, must be in neither of them.
  log.SetFilter({.Unit = 1, .Kind = std::nullopt});

  std::istringstream text(log.Text());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The first eight characters are the time down to the seconds. They are skipped so that the
  // result does not hang on how the clock time is written; the milliseconds, 123 here, come
  // straight from the entry.
  EXPECT_EQ(lines[0].substr(8), ".123  Enviado  1  3  01 03 00 01 00 3d d5 db  pedido  "
                                "ler 61 registros desde 1");
  EXPECT_EQ(lines[1].substr(8), ".456  Recebido  1  3  01 83 02 c0 f1  exceção 2  "
                                "exceção 2: endereço ilegal");

  std::istringstream csv(log.Csv());
  lines.clear();
  for (std::string line; std::getline(csv, line);)
    lines.push_back(line);
  // The heading row and the two shown frames; the text capture has no heading, hence its two
  // lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "hora,direção,unidade,função,bytes,veredito,decodificação");
  EXPECT_EQ(lines[2].substr(8),
            ".456,Recebido,1,3,01 83 02 c0 f1,exceção 2,exceção 2: endereço ilegal");
}

} // namespace
