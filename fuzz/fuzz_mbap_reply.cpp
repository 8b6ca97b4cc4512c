// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from a Modbus TCP socket through the MBAP reply parser and the conversion to RTU form.

#include <cstdint>
#include <cstdlib>

#include "modbus/checksum.h"
#include "modbus/mbap_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace modbus;
  const TMbapFrame r = ParseMbapFrame(data, size);
  if (r.Status != TMbapParse::mpComplete)
    return 0;
  // A complete frame lies inside what was received and inside the largest Modbus TCP frame.
  if (r.FrameLength > size || r.FrameLength > MbapMaxFrame || r.FrameLength < 8)
    std::abort();
  const std::vector<std::uint8_t> rtu = RtuFromMbap(data, r.FrameLength);
  if (rtu.size() != std::size_t{r.Header.Length} + 2 || CRC16(rtu) != 0)
    std::abort();
  // And back: the same header and PDU.
  const std::vector<std::uint8_t> again =
      MbapFromRtu(rtu.data(), rtu.size(), r.Header.TransactionId);
  for (std::size_t i = 0; i < again.size(); ++i)
    if (again[i] != data[i])
      std::abort();
  return 0;
}
