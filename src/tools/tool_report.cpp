// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_report.h"

#include <cstdio>
#include <ostream>

namespace z48mb {

using namespace modbus;

const char *ReplyStatusName(TReplyStatus status) {
  switch (status) {
  case rsNoReply:
    return "rsNoReply";
  case rsInvalidReply:
    return "rsInvalidReply";
  case rsExceptionReply:
    return "rsExceptionReply";
  case rsValidReply:
    return "rsValidReply";
  }
  return "rsUnknown";
}

void PrintOutcome(const TToolOptions &options, const TTransactionOutcome &outcome,
                  TModbusClient &client, std::ostream &out) {
  if (!outcome.Delivered) {
    out << "status failed: " << outcome.Failure << '\n';
    return;
  }
  if (options.Command == tcRead) {
    for (std::size_t i = 0; i < outcome.Values.size(); ++i) {
      char value[16];
      std::snprintf(value, sizeof value, options.Hex ? "0x%04X" : "%u",
                    unsigned{outcome.Values[i]});
      out << options.StartReg + i << ' ' << value << '\n';
    }
  }
  out << "status " << ReplyStatusName(outcome.Info.ReplyStatus) << " attempts "
      << outcome.Info.Attempts;
  if (outcome.Info.ReplyStatus == rsExceptionReply)
    out << " exception " << unsigned{outcome.Info.ExceptionCode} << " ("
        << client.TranslateExceptionCode(outcome.Info.ExceptionCode) << ')';
  out << '\n';
}

} // namespace z48mb
