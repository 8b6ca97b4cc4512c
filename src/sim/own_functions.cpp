// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/own_functions.h"

#include <cstddef>

namespace sim {

namespace {

// Answers Modbus functions 7, 8, 20 and 21 straight from the raw request. AnswerOwnFunction picks
// a handler by the function byte, so a request needs at least two bytes; the handlers index the
// frame with the address at 0 and the CRC in the last two bytes. Answers leave out both address
// and CRC, and failures go through Fail as an exception code with an empty PDU. Only WriteFile
// changes parameters, and only Diagnostics touches the counters.
uint16_t WordAt(const std::vector<uint8_t> &f, std::size_t at) {
  return static_cast<uint16_t>(f[at] << 8 | f[at + 1]);
}

void PutWord(std::vector<uint8_t> &out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

OwnAnswer Fail(uint8_t code) {
  OwnAnswer a;
  a.exception = code;
  return a;
}

// The sum is computed as int, so record 65535 with length 2 gives 65537 and is refused instead of
// wrapping to 1.
bool InParameterFile(uint16_t file, uint16_t record, uint16_t length) {
  return file == kParameterFile && length >= 1 && record + length <= ParameterBlock::kCount;
}

OwnAnswer Diagnostics(const std::vector<uint8_t> &f, DiagnosticCounters &counters) {
  // Address, function, two-byte sub-function, two-byte data and CRC make 8 bytes.
  if (f.size() != 8)
    return Fail(3);
  const uint16_t sub = WordAt(f, 2), data = WordAt(f, 4);
  OwnAnswer a;
  a.pdu = {8};
  PutWord(a.pdu, sub);
  switch (sub) {
  case 0: // return query data
  case 1: // restart communications: nothing to restart on a simulated line
  case 20:
    PutWord(a.pdu, data);
    break;
  case 10:
    counters = {};
    PutWord(a.pdu, data);
    break;
  case 2: // diagnostic register: no fault flags
  case 12:
  case 13:
  case 15:
  case 16:
  case 17:
  case 18:
    PutWord(a.pdu, 0);
    break;
  case 11:
  case 14:
    PutWord(a.pdu, counters.busMessages);
    break;
  default:
    return Fail(1);
  }
  return a;
}

OwnAnswer ReadFile(const std::vector<uint8_t> &f, const ParameterBlock &params) {
  // Each group takes 7 bytes, and 5 more go to address, function, byte count and CRC: one group
  // makes a 12-byte request. The size test comes first, so f[2] exists when it is read.
  if (f.size() < 5 || f[2] < 7 || f[2] > 245 || f[2] % 7 != 0 || f.size() != 5u + f[2])
    return Fail(3);
  OwnAnswer a;
  // The 0 holds the place of the byte count, filled in once all groups are added.
  a.pdu = {20, 0};
  for (std::size_t at = 3; at < 3u + f[2]; at += 7) {
    const uint16_t file = WordAt(f, at + 1), record = WordAt(f, at + 3), length = WordAt(f, at + 5);
    if (f[at] != 6)
      return Fail(2);
    if (!InParameterFile(file, record, length))
      return Fail(2);
    // Counts the type byte as well as the data: two registers give 5.
    a.pdu.push_back(static_cast<uint8_t>(2 * length + 1));
    a.pdu.push_back(6);
    for (uint16_t k = 0; k < length; ++k)
      PutWord(a.pdu, params.Get(static_cast<uint16_t>(ParameterBlock::kFirst + record + k)));
  }
  // Groups that are valid one by one can still add up to more than a Modbus PDU holds. The limit
  // also keeps the count below within one byte.
  if (a.pdu.size() > 253)
    return Fail(3);
  a.pdu[1] = static_cast<uint8_t>(a.pdu.size() - 2);
  return a;
}

OwnAnswer WriteFile(const std::vector<uint8_t> &f, ParameterBlock &params) {
  if (f.size() < 5 || f.size() != 5u + f[2])
    return Fail(3);
  const std::size_t end = 3u + f[2];
  // Every group is checked before any is stored: a refused request changes nothing.
  for (int pass = 0; pass < 2; ++pass) {
    // No fixed step, because each group carries its own data: length 2 takes 7 + 4 = 11 bytes.
    for (std::size_t at = 3; at < end;) {
      // The 7 header bytes must lie inside the data before they are read.
      if (at + 7 > end)
        return Fail(3);
      const uint16_t file = WordAt(f, at + 1), record = WordAt(f, at + 3),
                     length = WordAt(f, at + 5);
      if (f[at] != 6 || !InParameterFile(file, record, length))
        return Fail(2);
      if (at + 7 + 2u * length > end)
        return Fail(3);
      // The loop body runs only in the second pass, when every group has been checked.
      for (uint16_t k = 0; pass == 1 && k < length; ++k)
        params.Set(static_cast<uint16_t>(ParameterBlock::kFirst + record + k),
                   WordAt(f, at + 7 + 2u * k));
      at += 7 + 2u * length;
    }
  }
  OwnAnswer a;
  a.pdu.assign(f.begin() + 1, f.end() - 2); // the reply echoes the request
  a.paramsChanged = true;
  return a;
}

} // namespace

OwnAnswer AnswerOwnFunction(const std::vector<uint8_t> &request, uint16_t status,
                            ParameterBlock &params, DiagnosticCounters &counters) {
  switch (request[1]) {
  case 7:
    if (request.size() != 4)
      return Fail(3);
    // Only status bits 0 to 7 fit the one-byte answer; the higher ones are dropped.
    return {{7, static_cast<uint8_t>(status & 0xFF)}};
  case 8:
    return Diagnostics(request, counters);
  case 20:
    return ReadFile(request, params);
  case 21:
    return WriteFile(request, params);
  default:
    return Fail(1);
  }
}

} // namespace sim
