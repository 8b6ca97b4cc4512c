// SPDX-License-Identifier: GPL-3.0-or-later
// The gateway's side of a Modbus TCP stream from any client: framing, translation and the reply
// for whatever the line answered. Nothing may read past the stream, and a request that goes to
// the line must be one the line service accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fleet/gateway/mbap_gateway.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fleet::TBytes stream(data, data + size);
  fleet::TMbapRequest request;
  while (fleet::TakeMbapRequest(stream, request) == fleet::TTakeResult::trTaken) {
    for (bool writes : {false, true}) {
      const auto decision = fleet::Translate(request, writes);
      if (decision.Request) {
        if (!line::CheckRequest(*decision.Request).empty() || decision.Request->Address == 0)
          std::abort();
        line::TReply reply;
        reply.Info.ReplyStatus = static_cast<modbus::TReplyStatus>(size % 4);
        reply.Start = decision.Request->Start;
        reply.Count = decision.Request->Count;
        reply.Values.assign(decision.Request->Count, 0xA5A5);
        const auto pdu = fleet::ReplyPdu(request.Pdu[0], reply);
        (void)fleet::MbapFrame(request.TransactionId, request.Unit, pdu);
      } else if (decision.Answer.size() != 2) {
        std::abort();
      }
    }
  }
  return 0;
}
