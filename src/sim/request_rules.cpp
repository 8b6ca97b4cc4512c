// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/request_rules.h"

#include "sim/generator_model.h"
#include "sim/parameter_block.h"

#include <cstddef>

namespace sim {

namespace {

// Sorts a Modbus request by its function code and answers with what to do, changing no state
// itself. ClassifyRequest reads big-endian fields through Word, tests address ranges with Within,
// and builds exceptions through Refuse. Lengths are checked before fields are read, and a wrong
// fixed length yields the default decision, Ignore. Where a count is checked, that comes before
// the address, so a request wrong in both gets exception 3, not 2.
uint16_t Word(const std::vector<uint8_t> &f, size_t at) {
  return static_cast<uint16_t>(f[at] << 8 | f[at + 1]);
}

// 32-bit arguments keep the sum from wrapping: start 65535 with count 2 ends at 65536 and is
// outside. The count must be at least 1; a count of 0 at 401 would end at 400 and pass.
bool Within(uint32_t start, uint32_t count, uint32_t first, uint32_t last) {
  return start >= first && start + count - 1 <= last;
}

RequestDecision Refuse(uint8_t code) {
  return {RequestKind::Refuse, code};
}

} // namespace

RequestDecision ClassifyRequest(const std::vector<uint8_t> &f) {
  // Address, function and two CRC bytes make the shortest frame, so f[1] exists from here on.
  if (f.size() < 4)
    return {};
  const uint32_t paramsLast = ParameterBlock::kFirst + ParameterBlock::kCount - 1;
  switch (f[1]) {
  case 3: {
    if (f.size() != 8)
      return {};
    uint16_t start = Word(f, 2), count = Word(f, 4);
    if (count < 1 || count > 125)
      return Refuse(3);
    // The whole span must lie in one block: start 61 with count 2 reaches 62 and is refused.
    if (Within(start, count, 1, 61))
      return {RequestKind::ReadLive, 0};
    if (Within(start, count, ParameterBlock::kFirst, paramsLast))
      return {RequestKind::ReadParams, 0};
    return Refuse(2); // the key register can be written only; nothing else is mapped
  }
  case 6: {
    if (f.size() != 8)
      return {};
    uint16_t reg = Word(f, 2), value = Word(f, 4);
    // The key register lies outside 401 to 447, so it needs its own test; a wrong key is a bad
    // value (3), not a bad address.
    if (reg == kKeyRegister)
      return IsKnownKey(value) ? RequestDecision{RequestKind::PressKey, 0} : Refuse(3);
    if (Within(reg, 1, ParameterBlock::kFirst, paramsLast))
      return {RequestKind::WriteParams, 0};
    return Refuse(2); // the live block is measured, not written
  }
  case 16: {
    if (f.size() < 9)
      return {};
    uint16_t start = Word(f, 2), count = Word(f, 4);
    // Seven bytes precede the data and two CRC bytes follow: 2 registers need f[6] = 4 and 13
    // bytes in total.
    if (count < 1 || count > 123 || f[6] != count * 2 || f.size() != 9u + f[6])
      return Refuse(3);
    if (Within(start, count, ParameterBlock::kFirst, paramsLast))
      return {RequestKind::WriteParams, 0};
    return Refuse(2);
  }
  case 1:
  case 2: {
    if (f.size() != 8)
      return {};
    uint16_t start = Word(f, 2), count = Word(f, 4);
    if (count < 1 || count > 2000)
      return Refuse(3);
    // Function 1 reaches the spare coils, up to 16 + 16 - 1 = 31; function 2 stops at 15.
    const uint32_t last = f[1] == 1 ? kStatusBits + kSpareCoils - 1 : kStatusBits - 1;
    return Within(start, count, 0, last) ? RequestDecision{RequestKind::ReadStatusBits, 0}
                                         : Refuse(2);
  }
  case 4: {
    if (f.size() != 8)
      return {};
    uint16_t start = Word(f, 2), count = Word(f, 4);
    if (count < 1 || count > 125)
      return Refuse(3);
    return Within(start, count, 1, 61) ? RequestDecision{RequestKind::ReadInputs, 0} : Refuse(2);
  }
  case 5: {
    if (f.size() != 8)
      return {};
    uint16_t bit = Word(f, 2), value = Word(f, 4);
    if (value != 0 && value != 0xFF00)
      return Refuse(3);
    // The status bits are measured, not forced.
    return Within(bit, 1, kStatusBits, kStatusBits + kSpareCoils - 1)
               ? RequestDecision{RequestKind::WriteSpareCoils, 0}
               : Refuse(2);
  }
  case 15: {
    if (f.size() < 9)
      return {};
    uint16_t start = Word(f, 2), count = Word(f, 4);
    // Coils are packed eight to a byte, rounded up: 10 coils give (10 + 7) / 8 = 2 data bytes.
    if (count < 1 || count > 1968 || f[6] != (count + 7) / 8 || f.size() != 9u + f[6])
      return Refuse(3);
    return Within(start, count, kStatusBits, kStatusBits + kSpareCoils - 1)
               ? RequestDecision{RequestKind::WriteSpareCoils, 0}
               : Refuse(2);
  }
  case 22: {
    if (f.size() != 10)
      return {};
    return Within(Word(f, 2), 1, ParameterBlock::kFirst, paramsLast)
               ? RequestDecision{RequestKind::WriteParams, 0}
               : Refuse(2);
  }
  case 17:
    return f.size() == 4 ? RequestDecision{RequestKind::Identify, 0} : RequestDecision{};
  case 7:
  case 8:
  case 20:
  case 21:
    return {RequestKind::OwnReply, 0}; // the responder checks the fields itself
  default:
    return Refuse(1);
  }
}

} // namespace sim
