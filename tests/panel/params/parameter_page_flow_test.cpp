// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_page_flow.h"
#include "panel/params/parameter_write_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace panel {
namespace {

// Drives the parameter page through opening, reading, editing, writing and reading back, with no
// window or serial line. The recording host takes the place of both and logs each call as a short
// string, so a test can compare the exact order in which the flow asked for things. The tests play
// the controller: they hand replies to the flow under the numbers the host gave out, 10 for the
// first request and 11 for the next. After a write the page closes only on a read-back equal to
// what was sent; the other ends leave it open with a message.
class TRecordingHost : public IParameterPageHost {
public:
  std::vector<std::string> calls;
  std::vector<TParamBlock> writes;
  bool failWrite = false;

  void ReadParameters() override { calls.push_back("read"); }
  void ComposeLcd() override { calls.push_back("compose"); }
  void ShowPage() override { calls.push_back("show"); }
  void HidePage() override { calls.push_back("hide"); }
  void StopRefreshTimer() override { calls.push_back("stop"); }
  void StartRefreshTimer() override { calls.push_back("start"); }
  void PageFilled() override { calls.push_back("filled"); }
  std::uint32_t WriteParameters(const TParamBlock &block) override {
    // Logged before the throw, so a refused write still appears in the calls while the list of
    // written blocks stays empty.
    calls.push_back("write");
    if (failWrite)
      throw std::runtime_error("There is no active connection");
    writes.push_back(block);
    // Each accepted request takes the next number and a throwing one takes none. That is why the
    // tests can name 10 as the write and 11 as its read-back.
    return nextID++;
  }
  std::uint32_t ReadBackParameters() override {
    calls.push_back("read back");
    if (failReadBack)
      throw std::runtime_error("There is no active connection");
    return nextID++;
  }
  void ShowWriting(bool writing) override { calls.push_back(writing ? "writing" : "enabled"); }
  bool failReadBack = false;
  std::uint32_t nextID = 10;
  void TellOperator(const z48::TText &message) override {
    // The message is logged in its Portuguese form, with its values already filled in.
    calls.push_back("tell:" + message.Portuguese());
  }
};

using Calls = std::vector<std::string>;

std::vector<std::uint16_t> ReadBlock() {
  std::vector<std::uint16_t> v(kParamCount, 0);
  v[ParamIndex(401)] = 190;
  v[ParamIndex(424)] = 3;
  v[ParamIndex(442)] = 1;
  // The page writes a clear box as 2, not 0. With 0 here, the block written back would differ from
  // the one read and the equality check of the confirmed write would fail.
  v[ParamIndex(446)] = 1;
  return v;
}

// Members are built in the order they are declared, so the flow comes last: it is given the page
// and the host, which must exist by then and outlive it.
struct Fixture : ::testing::Test {
  TParameterPage page;
  TRecordingHost host;
  TParameterPageFlow flow{page, host};
};

// The list of calls is not cleared between the two commands, so the second expectation still
// begins with the offline "compose". Even online the page is not shown yet; it opens when the
// reply reaches HandleRead.
TEST_F(Fixture, MenuCommandReadsOnlyWhileOnline) {
  flow.OpenParameterPage(false);
  EXPECT_EQ(host.calls, (Calls{"compose"}));
  flow.OpenParameterPage(true);
  EXPECT_EQ(host.calls, (Calls{"compose", "read", "compose"}));
  EXPECT_FALSE(flow.Shown());
}

TEST_F(Fixture, SuccessfulReadOpensThePageAroundAStoppedTimer) {
  EXPECT_TRUE(flow.HandleRead(true, ReadBlock()));
  // The refresh timer is stopped before the page is filled and started again only afterwards.
  EXPECT_EQ(host.calls, (Calls{"show", "stop", "filled", "start"}));
  EXPECT_TRUE(flow.Shown());
  EXPECT_EQ(page.Value(401), 190);
  // Input group 0 takes its code from register 424, which the block sets to 3.
  EXPECT_EQ(page.InputCode(0), 3);
}

struct TRefusedRead {
  const char *name;
  bool valid;
  // How many registers the reply carries; a read is accepted only with a full block.
  std::size_t count;
};

// Takes the parameter interface alone, because Fixture already derives from the test base and
// TestWithParam would bring in a second copy of it.
class RefusedRead : public Fixture, public ::testing::WithParamInterface<TRefusedRead> {};

TEST_P(RefusedRead, NeverFillsOrOpensAndTellsTheOperator) {
  // A good read first puts 190 into the model, and Cancel then closes the page. The zeros that
  // follow would turn 190 into 0 if a refused read were filled in.
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  flow.Cancel();
  host.calls.clear();
  std::vector<std::uint16_t> zeros(GetParam().count, 0);
  EXPECT_FALSE(flow.HandleRead(GetParam().valid, zeros));
  EXPECT_EQ(host.calls, (Calls{"tell:O controlador não respondeu à leitura dos parâmetros."}));
  EXPECT_FALSE(flow.Shown());
  EXPECT_EQ(page.Value(401), 190); // the last block really read stays in the model
}

// The first case has the full length but is marked invalid; the other two are marked valid but are
// one register short and empty. So the flag and the length are each tested alone.
INSTANTIATE_TEST_SUITE_P(Reads, RefusedRead,
                         ::testing::Values(TRefusedRead{"NoReply", false, kParamCount},
                                           TRefusedRead{"ShortBlock", true, kParamCount - 1},
                                           TRefusedRead{"Empty", true, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Fixture, ConfirmedWriteAndEqualReadBackCloseThePage) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  host.calls.clear();
  flow.Ok();
  EXPECT_EQ(host.calls, (Calls{"write", "writing"}));
  ASSERT_EQ(host.writes.size(), 1u);
  const auto read = ReadBlock();
  // The block read is a vector and the block written is a TParamBlock, so they are compared
  // element by element.
  EXPECT_TRUE(std::equal(read.begin(), read.end(), host.writes[0].begin()));
  EXPECT_TRUE(flow.Shown());
  EXPECT_TRUE(flow.Writing());

  // A second "Ok" and "Cancela" while waiting do nothing; a reply of another transaction is
  // not this write's.
  flow.Ok();
  flow.Cancel();
  flow.HandleWriteReply(99, TWriteOutcome::woConfirmed);
  EXPECT_EQ(host.calls, (Calls{"write", "writing"}));

  // Confirmation does not close the page yet: it only starts the read-back, which gets number 11.
  flow.HandleWriteReply(10, TWriteOutcome::woConfirmed);
  EXPECT_EQ(host.calls.back(), "read back");
  // Another read from 401 (the menu's) is not the read-back.
  EXPECT_FALSE(flow.HandleReadBack(5, true, read));
  EXPECT_TRUE(flow.HandleReadBack(11, true, read));
  EXPECT_EQ(host.calls, (Calls{"write", "writing", "read back", "enabled", "hide"}));
  EXPECT_FALSE(flow.Shown());
  EXPECT_FALSE(flow.Writing());
}

TEST_F(Fixture, ValuesTheControllerChangedStayShownAndAreListed) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  page.SetValue(417, 9);
  flow.Ok();
  flow.HandleWriteReply(10, TWriteOutcome::woConfirmed);
  // Starts from the block that was written, so exactly two registers differ: 417 was sent as 9 and
  // kept as 5, 419 was sent as 0 and kept as 205, shown as 2,05.
  std::vector<std::uint16_t> kept(host.writes[0].begin(), host.writes[0].end());
  kept[ParamIndex(417)] = 5;
  kept[ParamIndex(419)] = 205;
  host.calls.clear();
  // True means that the reply belonged to this read-back, not that the values agreed.
  EXPECT_TRUE(flow.HandleReadBack(11, true, kept));
  EXPECT_EQ(host.calls,
            (Calls{"enabled", "filled",
                   "tell:O controlador não aceitou todos os valores gravados. A página mostra os "
                   "valores que ele manteve:\nTentativas de partida: gravado 9, mantido 5\n"
                   "Pressão corte partida: gravado 0,00, mantido 2,05"}));
  EXPECT_TRUE(flow.Shown());
  EXPECT_FALSE(flow.Writing());
  EXPECT_EQ(page.Value(417), 5);
}

struct TUnconfirmed {
  const char *name;
  // Runs while write 10 is waiting for its reply, and brings that wait to its end.
  std::function<void(TParameterPageFlow &, TRecordingHost &)> end;
  std::string message;
};

class UnconfirmedWrite : public Fixture, public ::testing::WithParamInterface<TUnconfirmed> {};

// Every other end of the wait: its own message, the page open, enabled, with the edits.
TEST_P(UnconfirmedWrite, KeepsTheEditsAndSaysWhy) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  page.SetValue(401, 200);
  flow.Ok();
  host.calls.clear();
  GetParam().end(flow, host);
  ASSERT_FALSE(host.calls.empty());
  EXPECT_EQ(host.calls.back(), "tell:" + GetParam().message);
  // Searched for anywhere in the list, since some cases log a "read back" first; only the message
  // has to come last.
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "enabled"), host.calls.end());
  EXPECT_EQ(std::find(host.calls.begin(), host.calls.end(), "hide"), host.calls.end());
  EXPECT_TRUE(flow.Shown());
  EXPECT_FALSE(flow.Writing());
  // The edit must survive even the cases whose failed read-back carries zeros.
  EXPECT_EQ(page.Value(401), 200);
  // The operator can try again.
  host.calls.clear();
  flow.Ok();
  EXPECT_EQ(host.calls, (Calls{"write", "writing"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UnconfirmedWrite,
    ::testing::Values(
        TUnconfirmed{"NoReply",
                     [](auto &f, auto &) { f.HandleWriteReply(10, TWriteOutcome::woNoReply); },
                     std::string(kWriteNoReplyMessage)},
        TUnconfirmed{
            "Exception",
            [](auto &f, auto &) { f.HandleWriteReply(10, TWriteOutcome::woExceptionReply, 3); },
            "O controlador recusou a gravação dos parâmetros: exceção 3 (valor de dados "
            "ilegal)."},
        TUnconfirmed{"Invalid",
                     [](auto &f, auto &) { f.HandleWriteReply(10, TWriteOutcome::woInvalidReply); },
                     std::string(kWriteInvalidReplyMessage)},
        TUnconfirmed{"ReadBackFailed",
                     [](auto &f, auto &) {
                       f.HandleWriteReply(10, TWriteOutcome::woConfirmed);
                       // A full block of zeros marked invalid: neither compared with the write nor
                       // shown.
                       f.HandleReadBack(11, false, std::vector<std::uint16_t>(kParamCount, 0));
                     },
                     std::string(kWriteReadBackFailedMessage)},
        TUnconfirmed{"ReadBackShort",
                     [](auto &f, auto &) {
                       f.HandleWriteReply(10, TWriteOutcome::woConfirmed);
                       f.HandleReadBack(11, true, std::vector<std::uint16_t>(3, 0));
                     },
                     std::string(kWriteReadBackFailedMessage)},
        TUnconfirmed{"ReadBackNotQueued",
                     [](auto &f, auto &h) {
                       // The host now throws while the flow is handling the confirmation. The flow
                       // has to turn that into the read-back message and not let the exception
                       // out.
                       h.failReadBack = true;
                       f.HandleWriteReply(10, TWriteOutcome::woConfirmed);
                     },
                     std::string(kWriteReadBackFailedMessage)},
        TUnconfirmed{"ClosedWhileWriting", [](auto &f, auto &) { f.ConnectionClosed(); },
                     std::string(kWriteConnectionClosedMessage)},
        TUnconfirmed{"ClosedWhileReadingBack",
                     [](auto &f, auto &) {
                       f.HandleWriteReply(10, TWriteOutcome::woConfirmed);
                       f.ConnectionClosed();
                     },
                     std::string(kWriteConnectionClosedMessage)},
        TUnconfirmed{"WaitExpired", [](auto &f, auto &) { f.WaitExpired(); },
                     std::string(kWriteNoReplyMessage)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Fixture, RefusedWriteLeavesThePageOpen) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  page.SetValue(401, 200);
  host.failWrite = true;
  host.calls.clear();
  // Here the exception does reach the caller of Ok. "writing" is missing from the calls because
  // the page is locked only once the host has accepted the write.
  EXPECT_THROW(flow.Ok(), std::runtime_error);
  EXPECT_EQ(host.calls, (Calls{"write"}));
  EXPECT_TRUE(flow.Shown());
  EXPECT_FALSE(flow.Writing());
  EXPECT_EQ(page.Value(401), 200);
}

TEST_F(Fixture, CancelSendsNothingAndTheNextReadShowsTheController) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  page.SetValue(401, 200);
  host.calls.clear();
  flow.Cancel();
  EXPECT_EQ(host.calls, (Calls{"hide"}));
  EXPECT_TRUE(host.writes.empty());
  // The edit to 200 is dropped by this read, which fills the page again with the controller's 190.
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  EXPECT_EQ(page.Value(401), 190);
}

} // namespace
} // namespace panel
