// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What z48mb prints about a poll: mbpoll's lines, or one JSON object or CSV line per poll.

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/tool_options.h"
#include "tools/tool_session.h"

namespace z48mb {

// Returns whether the outcome counts as a success (a valid reply event).
inline bool Succeeded(const TTransactionOutcome &o) {
  return o.Delivered && o.Info.ReplyStatus == modbus::rsValidReply;
}

// mbpoll's banner: the protocol, server, line, time-out and data type.
std::string Banner(const TToolOptions &options, const std::string &version);

// Returns the values of a valid read as printed texts, one per value: a 16-bit value above
// 32767 also as signed ("40000 (-25536)"), hex as 0x0000, 32-bit values over two registers in
// the word order of -B, floats as %g.
std::vector<std::string> ValueTexts(const TToolOptions &options, const modbus::TRegValues &words);

// Prints a valid outcome as mbpoll does ("[2]: \t1001" lines, "Written 2 references."); a
// poll that runs until Ctrl-C says so in its header.
void PrintValues(const TToolOptions &options, const TTransactionOutcome &outcome, bool continuous,
                 std::ostream &out);

// mbpoll's closing lines after polling until Ctrl-C: transactions, valid replies, failures.
std::string PollStatistics(const TToolOptions &options, unsigned transactions, unsigned valid);

// Returns the one line that says why a transaction failed: "no reply from 1 after 3 attempts",
// "exception 2 (illegal data address)", "invalid reply from 1", or the link's own failure.
std::string FailureText(const TTransactionOutcome &outcome, modbus::TModbusClient &client);

// One JSON object per poll: time, address, function, reference, values, status, attempts,
// latency.
std::string JsonLine(const TToolOptions &options, const TTransactionOutcome &outcome);
// The CSV header, and one line per poll with the same fields, the values last.
std::string CsvHeader();
std::string CsvLine(const TToolOptions &options, const TTransactionOutcome &outcome);

} // namespace z48mb
