// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Diagnostics (function 8) actions and their sub-function numbers.

#include <cstdint>
#include <optional>

namespace modbus {

enum TDiagnosticAction : std::uint8_t {
  daReturnQueryData,
  daRestartCommunications,
  daRestartCommunicationsClearLog,
  daReturnDiagnosticRegister,
  daForceListenOnlyMode,
  daClearCounters,
  daReturnBusMessageCount,
  daReturnBusCommunicationErrorCount,
  daReturnBusExceptionErrorCount,
  daReturnServerMessageCount,
  daReturnServerNoResponseCount,
  daReturnServerNAKCount,
  daReturnServerBusyCount,
  daReturnBusCharacterOverrunCount,
  daClearOverrunCounter,
};

// Returns the sub-function that `action` is sent as.
std::uint16_t DiagnosticSubFunction(TDiagnosticAction action);

// Returns the action of a request's sub-function and data, or nothing for an unknown
// sub-function. Sub-function 1 is "restart" unless its data is FF00 hex ("restart, clear log").
std::optional<TDiagnosticAction> DiagnosticActionOf(std::uint16_t subFunction, std::uint16_t data);

// Returns whether the reply to `action` echoes the request data (its result is then 0) rather
// than carrying a counter or register value.
bool DiagnosticEchoesData(TDiagnosticAction action);

} // namespace modbus
