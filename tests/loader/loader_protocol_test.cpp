// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_structure.h"
#include "fake_loader_link.h"
#include "loader/firmware_image.h"
#include "loader/loader_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using loader::TLoaderProtocol;
using loadertest::TFakeLoaderLink;
using Bytes = std::vector<uint8_t>;

// An image of `size` bytes whose tail names `name` (7 characters), or has no name if empty.
Bytes MakeImage(std::size_t size, const std::string &name = "M128   ") {
  Bytes image(size);
  // The blocks on either side of a 128-byte boundary differ: byte 0 is 3 and byte 128 is 899 &
  // 0xFF = 131. A block served from the wrong neighbouring position is therefore noticed.
  for (std::size_t i = 0; i < size; ++i)
    image[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
  // The 7 characters start 8 bytes before the end and leave the last byte as it was; in a 300-byte
  // image they fill bytes 292 to 298. An image shorter than 8 bytes gets no name, even if one is
  // passed.
  if (!name.empty() && size >= 8)
    std::copy(name.begin(), name.end(), image.end() - 8);
  return image;
}

class LoaderProtocol : public testing::Test {
protected:
  // Brings the protocol to the point where it waits for an announcement. The name has to be
  // determined after SetImage, which leaves the previous name in force. Clearing the link last
  // means a test sees only what its own Feed calls cause, while the ready indicator stays on.
  void Open(Bytes image) {
    protocol.SetImage(std::move(image));
    protocol.DetermineImageProcessorName();
    protocol.ConnectionStart();
    link.Clear();
  }
  // The link must be declared before the protocol: members are built in this order, and the
  // protocol is constructed with a reference to the link.
  TFakeLoaderLink link;
  TLoaderProtocol protocol{link};
};

// One announcement and its outcome: sent holds the bytes expected on the line, and target the name
// shown for the equipment, which stays empty for an unknown code.
struct AnnouncementCase {
  const char *name;
  std::string imageName; // empty: the tail names no processor ("Desconhecido")
  std::string chunk;
  bool accepted;
  Bytes sent;
  std::string target;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Announcements : public LoaderProtocol,
                      public testing::WithParamInterface<AnnouncementCase> {};

TEST_P(Announcements, CheckTheProcessorBeforeStarting) {
  const auto &c = GetParam();
  Open(MakeImage(100000, c.imageName));
  protocol.Feed(c.chunk);
  EXPECT_EQ(link.target, c.target);
  EXPECT_EQ(link.sent, c.sent);
  if (c.accepted) {
    EXPECT_TRUE(link.messages.empty());
    EXPECT_FALSE(link.ready);
  } else {
    // A missing message must end the test here, since the next line reads the first entry.
    ASSERT_EQ(link.messages.size(), 1u);
    EXPECT_EQ(link.messages[0],
              "O software que você está tentando transferir não é compativel com o "
              "microprocessador instalado no equipamento. \rConsulte a Qor sobre como proceder "
              "para adquirir o programa correto.");
    EXPECT_TRUE(link.ready); // still waiting
  }
}

// 100000 bytes: 100000 div 128 = 781 blocks, 781 div 20 = 39.
const Bytes StartWithNote = {'A', 200, 39};
// The empty code is answered with the start command alone, without the size note.
const Bytes StartOnly = {'A'};

// The target names the announced processor even when the image is refused, as in E_ButImageM128.
// An image without a name is taken for M128, so it passes with B, H and the empty code but not
// with I, which stands for CAN128. In "junk*E#" the characters before the star are dropped.
INSTANTIATE_TEST_SUITE_P(
    LoaderCodes, Announcements,
    testing::Values(AnnouncementCase{"B", "M128   ", "*B#", true, StartWithNote, "M128   "},
                    AnnouncementCase{"EmptyCodeNoSizeNote", "M128   ", "*#", true, StartOnly,
                                     "M128   "},
                    AnnouncementCase{"LowerCaseB", "M128   ", "*b#", false, {}, ""},
                    AnnouncementCase{"E_M32", "M32    ", "junk*E#", true, StartWithNote, "M32    "},
                    AnnouncementCase{"E_ButImageM128", "M128   ", "*E#", false, {}, "M32    "},
                    AnnouncementCase{"UnnamedByB", "", "*B#", true, StartWithNote, "M128   "},
                    AnnouncementCase{"UnnamedByH", "", "*H#", true, StartWithNote, "M128   "},
                    AnnouncementCase{"UnnamedByEmpty", "", "*#", true, StartOnly, "M128   "},
                    AnnouncementCase{"UnnamedByC", "", "*C#", false, {}, "M8     "},
                    AnnouncementCase{"UnnamedByM", "", "*M#", false, {}, "M2561  "},
                    AnnouncementCase{"UnnamedByI", "", "*I#", false, {}, "CAN128 "},
                    AnnouncementCase{"CAN128ImageByI", "CAN128 ", "*I#", true, StartWithNote,
                                     "CAN128 "}),
    [](const testing::TestParamInfo<AnnouncementCase> &i) { return std::string(i.param.name); });

// The ready indicator goes off before the first byte is sent, and the start command and the size
// note are two separate writes. The pause comes only after the note.
TEST_F(LoaderProtocol, AcceptedAnnouncementSendsStartThenNoteThenPauses) {
  Open(MakeImage(100000));
  protocol.Feed("*B#");
  EXPECT_EQ(link.events,
            (std::vector<std::string>{"target M128   ", "ready off", "write", "write", "pause"}));
  EXPECT_EQ(link.writes, (std::vector<Bytes>{{'A'}, {200, 39}}));
}

// The operator's texts go out for the window to translate: each is in the core catalog.
TEST_F(LoaderProtocol, TheOperatorsTextsAreTranslatable) {
  protocol.ConnectionStart(); // no image yet
  protocol.Feed("*B#");
  std::vector<z48::TText> shown = link.texts;
  Open(MakeImage(1000, "M64    "));
  protocol.Feed("*B#");
  shown.insert(shown.end(), link.texts.begin(), link.texts.end());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(z48test::Structure(shown[0]),
            std::string("loader:\"") + TLoaderProtocol::NoImageMessage + "\"");
  EXPECT_EQ(z48test::Structure(shown[1]),
            std::string("loader:\"") + TLoaderProtocol::IncompatibleMessage + "\"");
  for (const z48::TText &text : shown)
    EXPECT_TRUE(z48test::InCoreCatalog(text));
  const z48::TText interrupted = TLoaderProtocol::InterruptedText(21.4);
  EXPECT_EQ(z48test::Structure(interrupted),
            "loader:\"Transferência interrompida em %1 %.\"(\"21,4\")");
  EXPECT_TRUE(z48test::InCoreCatalog(interrupted));
  // The window shows the unknown processor's name translated under the same context.
  EXPECT_TRUE(z48test::InCoreCatalog(z48::TText("loader", loader::UnknownProcessorName)));
  for (std::size_t size : {0u, 262145u}) {
    const auto refusal = loader::ImageSizeRefusal(size);
    ASSERT_TRUE(refusal) << size;
    EXPECT_EQ(refusal->Args(),
              (std::vector<std::string>{std::to_string(size), size ? "262144" : "8"}));
    EXPECT_TRUE(z48test::InCoreCatalog(*refusal)) << size;
  }
}

// A refusal does not end the listening: both announcements in the first chunk are answered, and so
// is the one in the next.
TEST_F(LoaderProtocol, EveryIncompatibleAnnouncementShowsTheMessageAgain) {
  Open(MakeImage(1000, "M64    "));
  protocol.Feed("*B#*B#");
  protocol.Feed("*C#");
  EXPECT_EQ(link.messages.size(), 3u);
  EXPECT_TRUE(link.sent.empty());
}

// Requests as the boot loader sends them: the first bare, then each after an acknowledgement.
TEST_F(LoaderProtocol, Serves300BytesAs128_128_44ThenAnEmptyBlock) {
  const Bytes image = MakeImage(300);
  Open(image);
  protocol.Feed("*B#");
  link.Clear();
  const std::vector<std::string> requests = {"?", "o?", "o?", "o?"};
  const std::vector<std::size_t> counts = {128, 128, 44, 0};
  // Progress counts the bytes handed out so far, including the current block: 128, 256, then 256 +
  // 44 = 300 of 300. The closing empty block reports 100 again.
  const std::vector<double> progress = {128 * 100.0 / 300, 256 * 100.0 / 300, 100.0, 100.0};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Clearing before each request leaves the writes of one block only, so they can be compared as
    // a whole.
    link.Clear();
    protocol.Feed(requests[i]);
    const std::size_t c = counts[i];
    Bytes data(image.begin() + static_cast<long>(offset),
               image.begin() + static_cast<long>(offset + c));
    // The checksum covers the count byte as well, so the sum starts with it.
    unsigned sum = static_cast<unsigned>(c);
    for (auto b : data)
      sum += b;
    // A block goes out as count, data and checksum in separate writes. The empty block has no data
    // write, which leaves two writes instead of three.
    std::vector<Bytes> expected = {{static_cast<uint8_t>(c)}};
    if (c > 0)
      expected.push_back(data);
    expected.push_back({static_cast<uint8_t>(sum & 0xFF)});
    EXPECT_EQ(link.writes, expected) << "block " << i;
    ASSERT_EQ(link.progress.size(), 1u);
    EXPECT_DOUBLE_EQ(link.progress[0], progress[i]);
    EXPECT_TRUE(link.transferring);
    offset += c;
  }
  EXPECT_NEAR(progress[0], 42.67, 0.01);
  EXPECT_NEAR(progress[1], 85.33, 0.01);
  EXPECT_EQ(link.writes.back(), Bytes{0}); // empty block: count 0, checksum 0
}

// Three bytes are too few to hold a name, so the image passes as M128. The first request needs no
// acknowledgement and may therefore share a chunk with the announcement. The checksum is 3 + 1 + 2
// + 3 = 9.
TEST_F(LoaderProtocol, FramesBytes1_2_3As3_1_2_3_9) {
  Open({1, 2, 3});
  protocol.Feed("*#?");
  EXPECT_EQ(link.sent, (Bytes{'A', 3, 1, 2, 3, 9}));
  EXPECT_EQ(link.writes, (std::vector<Bytes>{{'A'}, {3}, {1, 2, 3}, {9}}));
}

// The transfer indicator comes on after the count is written, and the progress moves after the
// data but before the checksum. A change in this order shows here even if the bytes stay the same.
TEST_F(LoaderProtocol, BlockEventsComeInOrder) {
  Open({1, 2, 3});
  protocol.Feed("*#");
  link.Clear();
  protocol.Feed("?");
  EXPECT_EQ(link.events,
            (std::vector<std::string>{"write", "transf on", "write", "progress", "write"}));
}

TEST_F(LoaderProtocol, ErrorReportResendsTheBlockAndNeedsTheAcknowledgementAgain) {
  const Bytes image = MakeImage(300);
  Open(image);
  for (const char *chunk : {"*B#", "?", "o?"}) // two blocks out
    protocol.Feed(chunk);
  ASSERT_EQ(protocol.TransferPosition(), 256u);
  // The error report steps back one block, from 256 to 128, and lifts the need for an
  // acknowledgement so that a bare "?" can fetch the block again.
  protocol.Feed("w");
  EXPECT_EQ(protocol.TransferPosition(), 128u);
  EXPECT_FALSE(protocol.AcknowledgementRequired());
  link.Clear();
  protocol.Feed("?");
  ASSERT_EQ(link.writes.size(), 3u);
  EXPECT_EQ(link.writes[0], Bytes{128});
  EXPECT_EQ(link.writes[1], Bytes(image.begin() + 128, image.begin() + 256));
  // Now a bare "?" is not a request; "o" then "?" is.
  link.Clear();
  protocol.Feed("?");
  EXPECT_TRUE(link.writes.empty());
  // The resent block brought the position back to 256, so the acknowledged request gets the
  // remaining 300 - 256 = 44 bytes.
  protocol.Feed("o");
  protocol.Feed("?");
  ASSERT_EQ(link.writes.size(), 3u);
  EXPECT_EQ(link.writes[0], Bytes{44});
}

TEST_F(LoaderProtocol, ErrorAndRequestInOneChunkLoseTheRequest) {
  Open(MakeImage(300));
  for (const char *chunk : {"*B#", "?", "o?"})
    protocol.Feed(chunk);
  link.Clear();
  // The "?" behind the "w" gets no answer, although no acknowledgement is required after an error.
  // The position has already moved back to 128, so the next "?" is served from there.
  protocol.Feed("w?");
  EXPECT_TRUE(link.writes.empty());
  EXPECT_EQ(protocol.TransferPosition(), 128u);
  protocol.Feed("?");
  ASSERT_FALSE(link.writes.empty());
  EXPECT_EQ(link.writes[0], Bytes{128});
}

TEST_F(LoaderProtocol, RequestsInOneChunkAreAnsweredOnce) {
  // The first block makes meio wait for "o", which throws away the rest of that chunk.
  Open(MakeImage(300));
  protocol.Feed("*B#?o?");
  EXPECT_EQ(protocol.TransferPosition(), 128u);
}

// The end message is "$#$" and may arrive in pieces: "o$#" causes nothing, and the last "$"
// completes it. The close delay is started before the indicators change.
TEST_F(LoaderProtocol, EndMessageStartsTheCloseDelayAndShowsDone) {
  Open({1, 2, 3});
  protocol.Feed("*#?");
  link.Clear();
  protocol.Feed("o$#");
  EXPECT_TRUE(link.events.empty());
  protocol.Feed("$");
  EXPECT_EQ(link.events, (std::vector<std::string>{"close delay", "transf off", "ok on"}));
}

TEST_F(LoaderProtocol, ConnectionStartAndEndSetTheIndicators) {
  protocol.SetImage(MakeImage(300));
  protocol.ConnectionStart();
  // A new connection puts the whole display back to its starting state, including a done indicator
  // left on by an earlier transfer.
  EXPECT_EQ(link.events, (std::vector<std::string>{"ready on", "ok off", "progress", "bar aqua"}));
  EXPECT_EQ(link.progress, std::vector<double>{0.0});
  // The chunk ends with "$#$", which switches the done indicator on before the connection is
  // closed.
  protocol.Feed("*B#?o?$#$");
  link.Clear();
  protocol.ConnectionEnd();
  EXPECT_EQ(link.events, (std::vector<std::string>{"ready off", "bar black"}));
  EXPECT_TRUE(link.done); // only the next connection start switches it off
}

// A line that goes away ends the transfer: its indicator goes off and the progress back to 0,
// and the window learns how far it had come. A port closed on purpose keeps both, and a line
// lost with no transfer under way says nothing.
TEST_F(LoaderProtocol, LostLineEndsTheTransferStateAClosedPortKeepsIt) {
  Open(MakeImage(600));
  EXPECT_EQ(protocol.LineLost(), std::nullopt); // nothing served yet
  protocol.Feed("*B#?");
  protocol.ConnectionEnd();
  EXPECT_TRUE(link.transferring);
  link.Clear();
  const std::optional<double> reached = protocol.LineLost();
  ASSERT_TRUE(reached);
  EXPECT_DOUBLE_EQ(*reached, 128 * 100.0 / 600);
  EXPECT_EQ(link.events, (std::vector<std::string>{"transf off", "progress"}));
  EXPECT_EQ(link.progress, std::vector<double>{0.0});
  EXPECT_EQ(protocol.LineLost(), std::nullopt); // once
  EXPECT_EQ(TLoaderProtocol::InterruptedText(*reached).Portuguese(),
            "Transferência interrompida em 21,3 %.");
  EXPECT_EQ(TLoaderProtocol::InterruptedText(21.4).Portuguese(),
            "Transferência interrompida em 21,4 %.");
  EXPECT_EQ(TLoaderProtocol::InterruptedText(100.0).Portuguese(),
            "Transferência interrompida em 100,0 %.");
  // After the end message nothing is under way.
  protocol.ConnectionStart();
  protocol.Feed("*B#?o$#$");
  EXPECT_EQ(protocol.LineLost(), std::nullopt);
}

TEST_F(LoaderProtocol, NewConnectionRestartsWithoutAcknowledgement) {
  Open(MakeImage(300));
  // This leaves the position at 128 with an acknowledgement outstanding, the state that the new
  // connection has to undo.
  protocol.Feed("*B#?o?");
  protocol.ConnectionStart();
  EXPECT_EQ(protocol.TransferPosition(), 0u);
  EXPECT_FALSE(protocol.AcknowledgementRequired());
  link.Clear();
  protocol.Feed("*B#?");
  // The five writes are the start command, the size note, then count, data and checksum, so index
  // 2 is the count of the first block.
  ASSERT_EQ(link.writes.size(), 5u);
  EXPECT_EQ(link.writes[2], Bytes{128});
}

// A controller reset in mid-transfer: its boot loader announces again and asks with a bare "?",
// which must be served from the first block, as at a connection start.
TEST_F(LoaderProtocol, AnnouncementDuringTransferStartsAfreshWithoutAcknowledgement) {
  const Bytes image = MakeImage(300);
  Open(image);
  protocol.Feed("*B#");
  protocol.Feed("?");
  protocol.Feed("o?");
  protocol.Feed("w"); // the rewind point is the second block
  link.Clear();
  protocol.Feed("*B#");
  // 300 div 128 = 2 blocks and 2 div 20 = 0, hence the 0 in the size note.
  EXPECT_EQ(link.writes, (std::vector<Bytes>{{'A'}, {200, 0}}));
  EXPECT_EQ(protocol.TransferPosition(), 0u);
  EXPECT_FALSE(protocol.AcknowledgementRequired());
  protocol.Feed("?");
  // The start command and the note are still in the list, so the data of the block is at index 3.
  // After the next Clear it is at index 1.
  ASSERT_EQ(link.writes.size(), 5u);
  EXPECT_EQ(link.writes[3], Bytes(image.begin(), image.begin() + 128));
  protocol.Feed("w"); // an error now rewinds to the first block, not to the old one
  link.Clear();
  protocol.Feed("?");
  ASSERT_EQ(link.writes.size(), 3u);
  EXPECT_EQ(link.writes[1], Bytes(image.begin(), image.begin() + 128));
}

// Every tail against the codes that map to M128 and to CAN128: exact names are compared, every
// tail that names no processor counts as M128, and a refusal sends nothing at all.
TEST_F(LoaderProtocol, TailsAgainstTheAnnouncedProcessor) {
  const std::string codes[] = {"B", "H", "I", ""};
  struct TTail {
    std::string tail;
    const char *accepts; // which of B, H, I, empty take it
  };
  // Position i in accepts belongs to codes[i], and "-" means refused. "M644   " begins with M and
  // so counts as a name, which none of the four codes matches; "CAN12  " is no known name and
  // passes as M128. The tail of zero bytes needs the count constructor, because a literal would
  // end at its first zero.
  const std::vector<TTail> tails = {
      {"M128   ", "BH-E"}, {"M8     ", "----"}, {"M32    ", "----"}, {"M64    ", "----"},
      {"M88    ", "----"}, {"M161   ", "----"}, {"M162   ", "----"}, {"M2560  ", "----"},
      {"M2561  ", "----"}, {"CAN128 ", "--I-"}, {"CAN12  ", "BH-E"}, {"M644   ", "----"},
      {"       ", "BH-E"}, {std::string(7, '\0'), "BH-E"},
  };
  for (const auto &t : tails)
    for (int c = 0; c < 4; ++c) {
      // Each pair gets its own link and protocol. An accepted unnamed image takes on the name
      // M128, and messages add up, so shared objects would carry results from one pair into the
      // next.
      TFakeLoaderLink fresh;
      TLoaderProtocol p(fresh);
      p.SetImage(MakeImage(1000, t.tail));
      p.DetermineImageProcessorName();
      p.ConnectionStart();
      p.Feed("*" + codes[c] + "#");
      // A request follows even after a refusal, to show that it is not answered either.
      p.Feed("?");
      const bool accepted = t.accepts[c] != '-';
      const std::string what = "tail \"" + t.tail + "\" code \"" + codes[c] + "\"";
      if (accepted) {
        EXPECT_TRUE(fresh.messages.empty()) << what;
        ASSERT_FALSE(fresh.sent.empty()) << what;
        EXPECT_EQ(fresh.sent[0], 'A') << what;
      } else {
        EXPECT_EQ(fresh.messages.size(), 1u) << what;
        EXPECT_TRUE(fresh.sent.empty()) << what;
        EXPECT_TRUE(fresh.writes.empty()) << what;
      }
    }
}

TEST_F(LoaderProtocol, WithoutAnImageNothingIsSent) {
  protocol.ConnectionStart(); // no image yet
  link.Clear();
  // The equipment is still identified and shown; only the start is held back. The "?" in the same
  // chunk adds neither a second message nor any bytes.
  protocol.Feed("*B#?");
  EXPECT_EQ(link.target, "M128   ");
  EXPECT_EQ(link.messages, std::vector<std::string>{TLoaderProtocol::NoImageMessage});
  EXPECT_TRUE(link.sent.empty());
  EXPECT_TRUE(link.ready); // still waiting

  Open(MakeImage(300)); // loaded, then refused on the next read
  // Clearing the image during an open connection has the same effect as never having had one: the
  // next announcement brings a message and no bytes.
  protocol.ClearImage();
  EXPECT_FALSE(protocol.HasImage());
  link.Clear();
  protocol.Feed("*#?");
  EXPECT_EQ(link.messages.size(), 1u);
  EXPECT_TRUE(link.sent.empty());
}

TEST_F(LoaderProtocol, UnnamedImageIsCheckedAsM128UntilTheNextRead) {
  Open(MakeImage(300, ""));
  EXPECT_EQ(protocol.ImageProcessorName(), "Desconhecido");
  // Accepting the announcement gives the unnamed image the name M128, which then stays until the
  // name is determined again.
  protocol.Feed("*H#");
  EXPECT_EQ(protocol.ImageProcessorName(), "M128   ");
  protocol.SetImage(MakeImage(300, "M32    "));
  EXPECT_EQ(protocol.ImageProcessorName(), "M128   "); // not determined yet
  protocol.DetermineImageProcessorName();
  EXPECT_EQ(protocol.ImageProcessorName(), "M32    ");
  protocol.ClearImage(); // a refused file: no name stays in force
  protocol.DetermineImageProcessorName();
  EXPECT_EQ(protocol.ImageProcessorName(), "");
}

// The block is just count 0 and checksum 0. No progress is reported, since a share of 0 bytes
// cannot be calculated.
TEST_F(LoaderProtocol, EmptyImageServesEmptyBlocksAndLeavesTheProgress) {
  Open({});
  protocol.Feed("*#?");
  EXPECT_EQ(link.sent, (Bytes{'A', 0, 0}));
  EXPECT_TRUE(link.progress.empty());
}

TEST_F(LoaderProtocol, ShorterImageInMidTransferServesAnEmptyBlock) {
  Open(MakeImage(300));
  // Only the first request in this chunk is answered, so the position is 128 when the image is
  // replaced.
  protocol.Feed("*B#?o?o?");
  protocol.SetImage(MakeImage(100)); // read again while the port stayed open
  link.Clear();
  // Position 128 lies beyond the 100 bytes of the new image. The remainder has to count as 0; an
  // unsigned 100 - 128 would wrap to a huge length.
  protocol.Feed("o?");
  EXPECT_EQ(link.writes, (std::vector<Bytes>{{0}, {0}}));
}

TEST_F(LoaderProtocol, FailedWriteStopsTheReaction) {
  Open(MakeImage(300));
  protocol.Feed("*B#");
  link.Clear();
  link.writesBeforeFailure = 0;
  protocol.Feed("?");
  EXPECT_EQ(link.writes.size(), 1u); // the count only
  EXPECT_EQ(link.events, std::vector<std::string>{"write"});
  // The position moves only for a block that went out, so the failed one can be requested again
  // from the same place.
  EXPECT_EQ(protocol.TransferPosition(), 0u);

  link.Clear();
  // Clear does not touch this counter, so it would be 0 here in any case; setting it keeps the
  // second half readable by itself.
  link.writesBeforeFailure = 0;
  protocol.Feed("*B#");
  EXPECT_EQ(link.writes.size(), 1u); // no size note after a failed start command
  EXPECT_EQ(std::count(link.events.begin(), link.events.end(), "pause"), 0);
}

TEST_F(LoaderProtocol, NoiseOf1024CharactersIsDiscarded) {
  Open(MakeImage(300));
  // The star and 1023 characters make exactly 1024, the size at which a detector empties its
  // buffer.
  protocol.Feed("*" + std::string(1023, 'x'));
  EXPECT_TRUE(protocol.inicio.Buffer().empty());
  // The star was thrown away with the noise, so this code has no start and is not taken as an
  // announcement.
  protocol.Feed("B#");
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(protocol.fim.Buffer().size(), 2u); // fim emptied at 1024 too, then got "B#"
}

} // namespace
