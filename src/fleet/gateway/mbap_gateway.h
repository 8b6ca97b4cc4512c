// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the gateway does with one Modbus TCP request: the MBAP header (transaction id, protocol
// 0, length, unit id) taken off the stream, the PDU turned into a request for the RTU line or
// answered at once with an exception, and the line's reply turned back into a PDU.

#include <cstdint>
#include <optional>
#include <vector>

#include "line/line_request.h"
#include "modbus/mbap_header.h"

namespace fleet {

using TBytes = std::vector<std::uint8_t>;

// Modbus exception codes the gateway itself answers with.
inline constexpr std::uint8_t kExIllegalFunction = 0x01;
inline constexpr std::uint8_t kExIllegalValue = 0x03;
inline constexpr std::uint8_t kExPathUnavailable = 0x0A;
inline constexpr std::uint8_t kExTargetFailed = 0x0B;

struct TMbapRequest {
  std::uint16_t TransactionId = 0;
  std::uint8_t Unit = 0;
  TBytes Pdu; // function code first
};

enum class TTakeResult { trNeedMore, trTaken, trBad };

// Takes one whole request off the front of `stream`. trBad: a protocol id other than 0 or a
// length outside 2..254, after which the stream cannot be resynchronised (drop the client).
TTakeResult TakeMbapRequest(TBytes &stream, TMbapRequest &out);

// The frame of a response: the link's own MBAP codec (header with the transaction id and unit,
// then the PDU).
using modbus::MbapFrame;

// An exception PDU: function | 0x80, code.
TBytes ExceptionPdu(std::uint8_t function, std::uint8_t code);

// Either a request for the line or the PDU to answer at once.
struct TGatewayDecision {
  std::optional<line::TRequest> Request;
  TBytes Answer;
};

// Unit 0 (broadcast) -> 0x0A: a broadcast would reach every controller and nobody answers it.
// Functions 3, 6, 16 go to the line (6 and 16 only with `writesAllowed`, else exception 1);
// any other function -> 1; a count or length out of range -> 3.
TGatewayDecision Translate(const TMbapRequest &request, bool writesAllowed);

// The PDU for the line's reply to `request`'s function: the response, the controller's
// exception, or 0x0B when it did not answer (or answered garbage).
TBytes ReplyPdu(std::uint8_t function, const line::TReply &reply);

} // namespace fleet
