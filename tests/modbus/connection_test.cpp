// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modbus_connection.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/text_structure.h"
#include "modbus/modbus_client.h"
#include "modbus/modbus_error.h"
#include "support/pty_pair.h"

namespace {

using namespace modbus;

// Returns the message of what `f` raised ("" when nothing).
template <typename F> std::string Raised(F f) {
  // Catches std::exception rather than only EModbusError, because errors thrown by a test's own
  // event handler must come through here as well.
  try {
    f();
  } catch (const std::exception &e) {
    return e.what();
  }
  return "";
}

// Tests further down rely on some of these values, for example on 19200 as the custom rate and on
// the silent interval of 4.
TEST(Connection, Defaults) {
  TModbusConnection c;
  EXPECT_FALSE(c.Active());
  EXPECT_EQ(c.BaudRate(), br19200);
  EXPECT_EQ(c.CustomBaudRate(), 19200u);
  EXPECT_EQ(c.DataBits(), db8);
  EXPECT_EQ(c.Parity(), psEven);
  EXPECT_EQ(c.StopBits(), sb1);
  EXPECT_EQ(c.FlowControl(), fcNone);
  EXPECT_EQ(c.TransmissionMode(), tmRTU);
  EXPECT_EQ(c.ConnectionMode(), cmClient);
  EXPECT_EQ(c.Port(), "COM1");
  EXPECT_EQ(c.SilentInterval(), 4u);
  EXPECT_EQ(c.ReceiveTimeout(), 1000u);
  EXPECT_EQ(c.SendTimeout(), 1000u);
  EXPECT_EQ(c.TurnaroundDelay(), 100u);
  EXPECT_EQ(c.RefetchDelay(), 0u);
  EXPECT_EQ(c.MaxRetries(), 1u);
  EXPECT_TRUE(c.DTREnabled());
  EXPECT_TRUE(c.RTSEnabled());
  EXPECT_FALSE(c.EchoQueryBeforeReply());
  EXPECT_EQ(c.ThreadPriority(), tpNormal);
  // Numbers start at 0 and rise by one per call, even on a connection that was never opened.
  EXPECT_EQ(c.NextTransactionID(), 0u);
  EXPECT_EQ(c.NextTransactionID(), 1u);
}

// The unit of interval depends on the mode: character times in RTU, milliseconds in ASCII. The
// expected time is in milliseconds.
struct SilentCase {
  TTransmissionMode mode;
  TBaudRate rate;
  TDataBits data;
  TParityScheme parity;
  TStopBits stop;
  std::uint32_t interval;
  std::uint32_t expected;
};

class SilentTimeTest : public ::testing::TestWithParam<SilentCase> {};

// A character counts as its data, parity and stop bits, and the result is rounded up and then
// raised to at least 20. For 300 baud with 7 data bits, no parity and one stop bit: 8 x 4 x 1000 /
// 300 = 106.7, so 107. The minimum holds for ASCII too, where 4 becomes 20.
TEST_P(SilentTimeTest, FollowsTheCharacterTime) {
  const SilentCase &p = GetParam();
  TModbusConnection c;
  c.SetTransmissionMode(p.mode);
  c.SetBaudRate(p.rate);
  c.SetDataBits(p.data);
  c.SetParity(p.parity);
  c.SetStopBits(p.stop);
  c.SetSilentInterval(p.interval);
  // The time depends on the settings alone, so no port has to be opened for it.
  c.UpdateSilentTime();
  EXPECT_EQ(c.SilentTime(), p.expected);
}

// 10 bits x 4 x 1000 / 19200 = 2.08 -> 3 -> raised to 20; 9 x 4 x 1000 / 9600 = 3.75 -> 20;
// 10 x 4 x 1000 / 1200 = 33.3 -> 34; 11 x 4 x 1000 / 110 = 400; ASCII takes the interval as ms.
INSTANTIATE_TEST_SUITE_P(Cases, SilentTimeTest,
                         ::testing::Values(SilentCase{tmRTU, br19200, db8, psEven, sb1, 4, 20},
                                           SilentCase{tmRTU, br9600, db8, psNone, sb1, 4, 20},
                                           SilentCase{tmRTU, br1200, db8, psEven, sb1, 4, 34},
                                           SilentCase{tmRTU, br110, db8, psEven, sb2, 4, 400},
                                           SilentCase{tmRTU, br300, db7, psNone, sb1, 4, 107},
                                           SilentCase{tmASCII, br19200, db8, psEven, sb1, 4, 20},
                                           SilentCase{tmASCII, br19200, db8, psEven, sb1, 50, 50}));

// A rate of zero gives no character time to compute. The update then leaves the earlier result in
// place: 34 ms, from 10 x 4 x 1000 / 1200 rounded up.
TEST(Connection, CustomRateOfZeroKeepsASaneSilentTime) {
  TModbusConnection c;
  c.SetBaudRate(br1200);
  c.UpdateSilentTime();
  c.SetCustomBaudRate(0);
  EXPECT_EQ(c.BaudRate(), brCustom);
  c.UpdateSilentTime();
  EXPECT_EQ(c.SilentTime(), 34u);
}

// Assigning the value already stored does nothing, so it does not replace a standard rate chosen
// before. A different value switches the rate to brCustom as a side effect.
TEST(Connection, CustomRateSetsBrCustomOnlyWhenChanged) {
  TModbusConnection c;
  c.SetBaudRate(br9600);
  c.SetCustomBaudRate(19200); // its current value
  EXPECT_EQ(c.BaudRate(), br9600);
  c.SetCustomBaudRate(31250);
  EXPECT_EQ(c.BaudRate(), brCustom);
}

// The upper bound in the message is the largest 32-bit unsigned number, so 0 is the only value
// that can be refused. The old setting survives the refusal.
TEST(Connection, MaxRetriesZeroIsRefused) {
  TModbusConnection c;
  EXPECT_EQ(Raised([&] { c.SetMaxRetries(0); }), "Value must be between 1 and 4294967295");
  EXPECT_EQ(c.MaxRetries(), 1u);
}

// Records the four open/close events with what Active reported inside each.
struct EventLog {
  // Takes over all four handlers of the connection. They capture this, so the log must stay where
  // it was built while they are installed.
  explicit EventLog(TModbusConnection &c) : connection(c) {
    c.OnBeforeOpen = [this](TModbusConnection &s) { Add("BeforeOpen", s); };
    c.OnAfterOpen = [this](TModbusConnection &s) { Add("AfterOpen", s); };
    c.OnBeforeClose = [this](TModbusConnection &s) { Add("BeforeClose", s); };
    c.OnAfterClose = [this](TModbusConnection &s) { Add("AfterClose", s); };
  }
  // The connection may outlive the log (it closes in its destructor): unhook first.
  ~EventLog() {
    connection.OnBeforeOpen = connection.OnAfterOpen = nullptr;
    connection.OnBeforeClose = connection.OnAfterClose = nullptr;
  }
  // Appends + when the connection reports itself active during the event and - when it does not,
  // as in "BeforeOpen-".
  void Add(const char *name, TModbusConnection &s) {
    events.push_back(std::string(name) + (s.Active() ? "+" : "-"));
  }
  // Only a reference, and the destructor writes through it, so the connection must be declared
  // before the log.
  TModbusConnection &connection;
  std::vector<std::string> events;
};

// Also checks that opening an open connection raises no further events.
TEST(Connection, OpenAndCloseRaiseTheirEventsInOrder) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  EventLog log(c);
  c.SetPort(pty.SlavePath());
  c.Open();
  EXPECT_TRUE(c.Active());
  EXPECT_EQ(c.LastOpenError(), "");
  c.Open(); // unchanged: nothing
  c.Close();
  EXPECT_FALSE(c.Active());
  // Active changes only after the After handler has returned: it is still false inside AfterOpen
  // and still true inside AfterClose. Handlers that ask for it see the state before the change.
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"BeforeOpen-", "AfterOpen-", "BeforeClose+", "AfterClose+"}));
}

// Active is still false while the AfterOpen handler runs, so a first request cannot be made from
// there; it has to wait until Open returns.
TEST(Connection, RequestInsideAfterOpenFails) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  TModbusClient client;
  client.SetConnection(&c);
  c.SetPort(pty.SlavePath());
  std::string raised;
  c.OnAfterOpen = [&](TModbusConnection &) {
    // The error is caught inside the handler. If it escaped, Open itself would fail and the port
    // would be closed again.
    raised = Raised([&] { client.ReadHoldingRegisters(1, 1, 0); });
  };
  c.Open();
  EXPECT_EQ(raised, "There is no active connection");
}

// Active still reports true inside AfterClose, yet queueing is refused there. The check in
// QueueTransaction therefore cannot rest on that flag alone.
TEST(Connection, RequestInsideAfterCloseFailsInsteadOfReachingNoThread) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  c.SetPort(pty.SlavePath());
  std::string raised;
  c.OnAfterClose = [&](TModbusConnection &s) {
    raised = Raised([&] { s.QueueTransaction(std::make_unique<TModbusTransaction>(tmRTU)); });
  };
  c.Open();
  c.Close();
  EXPECT_EQ(raised, "Connection MUST be active for the requested action to be performed");
}

struct BadPortCase {
  const char *name;
  std::string port;
  std::string reasonEnd; // the tail of LastOpenError
  std::string textEnd;   // the tail of LastOpenErrorText, in Portuguese
};

class BadPortTest : public ::testing::TestWithParam<BadPortCase> {};

TEST_P(BadPortTest, OpenFailsAndStaysClosed) {
  const std::string file = ::testing::TempDir() + "z48-plain-file";
  // The unnamed stream is destroyed at the end of this statement, so the text is written and the
  // file closed before the port is opened.
  std::ofstream(file) << "not a terminal";
  TModbusConnection c;
  EventLog log(c);
  c.SetPort(GetParam().port == "<file>" ? file : GetParam().port);
  EXPECT_EQ(Raised([&] { c.Open(); }), "Could not open serial port");
  EXPECT_FALSE(c.Active());
  // A failed open stops after BeforeOpen: neither AfterOpen nor a close event follows, so a
  // handler cannot count on the events coming in pairs.
  EXPECT_EQ(log.events, std::vector<std::string>{"BeforeOpen-"});
  const std::string &why = c.LastOpenError();
  // Must be an ASSERT: with a shorter message the unsigned subtraction below would wrap around and
  // substr would throw.
  ASSERT_GE(why.size(), GetParam().reasonEnd.size());
  EXPECT_EQ(why.substr(why.size() - GetParam().reasonEnd.size()), GetParam().reasonEnd) << why;
  // The windows' text: the same explanation, translatable part by part.
  const std::string text = c.LastOpenErrorText().Portuguese();
  ASSERT_GE(text.size(), GetParam().textEnd.size());
  EXPECT_EQ(text.substr(text.size() - GetParam().textEnd.size()), GetParam().textEnd) << text;
  // What precedes the explanation must be the same in both languages, as only the explanation is
  // translated.
  EXPECT_EQ(text.substr(0, text.size() - GetParam().textEnd.size()),
            why.substr(0, why.size() - GetParam().reasonEnd.size()));
  EXPECT_TRUE(z48test::InCoreCatalog(c.LastOpenErrorText()));
  ::unlink(file.c_str());
}

// The two missing ports differ only in whether the name is given with its /dev/ path, and both
// must lead to the same explanation.
INSTANTIATE_TEST_SUITE_P(
    Ports, BadPortTest,
    ::testing::Values(
        BadPortCase{"Missing", "/dev/z48-missing",
                    "no such port; check the name and that the adapter is plugged in",
                    "porta inexistente; confira o nome e se o adaptador está conectado"},
        BadPortCase{"BareNameUnderDev", "z48-missing",
                    "no such port; check the name and that the adapter is plugged in",
                    "porta inexistente; confira o nome e se o adaptador está conectado"},
        BadPortCase{"NotATerminal", "<file>", "not a serial port", "não é uma porta serial"}),
    [](const auto &info) { return std::string(info.param.name); });

// The first connection holds the port exclusively, even against another connection in the same
// process. Closing it is enough for the second to open.
TEST(Connection, PortInUseIsRefused) {
  testsupport::PtyPair pty;
  TModbusConnection first, second;
  first.SetPort(pty.SlavePath());
  second.SetPort(pty.SlavePath());
  first.Open();
  EXPECT_EQ(Raised([&] { second.Open(); }), "Could not open serial port");
  EXPECT_EQ(second.LastOpenError(),
            pty.SlavePath() + ": port in use by another program; close that program and try again");
  EXPECT_EQ(second.LastOpenErrorText().Portuguese(),
            pty.SlavePath() +
                ": porta em uso por outro programa; feche esse programa e tente de novo");
  first.Close();
  second.Open();
  EXPECT_TRUE(second.Active());
  // A successful open clears the explanation left by the failed one.
  EXPECT_TRUE(second.LastOpenErrorText().Empty());
}

// Port, flow control, modes and the two line signals are fixed while the connection is open, and a
// refused setter leaves the old value. The baud rate may change at any time and updates the silent
// time with it.
TEST(Connection, InactiveOnlyPropertiesAreRefusedWhileOpen) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  c.SetPort(pty.SlavePath());
  c.Open();
  const std::string refused =
      "Connection must NOT be active for the requested action to be performed";
  EXPECT_EQ(Raised([&] { c.SetPort("COM2"); }), refused);
  EXPECT_EQ(Raised([&] { c.SetFlowControl(fcRtsCts); }), refused);
  EXPECT_EQ(Raised([&] { c.SetTransmissionMode(tmASCII); }), refused);
  EXPECT_EQ(Raised([&] { c.SetConnectionMode(cmServer); }), refused);
  EXPECT_EQ(Raised([&] { c.SetDTREnabled(false); }), refused);
  EXPECT_EQ(Raised([&] { c.SetRTSEnabled(false); }), refused);
  EXPECT_EQ(c.Port(), pty.SlavePath());
  EXPECT_EQ(c.FlowControl(), fcNone);
  EXPECT_EQ(c.TransmissionMode(), tmRTU);
  // Setting the current value is no change, so no refusal.
  EXPECT_EQ(Raised([&] { c.SetPort(pty.SlavePath()); }), "");
  // Line settings apply at once while open.
  c.SetBaudRate(br1200);
  EXPECT_EQ(c.SilentTime(), 34u);
  // 10 x 4 x 1000 / 56000 = 0.7, rounded up to 1 and raised to the minimum of 20.
  c.SetBaudRate(br56000);
  EXPECT_EQ(c.SilentTime(), 20u);
  // The setter raises an error because the line cannot take the rate, but the property keeps the
  // new 0. The silent time stays at its last valid value, and a usable rate set afterwards works
  // without reopening.
  EXPECT_EQ(Raised([&] { c.SetCustomBaudRate(0); }), "Failed to update device control block");
  EXPECT_EQ(c.CustomBaudRate(), 0u);
  EXPECT_EQ(c.SilentTime(), 20u);
  c.SetCustomBaudRate(128000);
  EXPECT_TRUE(c.Active());
}

// On a closed connection the setter accepts 0, so the error appears only in Open. Its text differs
// from that of a missing port because the port did open and then refused the settings.
TEST(Connection, OpeningWithACustomRateOfZeroFails) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  EventLog log(c);
  c.SetPort(pty.SlavePath());
  c.SetCustomBaudRate(0);
  EXPECT_EQ(Raised([&] { c.Open(); }), "Failed to update device control block");
  EXPECT_FALSE(c.Active());
  EXPECT_EQ(log.events, std::vector<std::string>{"BeforeOpen-"});
  // The port was closed again: another connection can take it.
  TModbusConnection other;
  other.SetPort(pty.SlavePath());
  other.Open();
  EXPECT_TRUE(other.Active());
}

// The handler's exception reaches the caller of Open unchanged, and the connection undoes the open
// on the way out.
TEST(Connection, FailingAfterOpenHandlerLeavesThePortClosed) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  c.SetPort(pty.SlavePath());
  c.OnAfterOpen = [](TModbusConnection &) { throw std::runtime_error("handler failed"); };
  EXPECT_EQ(Raised([&] { c.Open(); }), "handler failed");
  EXPECT_FALSE(c.Active());
  // Without removing the handler the second Open would fail in the same way.
  c.OnAfterOpen = nullptr;
  c.Open(); // the port was released
  EXPECT_TRUE(c.Active());
}

// Between BeginLoading and Loaded the properties may be set in any order: SetActive only notes the
// wish, and Loaded opens the port once the settings are complete.
TEST(Connection, LoadingRemembersActiveUntilLoaded) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  EventLog log(c);
  c.BeginLoading();
  c.SetPort(pty.SlavePath());
  c.SetActive(true);
  EXPECT_FALSE(c.Active());
  EXPECT_TRUE(log.events.empty());
  c.Loaded();
  EXPECT_TRUE(c.Active());
}

// Loaded does not throw when the delayed open fails; the error goes to ExceptionHandler instead,
// and the connection stays closed.
TEST(Connection, LoadedPassesAnOpenFailureToTheHandler) {
  TModbusConnection c;
  std::vector<std::string> shown;
  c.ExceptionHandler = [&](TModbusConnection &, const std::exception_ptr &e) {
    shown.push_back(ExceptionMessage(e));
  };
  c.BeginLoading();
  c.SetPort("/dev/z48-missing");
  c.SetActive(true);
  c.Loaded();
  EXPECT_FALSE(c.Active());
  EXPECT_EQ(shown, std::vector<std::string>{"Could not open serial port"});
}

// The missing port proves that nothing is opened, since a real open would raise an error. Active
// then reports true although CheckActive still refuses, so code that needs a working line must use
// the check and not the flag.
TEST(Connection, DesigningOnlyFlipsTheFlag) {
  TModbusConnection c;
  c.SetDesigning(true);
  c.SetPort("/dev/z48-missing");
  c.SetActive(true);
  EXPECT_TRUE(c.Active());
  EXPECT_EQ(Raised([&] { c.CheckActive(); }),
            "Connection MUST be active for the requested action to be performed");
  EXPECT_EQ(Raised([&] { c.CheckInactive(); }), ""); // designing: allowed
  c.SetActive(false);
  EXPECT_FALSE(c.Active());
}

// Registering a client that is already listed changes nothing, and the list keeps the order of
// registration. Destroying the connection resets the pointer in the client still bound to it.
TEST(Connection, ClientListHasNoDuplicatesAndClientsHearOfTheEnd) {
  auto c = std::make_unique<TModbusConnection>();
  TModbusClient a, b;
  a.SetConnection(c.get());
  b.SetConnection(c.get());
  c->RegisterClient(&a);
  EXPECT_EQ(c->Clients(), (std::vector<TBoundClient *>{&a, &b}));
  b.SetConnection(nullptr);
  EXPECT_EQ(c->Clients(), std::vector<TBoundClient *>{&a});
  c.reset();
  EXPECT_EQ(a.Connection(), nullptr);
}

// The priority can be set before the thread exists and again while it runs. Only the stored
// property is compared, not the priority the system gave the thread.
TEST(Connection, ThreadPriorityChangesWhileOpen) {
  testsupport::PtyPair pty;
  TModbusConnection c;
  c.SetPort(pty.SlavePath());
  c.SetThreadPriority(tpLower);
  c.Open();
  c.SetThreadPriority(tpIdle);
  EXPECT_EQ(c.ThreadPriority(), tpIdle);
  c.Close();
}

} // namespace
