// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/diagnostic_action.h"

#include <array>

namespace modbus {

namespace {

// Indexed by TDiagnosticAction; the first row carrying a sub-function wins when mapping back.
constexpr std::array<std::uint16_t, 15> SubFunctions = {0,  1,  1,  2,  4,  10, 11, 12,
                                                        13, 14, 15, 16, 17, 18, 20};

// Restart with this data word also clears the server's event log.
constexpr std::uint16_t ClearLogData = 0xFF00;

} // namespace

std::uint16_t DiagnosticSubFunction(TDiagnosticAction action) {
  return SubFunctions.at(action);
}

std::optional<TDiagnosticAction> DiagnosticActionOf(std::uint16_t subFunction, std::uint16_t data) {
  for (std::size_t i = 0; i < SubFunctions.size(); ++i) {
    if (SubFunctions[i] != subFunction)
      continue;
    auto action = static_cast<TDiagnosticAction>(i);
    if (action == daRestartCommunications && data == ClearLogData)
      action = daRestartCommunicationsClearLog;
    return action;
  }
  return std::nullopt;
}

bool DiagnosticEchoesData(TDiagnosticAction action) {
  switch (action) {
  case daReturnQueryData:
  case daRestartCommunications:
  case daRestartCommunicationsClearLog:
  case daClearCounters:
  case daClearOverrunCounter:
    return true;
  default:
    return false;
  }
}

} // namespace modbus
