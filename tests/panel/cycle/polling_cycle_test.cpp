// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/polling_cycle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <sys/file.h>
#include <fcntl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/text_structure.h"
#include "panel/cycle/refused_port_error.h"
#include "panel/lcd/lcd_banners.h"
#include "panel_fixture.h"

namespace panel::testing {
namespace {

using Calls = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Drives the polling cycle through a fake host and a pseudo-terminal, and checks what it tells the
// window, in which order, and which bytes it puts on the line. The host appends a short text such
// as "timer on" or "dialog ..." to one list, so comparing the whole list proves both the order and
// the absence of extra notifications. The tests turn the switch, tick the poll by hand, feed
// register blocks straight to the reply handler or confirm the port dialog. Going on-line must
// come before a poll can be expected on the line, and the list is cleared wherever earlier
// notifications would hide the ones under test.
const std::string kMessage = "message Porta selecionada não pode ser aberta.";
const std::string kSwitchOnDialog = "dialog Configurações Modbus";
const std::string kPortMenuDialog = "dialog Conexão Modbus";

// The answer of unit `address` to the live poll: 61 registers, all zero but the status word.
Bytes LiveReply(std::uint8_t address) {
  // Unit, function 3 and the byte count: 61 registers of two bytes make 122, so the frame with its
  // checksum is 127 bytes long.
  Bytes f = {address, 0x03, 122};
  for (int reg = 1; reg <= 61; ++reg) {
    // Registers travel high byte first, so the 0x40 of register 60 goes into the low byte and the
    // register reads 0x0040.
    f.push_back(0);
    f.push_back(reg == 60 ? 0x40 : 0);
  }
  // The Modbus RTU checksum: start at 0xFFFF, fold in each byte and shift right eight times,
  // applying 0xA001 whenever a 1 falls out. It must cover the address and the header too, or the
  // client would not take the frame as a valid reply.
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t b : f) {
    crc ^= b;
    for (int i = 0; i < 8; ++i)
      crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                      : static_cast<std::uint16_t>(crc >> 1);
  }
  // The checksum is the one field sent low byte first, unlike the registers.
  f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  f.push_back(static_cast<std::uint8_t>(crc >> 8));
  return f;
}

std::string OfflineBanner() {
  // Built the way the host records a display update: "lines ", the first line, "|" and the second
  // line. The first line is spelled out here, while the second comes from the function that the
  // panel's banners use.
  return "lines      Z48 System     |" + OfflineBannerLine2();
}

TEST_F(PanelFixture, CreatedOfflineOnPageOneWithTheWindowsLineOverrides) {
  EXPECT_FALSE(panel.Cycle.Run().Online);
  EXPECT_EQ(panel.Cycle.Run().Page, 1);
  EXPECT_FALSE(panel.Cycle.Run().ClearLcd);
  EXPECT_EQ(Connection().BaudRate(), modbus::br9600);
  EXPECT_EQ(Connection().Parity(), modbus::psNone);
  EXPECT_EQ(Connection().DataBits(), modbus::db8);
  EXPECT_EQ(Connection().TransmissionMode(), modbus::tmRTU);
  EXPECT_FALSE(panel.Cycle.Line().Running());
  EXPECT_EQ(panel.Cycle.SelectedAddress(), 1);
  EXPECT_TRUE(host.Calls.empty());
}

// What the fake port dialog does when the switch asks for a port. None and Cancel both end as "not
// confirmed"; None marks the case where the dialog must not open at all, which the expected call
// list would reveal.
enum class DialogAnswer { None, Cancel, OkFixesPort, OkSamePort, Raises };

struct SwitchOnCase {
  const char *Name;
  bool PortWorks;
  DialogAnswer Answer;
  // The complete list of notifications in order, not a subset.
  Calls Expected;
  bool Online;
  int Page; // the test starts on page 7
  // Where the switch must stand afterwards. It can differ from Online: a cancelled dialog leaves
  // the switch on with the connection closed.
  bool SwitchOn;
};

// PanelFixture is not a parameterised fixture itself, so the parameter interface is mixed in
// beside it.
class SwitchOnTest : public PanelFixture, public ::testing::WithParamInterface<SwitchOnCase> {};

// Turning the switch on first tries the port as configured, then offers the dialog, and only after
// a confirmed dialog tries once more. Each case stops this sequence at a different step.
TEST_P(SwitchOnTest, FallsBackInOrder) {
  const SwitchOnCase &c = GetParam();
  // A port that cannot be opened makes the first attempt fail, which is what brings up the dialog.
  if (!c.PortWorks)
    Connection().SetPort(kMissingPort);
  const std::string good = pty.SlavePath();
  // The lambda refers to the locals of this body, so it may run only while the body does; the Flip
  // below calls it before returning.
  host.Dialog = [&](modbus::TModbusConnection &connection) {
    switch (c.Answer) {
    case DialogAnswer::OkFixesPort:
      connection.SetPort(good);
      return true;
    case DialogAnswer::OkSamePort:
      return true;
    case DialogAnswer::Raises:
      throw std::runtime_error("dialog failed");
    default:
      return false;
    }
  };
  // Any page but 1 would do: with the initial page 1, "page kept" and "page set to 1" could not be
  // told apart.
  panel.Cycle.Run().Page = 7;

  host.Flip(true);

  EXPECT_EQ(host.Calls, c.Expected);
  EXPECT_EQ(panel.Cycle.Run().Online, c.Online);
  // The run state and the real connection must agree on every path, also after a failed second
  // attempt.
  EXPECT_EQ(Connection().Active(), c.Online);
  EXPECT_EQ(panel.Cycle.Run().Page, c.Page);
  EXPECT_EQ(host.Switch, c.SwitchOn);
}

// A first open that succeeds keeps page 7, whereas an open that needed the dialog goes to page 1.
// A cancel is no error: no message, and the switch stays on. A second failed open and an exception
// from the dialog end alike, with the message first and the switch turned off after it, and the
// page untouched.
INSTANTIATE_TEST_SUITE_P(
    Paths, SwitchOnTest,
    ::testing::Values(
        SwitchOnCase{
            "FirstOpenKeepsPage", true, DialogAnswer::None, {"timer on", "OL on"}, true, 7, true},
        SwitchOnCase{
            "CancelLeavesSwitchOn", false, DialogAnswer::Cancel, {kSwitchOnDialog}, false, 7, true},
        SwitchOnCase{"OkThenOpenSetsPageOne",
                     false,
                     DialogAnswer::OkFixesPort,
                     {kSwitchOnDialog, "timer on", "OL on"},
                     true,
                     1,
                     true},
        SwitchOnCase{"OkButOpenFailsSwitchesOff",
                     false,
                     DialogAnswer::OkSamePort,
                     {kSwitchOnDialog, kMessage, "switch off"},
                     false,
                     7,
                     false},
        SwitchOnCase{"DialogErrorSwitchesOff",
                     false,
                     DialogAnswer::Raises,
                     {kSwitchOnDialog, kMessage, "switch off"},
                     false,
                     7,
                     false}),
    [](const auto &info) { return std::string(info.param.Name); });

// The refused port's message carries the system's reason, in Portuguese, as its detail, so
// the window shows it without looking at the message text.
TEST_F(PanelFixture, RefusedPortMessageCarriesTheReasonAsDetail) {
  Connection().SetPort(kMissingPort);
  host.Dialog = [](modbus::TModbusConnection &) { return true; }; // OK, same missing port

  host.Flip(true);

  ASSERT_EQ(host.Calls, (Calls{kSwitchOnDialog, kMessage, "switch off"}));
  EXPECT_NE(host.MessageDetail.find(kMissingPort), std::string::npos) << host.MessageDetail;
  EXPECT_NE(host.MessageDetail.find("porta inexistente"), std::string::npos) << host.MessageDetail;
  // The window translates the caption, the message and the reason inside the detail.
  ASSERT_EQ(host.Texts.size(), 3u);
  EXPECT_EQ(
      z48test::Structure(host.Texts[2]),
      "common:\"%1: %2\"(\"" + std::string(kMissingPort) +
          "\", common:\"porta inexistente; confira o nome e se o adaptador está conectado\")");
  for (const z48::TText &text : host.Texts)
    EXPECT_TRUE(z48test::InCoreCatalog(text)) << z48test::Structure(text);
}

// The panel started again while its previous run still holds the port (closing, or killed a
// moment ago): switching on waits for the port instead of showing the dialog; a port that
// stays busy still gets the dialog.
TEST_F(PanelFixture, SwitchOnWaitsForABusyPortItsHolderLetsGo) {
  const auto hold = [&] {
    const int fd = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    return fd;
  };
  int holder = hold();
  std::thread lettingGo([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ::close(holder);
  });
  host.Flip(true);
  lettingGo.join();
  EXPECT_EQ(host.Calls, (Calls{"timer on", "OL on"}));
  EXPECT_TRUE(panel.Cycle.Run().Online);
  host.Flip(false);

  holder = hold();
  host.Calls.clear();
  host.Flip(true); // cancelled
  EXPECT_EQ(host.Calls, (Calls{kSwitchOnDialog}));
  EXPECT_EQ(Connection().LastOpenErrorCode(), EBUSY);
  ::close(holder);
}

TEST_F(PanelFixture, AfterCancelNothingIsPolledAndTheSwitchRetries) {
  Connection().SetPort(kMissingPort);
  // No dialog answer is set here, and the fixture then acts as if the operator had cancelled.
  host.Flip(true);
  host.Calls.clear();

  panel.Cycle.PollTick(); // would raise "no active connection" if it tried to poll
  host.Flip(false);       // closing a closed connection: no notifications
  // The single "compose" comes from the tick. Turning the switch off adds neither "timer off" nor
  // the banner, since there was no open connection to close.
  EXPECT_EQ(host.Calls, (Calls{"compose"}));

  Connection().SetPort(pty.SlavePath());
  // With a usable port the same switch opens at once, without the dialog. The list was not
  // cleared, so the earlier "compose" is still in front.
  host.Flip(true);
  EXPECT_EQ(host.Calls, (Calls{"compose", "timer on", "OL on"}));
  EXPECT_TRUE(panel.Cycle.Run().Online);
}

TEST_F(PanelFixture, GoingOfflineResetsImageAndShowsBannerButKeepsPageAndMode) {
  GoOnline();
  TControllerState &state = panel.Cycle.State();
  std::vector<std::uint16_t> block(61, 321);
  block[59 - 1] = 3;
  block[60 - 1] = 0x00F0;
  panel.Cycle.RegistersRead({}, 1, 61, block);
  RefreshAlarmCode(state);
  panel.Cycle.Run().Page = 9;
  panel.Cycle.Redraw();
  ASSERT_TRUE(host.LastComposition.AlarmIndicator);
  host.Calls.clear();

  host.Flip(false);
  // The Alarme LED goes out with the line: no composition runs while off-line.
  EXPECT_FALSE(host.LastComposition.AlarmIndicator);

  EXPECT_EQ(host.Calls, (Calls{"timer off", "OL off", "compose", OfflineBanner()}));
  EXPECT_EQ(host.LastLines.Line1, "     Z48 System     ");
  EXPECT_EQ(host.LastLines.Line2->size(), 20u);
  EXPECT_FALSE(panel.Cycle.Run().Online);
  EXPECT_EQ(state.Regs, TRegisterImage{});
  EXPECT_EQ(state.AlarmCode, 0);
  EXPECT_EQ(state.Mode, TOperatingMode::omTest);
  EXPECT_EQ(state.IdentNumber, 321);
  EXPECT_EQ(panel.Cycle.Run().Page, 9);
}

TEST_F(PanelFixture, ErrorsWhileClosingAreSwallowed) {
  GoOnline();
  // The handler runs in the middle of closing, so its exception passes through the cycle's own
  // closing code. Turning the switch off must not let it reach the window.
  Connection().OnBeforeClose = [](modbus::TModbusConnection &) {
    throw std::runtime_error("close failed");
  };
  EXPECT_NO_THROW(host.Flip(false));
}

TEST_F(PanelFixture, PollTickQueuesTheLiveReadThenComposes) {
  GoOnline();
  panel.Cycle.PollTick();
  EXPECT_EQ(host.Calls, (Calls{"compose"}));
  // Unit 1, function 3, start 0x0001, count 0x003D (61 registers), then the checksum with its low
  // byte first.
  EXPECT_EQ(NextRequest(8), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB}));

  // While that poll waits, the ticks only compose: nothing more is queued behind it.
  host.Calls.clear();
  panel.Cycle.PollTick();
  EXPECT_EQ(host.Calls, (Calls{"compose"}));
  EXPECT_TRUE(panel.Cycle.LiveReadWaiting());
  EXPECT_TRUE(Quiet().empty());
  // Its answer ends the wait, and the next tick polls again.
  pty.Write(LiveReply(1));
  // The reply is taken in only when messages are processed. At most 100 rounds of 20 ms bound the
  // wait to about two seconds, so a lost reply fails the test instead of hanging it.
  for (int i = 0; i < 100 && panel.Cycle.LiveReadWaiting(); ++i)
    Connection().ProcessMessages(std::chrono::milliseconds(20));
  ASSERT_FALSE(panel.Cycle.LiveReadWaiting());
  panel.Cycle.PollTick();
  EXPECT_EQ(NextRequest(8).size(), 8u);
}

// After a generator switch the poll of the new unit is queued at the next tick: it waits only
// for the old unit's read to time out, whose reply no client takes any more.
TEST_F(PanelFixture, GeneratorSwitchPollsTheNewUnitBehindTheOldRead) {
  Connection().SetReceiveTimeout(300);
  GoOnline();
  panel.Cycle.PollTick();
  EXPECT_EQ(NextRequest(8)[0], 1);
  panel.Cycle.SetSelectedAddress(2);
  panel.Cycle.PollTick();
  const auto queued = std::chrono::steady_clock::now();
  // The old read's no-reply comes back to the line service, which then sends the new poll.
  Bytes next;
  while (next.size() < 8 && std::chrono::steady_clock::now() - queued < std::chrono::seconds(3)) {
    Connection().ProcessMessages(std::chrono::milliseconds(10));
    const Bytes got = pty.Read(8 - next.size(), std::chrono::milliseconds(10));
    next.insert(next.end(), got.begin(), got.end());
  }
  ASSERT_EQ(next.size(), 8u);
  EXPECT_EQ(next[0], 2);
  EXPECT_LT(std::chrono::steady_clock::now() - queued, std::chrono::milliseconds(1000));
}

// A poll that never comes back (its reply never handed over) stops holding the ticks back once
// the link's time-outs and retries are over, and the line moves on once the service gives the
// exchange up.
TEST_F(PanelFixture, LostPollStopsWaitingAfterTheLinksTimeOuts) {
  Connection().SetReceiveTimeout(100);
  Connection().SetSendTimeout(100);
  GoOnline();
  panel.Cycle.PollTick();
  EXPECT_EQ(NextRequest(8).size(), 8u);
  // Nobody delivers the no-reply: ticks 1 and 2 wait (200 ms rounds up to one tick, plus one).
  panel.Cycle.PollTick();
  panel.Cycle.PollTick();
  EXPECT_TRUE(Quiet().empty());
  EXPECT_TRUE(panel.Cycle.LiveReadWaiting());
  panel.Cycle.PollTick();
  EXPECT_TRUE(panel.Cycle.LiveReadWaiting()) << "the next poll waits for the line";
  Bytes next;
  for (int tick = 0; tick < 8 && next.empty(); ++tick) {
    panel.Cycle.PollTick();
    next = pty.Read(8, std::chrono::milliseconds(500));
  }
  EXPECT_EQ(next.size(), 8u);
}

TEST_F(PanelFixture, PollsGoToTheClientsServerAddress) {
  GoOnline();
  panel.Cycle.SetSelectedAddress(7);
  panel.Cycle.PollTick();
  EXPECT_EQ(NextRequest(8), (Bytes{0x07, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xBD}));
}

TEST_F(PanelFixture, OfflineTickOnlyComposes) {
  panel.Cycle.PollTick();
  EXPECT_EQ(host.Calls, (Calls{"compose"}));
}

TEST_F(PanelFixture, ReplyHandlerDecodesLiveBlocksAndHandsOnParameterBlocks) {
  std::vector<std::uint16_t> live(61, 0);
  live[60 - 1] = 0x00F0;
  // The handler is called directly, so this works without an open connection. A block from
  // register 1 is decoded as live data and updates the LEDs at once.
  panel.Cycle.RegistersRead({}, 1, 61, live);
  EXPECT_EQ(host.Calls, (Calls{"leds"}));
  // 0x00F0 has bits 4 to 7 set, and the last four of the eight lamps are lit.
  EXPECT_EQ(host.LastLeds, (TStatusLeds{false, false, false, false, true, true, true, true}));
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omTest);

  // Collects one entry per call, so the comparison below also proves that the callback ran exactly
  // twice.
  std::vector<bool> validity;
  panel.Cycle.Replies().OnParameterBlock = [&](std::uint16_t start,
                                               std::span<const std::uint16_t> values, bool valid) {
    EXPECT_EQ(start, 401);
    EXPECT_EQ(values.size(), 47u);
    validity.push_back(valid);
  };
  // Parameter values must not leak into the live state, so a copy is kept to compare as a whole.
  const TControllerState before = panel.Cycle.State();
  modbus::TTransactionInfo info;
  info.ReplyStatus = modbus::rsValidReply;
  panel.Cycle.RegistersRead(info, 401, 47, std::vector<std::uint16_t>(47, 9));
  // A read without a reply is handed on too, with the same start and count but marked invalid.
  // Whoever receives the block must look at the flag before using the values.
  info.ReplyStatus = modbus::rsNoReply;
  panel.Cycle.RegistersRead(info, 401, 47, std::vector<std::uint16_t>(47, 0));
  EXPECT_EQ(validity, (std::vector<bool>{true, false}));
  EXPECT_EQ(panel.Cycle.State(), before);
}

// A lost device closes the panel without a box and starts the attempts; confirming the port
// dialog ends them (the operator took the port in hand), as turning the switch does.
TEST_F(PanelFixture, LostDeviceClosesAndThePortDialogEndsTheAttempts) {
  GoOnline();
  host.Calls.clear();
  panel.Cycle.DeviceLost(EIO, pty.SlavePath() + ": Input/output error");
  EXPECT_FALSE(Connection().Active());
  EXPECT_TRUE(panel.Cycle.Reconnecting());
  EXPECT_TRUE(host.Switch);
  EXPECT_EQ(host.Calls, (Calls{"timer off", "OL off", "compose", OfflineBanner(), "reconnect on"}));
  host.Calls.clear();
  host.Dialog = [](modbus::TModbusConnection &) { return true; };
  panel.Cycle.ConfigurePort();
  EXPECT_FALSE(panel.Cycle.Reconnecting());
  EXPECT_EQ(host.Calls.front(), kPortMenuDialog);
  EXPECT_EQ(host.Calls.at(1), "reconnect off");
  // A late report while closed changes nothing.
  host.Calls.clear();
  panel.Cycle.DeviceLost(EIO, "late");
  EXPECT_TRUE(host.Calls.empty());
  EXPECT_FALSE(panel.Cycle.Reconnecting());
}

TEST_F(PanelFixture, PortMenuCancelDoesNothing) {
  panel.Cycle.ConfigurePort();
  EXPECT_EQ(host.Calls, (Calls{kPortMenuDialog}));
}

TEST_F(PanelFixture, PortMenuTrialOpensAndClosesWhileOffline) {
  host.Dialog = [](modbus::TModbusConnection &) { return true; };
  panel.Cycle.ConfigurePort();
  EXPECT_EQ(host.Calls,
            (Calls{kPortMenuDialog, "timer on", "OL on", "timer off", "OL off", "compose", OfflineBanner()}));
  EXPECT_FALSE(Connection().Active());
  EXPECT_TRUE(panel.Cycle.LogMemo().empty());
}

TEST_F(PanelFixture, PortMenuWhileOnlineLeavesPanelOfflineWithSwitchOn) {
  GoOnline();
  host.Dialog = [](modbus::TModbusConnection &) { return true; };
  panel.Cycle.ConfigurePort();
  EXPECT_EQ(host.Calls, (Calls{kPortMenuDialog, "timer off", "OL off", "compose", OfflineBanner()}));
  EXPECT_FALSE(panel.Cycle.Run().Online);
  EXPECT_TRUE(host.Switch);
}

TEST_F(PanelFixture, PortMenuErrorIsLoggedSwitchesOffAndIsRaisedAgain) {
  Connection().SetPort(kMissingPort);
  host.Switch = true; // the Waiting state: switch on, connection closed
  host.Dialog = [](modbus::TModbusConnection &) { return true; };

  std::string raised, detail;
  try {
    panel.Cycle.ConfigurePort();
  } catch (const TRefusedPortError &e) {
    raised = e.what();
    detail = e.Detail().Portuguese();
  }

  // The menu's default error report, with the system's reason in Portuguese as its detail.
  EXPECT_EQ(raised, "Could not open serial port");
  EXPECT_NE(detail.find(kMissingPort), std::string::npos) << detail;
  EXPECT_NE(detail.find("porta inexistente"), std::string::npos) << detail;
  EXPECT_EQ(panel.Cycle.LogMemo(),
            (std::vector<std::string>{"Failed to open Modbus connection. Could not open serial "
                                      "port\r\n"}));
  EXPECT_EQ(host.Calls, (Calls{kPortMenuDialog, "switch off"}));
  EXPECT_FALSE(host.Switch);
}

TEST_F(PanelFixture, PortMenuDialogErrorCarriesItsOwnMessage) {
  // The failure comes from the dialog before any port is tried, yet it is logged with the same
  // prefix and raised again like a failed open.
  host.Dialog = [](modbus::TModbusConnection &) -> bool {
    throw std::runtime_error("Dialog broke");
  };
  EXPECT_THROW(panel.Cycle.ConfigurePort(), std::runtime_error);
  EXPECT_EQ(panel.Cycle.LogMemo(),
            (std::vector<std::string>{"Failed to open Modbus connection. Dialog broke\r\n"}));
}

} // namespace
} // namespace panel::testing
