// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What z48mb prints about a transaction.

#include <iosfwd>

#include "tools/tool_options.h"
#include "tools/tool_session.h"

namespace z48mb {

// Returns the name of a reply status as the code spells it ("rsValidReply").
const char *ReplyStatusName(modbus::TReplyStatus status);

// Prints the values of a read ("REGISTER VALUE" lines) and the status line:
// "status rsValidReply attempts 1", with " exception 2 (Illegal data address)" for an exception
// reply, or "status failed: <why>" when no event arrived.
void PrintOutcome(const TToolOptions &options, const TTransactionOutcome &outcome,
                  modbus::TModbusClient &client, std::ostream &out);

// Returns whether the outcome counts as a success (a valid reply event).
inline bool Succeeded(const TTransactionOutcome &o) {
  return o.Delivered && o.Info.ReplyStatus == modbus::rsValidReply;
}

} // namespace z48mb
