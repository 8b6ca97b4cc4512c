// SPDX-License-Identifier: GPL-3.0-or-later
// The controller side of the parameter-set commands: which replies it claims (so that none of
// them opens the parameter page), what it reports for each way a read or a confirmed write ends.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "paramset/param_set_exchange.h"
#include "paramset_fixture.h"

namespace paramset {
namespace {

// The requests as the client would number them; throws when told the line is closed.
class TFakeLink : public IParamSetLink {
public:
  std::uint32_t ReadIdent() override { return Next("ident"); }
  std::uint32_t ReadBlock() override { return Next("block"); }
  std::uint32_t WriteBlock(const panel::TParamBlock &block) override {
    written.push_back(block);
    return Next("write");
  }
  std::uint32_t Next(const char *what) {
    if (closed)
      throw std::runtime_error("There is no active connection");
    sent.emplace_back(what);
    return ++id;
  }
  std::uint32_t id = 100;
  bool closed = false;
  std::vector<std::string> sent;
  std::vector<panel::TParamBlock> written;
};

const std::vector<std::uint16_t> kLive = {6123, 212, 4567};

std::vector<std::uint16_t> Words(const panel::TParamBlock &block) {
  return {block.begin(), block.end()};
}

class ParamSetExchangeTest : public ::testing::Test {
protected:
  void StartRead() {
    exchange.Read([this](const TParamSetRead &r) { read = r; });
  }
  TFakeLink link;
  TParamSetExchange exchange{link};
  std::optional<TParamSetRead> read;
  std::optional<TParamSetWrite> write;
  panel::TParamBlock block = test::TypicalBlock();
};

TEST_F(ParamSetExchangeTest, ReadClaimsItsTwoRepliesAndNoOther) {
  StartRead();
  EXPECT_EQ(link.sent, (std::vector<std::string>{"ident", "block"}));
  EXPECT_TRUE(exchange.Busy());
  // A poll or the page's own read, numbered otherwise, goes its way.
  EXPECT_FALSE(exchange.HandleRead(100, true, Words(block)));
  EXPECT_TRUE(exchange.HandleRead(101, true, kLive));
  EXPECT_FALSE(read);
  EXPECT_TRUE(exchange.HandleRead(102, true, Words(block)));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Ok);
  EXPECT_EQ(read->Ident, (TControllerIdent{6123, 212, 4567}));
  EXPECT_EQ(read->Block, block);
  EXPECT_FALSE(exchange.Busy());
  EXPECT_FALSE(exchange.HandleRead(102, true, Words(block))); // delivered once only
}

// Every way a read fails tells the operator, and a reply still on its way is claimed when it
// comes, so a late block never reaches the page.
TEST_F(ParamSetExchangeTest, FailedReadsAreToldAndTheirLateRepliesClaimed) {
  struct TCase {
    const char *name;
    bool identOk, blockOk, blockShort, closeFirst;
    std::string_view message;
  };
  const TCase cases[] = {
      {"ident unanswered", false, true, false, false, kIdentReadFailedMessage},
      {"block unanswered", true, false, false, false, panel::kParameterReadFailedMessage},
      {"block short", true, true, true, false, panel::kParameterReadFailedMessage},
      {"connection closed", true, true, false, true, panel::kParameterReadFailedMessage},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    read.reset();
    StartRead();
    const std::uint32_t identID = link.id - 1, blockID = link.id;
    if (c.closeFirst)
      exchange.ConnectionClosed();
    EXPECT_TRUE(exchange.HandleRead(identID, c.identOk, kLive));
    std::vector<std::uint16_t> values = Words(block);
    if (c.blockShort)
      values.pop_back();
    EXPECT_TRUE(exchange.HandleRead(blockID, c.blockOk, values));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->Ok);
    EXPECT_EQ(read->Failure.Portuguese(), c.message);
    EXPECT_FALSE(exchange.Busy());
  }
}

TEST_F(ParamSetExchangeTest, OneExchangeAtATimeAndNothingWaitsWhenTheRequestIsRefused) {
  StartRead();
  EXPECT_THROW(StartRead(), std::logic_error);
  EXPECT_THROW(exchange.Write(block, [](const TParamSetWrite &) {}), std::logic_error);
  exchange.HandleRead(101, true, kLive);
  exchange.HandleRead(102, true, Words(block));
  link.closed = true;
  EXPECT_THROW(StartRead(), std::runtime_error);
  EXPECT_FALSE(exchange.Busy());
}

// The write is one function-16 request of the whole block; it is confirmed by the controller's
// reply and a read of the block, which reports the values kept otherwise than written.
TEST_F(ParamSetExchangeTest, WriteEndsOnlyAfterItsReadBack) {
  struct TCase {
    const char *name;
    panel::TWriteOutcome outcome;
    std::uint8_t exception;
    bool readBackOk;
    std::uint16_t kept417; // what the read-back holds in 417
    bool ok;
    std::string failure;
  };
  const std::uint16_t w417 = block[panel::ParamIndex(417)];
  const TCase cases[] = {
      {"confirmed, kept as written", panel::TWriteOutcome::woConfirmed, 0, true, w417, true, ""},
      {"confirmed, one value kept otherwise", panel::TWriteOutcome::woConfirmed, 0, true, 5, true,
       ""},
      {"no reply", panel::TWriteOutcome::woNoReply, 0, true, w417, false,
       std::string(panel::kWriteNoReplyMessage)},
      {"exception", panel::TWriteOutcome::woExceptionReply, 4, true, w417, false,
       panel::WriteExceptionMessage(4).Portuguese()},
      {"invalid reply", panel::TWriteOutcome::woInvalidReply, 0, true, w417, false,
       std::string(panel::kWriteInvalidReplyMessage)},
      {"read-back failed", panel::TWriteOutcome::woConfirmed, 0, false, w417, false,
       std::string(panel::kWriteReadBackFailedMessage)},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    write.reset();
    link.sent.clear();
    exchange.Write(block, [this](const TParamSetWrite &w) { write = w; });
    const std::uint32_t writeID = link.id;
    exchange.HandleWriteReply(writeID - 1, panel::TWriteOutcome::woConfirmed); // not ours
    EXPECT_TRUE(link.sent.size() == 1);
    exchange.HandleWriteReply(writeID, c.outcome, c.exception);
    if (c.outcome == panel::TWriteOutcome::woConfirmed) {
      ASSERT_EQ(link.sent, (std::vector<std::string>{"write", "block"}));
      EXPECT_FALSE(write);
      panel::TParamBlock kept = block;
      kept[panel::ParamIndex(417)] = c.kept417;
      EXPECT_TRUE(exchange.HandleRead(link.id, c.readBackOk, Words(kept)));
    } else {
      EXPECT_EQ(link.sent, (std::vector<std::string>{"write"}));
    }
    ASSERT_TRUE(write);
    EXPECT_EQ(write->Ok, c.ok);
    EXPECT_EQ(write->Failure.Portuguese(), c.failure);
    if (c.ok) {
      EXPECT_EQ(write->Kept[panel::ParamIndex(417)], c.kept417);
      EXPECT_EQ(write->Changes.size(), c.kept417 == w417 ? 0U : 1U);
    }
    EXPECT_FALSE(exchange.Busy());
  }
  EXPECT_EQ(link.written.size(), std::size(cases));
  EXPECT_EQ(link.written.front(), block);
}

TEST_F(ParamSetExchangeTest, ClosingTheConnectionEndsAWaitingWriteAndDropsItsReadBack) {
  exchange.Write(block, [this](const TParamSetWrite &w) { write = w; });
  exchange.HandleWriteReply(link.id, panel::TWriteOutcome::woConfirmed);
  const std::uint32_t readBackID = link.id;
  exchange.ConnectionClosed();
  ASSERT_TRUE(write);
  EXPECT_EQ(write->Failure.Portuguese(), panel::kWriteConnectionClosedMessage);
  EXPECT_TRUE(exchange.HandleRead(readBackID, false, Words(block)));
}

} // namespace
} // namespace paramset
