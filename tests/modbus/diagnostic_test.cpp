// SPDX-License-Identifier: GPL-3.0-or-later
// Diagnostics actions and the sub-functions they travel as.

#include <gtest/gtest.h>

#include "modbus/diagnostic_action.h"

namespace modbus {
namespace {

// Checks the mapping between diagnostics actions and sub-function numbers in both directions, plus
// the flag telling whether the data is echoed. Each table row becomes one run of the parameterised
// test, which goes from action to number and back. The way back takes the data word as well,
// because two actions share sub-function 1. A separate test covers numbers that map to no action,
// so a new action needs a row in the table and must not be among those numbers.
struct ActionCase {
  TDiagnosticAction action;
  std::uint16_t subFunction;
  bool echoes;
};

class DiagnosticActions : public testing::TestWithParam<ActionCase> {};

TEST_P(DiagnosticActions, SubFunctionBothWays) {
  const ActionCase &c = GetParam();
  EXPECT_EQ(DiagnosticSubFunction(c.action), c.subFunction);
  // Sub-function 1 has two rows in the table, told apart by the data word: 0xFF00 leads back to
  // daRestartCommunicationsClearLog, 0x0000 to daRestartCommunications.
  const std::uint16_t data = c.action == daRestartCommunicationsClearLog ? 0xFF00 : 0x0000;
  EXPECT_EQ(DiagnosticActionOf(c.subFunction, data), c.action);
  EXPECT_EQ(DiagnosticEchoesData(c.action), c.echoes);
}

INSTANTIATE_TEST_SUITE_P(, DiagnosticActions,
                         testing::Values(ActionCase{daReturnQueryData, 0, true},
                                         ActionCase{daRestartCommunications, 1, true},
                                         ActionCase{daRestartCommunicationsClearLog, 1, true},
                                         ActionCase{daReturnDiagnosticRegister, 2, false},
                                         ActionCase{daForceListenOnlyMode, 4, false},
                                         ActionCase{daClearCounters, 10, true},
                                         ActionCase{daReturnBusMessageCount, 11, false},
                                         ActionCase{daReturnBusCommunicationErrorCount, 12, false},
                                         ActionCase{daReturnBusExceptionErrorCount, 13, false},
                                         ActionCase{daReturnServerMessageCount, 14, false},
                                         ActionCase{daReturnServerNoResponseCount, 15, false},
                                         ActionCase{daReturnServerNAKCount, 16, false},
                                         ActionCase{daReturnServerBusyCount, 17, false},
                                         ActionCase{daReturnBusCharacterOverrunCount, 18, false},
                                         ActionCase{daClearOverrunCounter, 20, true}));

TEST(DiagnosticActionMapping, UnknownSubFunctionsHaveNoAction) {
  // These values sit at the edges of the mapped numbers: 3 lies between 2 and 4, 5 and 9 bound the
  // gap before 10, 19 lies between 18 and 20, and 21 is the first past the end.
  for (std::uint16_t sub : {3, 5, 9, 19, 21, 0xFFFF})
    EXPECT_FALSE(DiagnosticActionOf(sub, 0).has_value()) << sub;
  // A data word that is neither 0x0000 nor 0xFF00 still yields an action, not an empty result.
  EXPECT_EQ(DiagnosticActionOf(1, 0x1234), daRestartCommunications) << "only FF00 clears the log";
}

} // namespace
} // namespace modbus
