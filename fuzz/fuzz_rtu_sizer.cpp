// SPDX-License-Identifier: GPL-3.0-or-later
// The RTU reply sizer on every prefix of arbitrary bytes, as a stream delivers them.

#include <cstdint>
#include <cstdlib>

#include "modbus/rtu_reply_sizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace modbus;
  if (size == 0)
    return 0;
  const std::size_t requestLength = data[0]; // the first byte plays the request's length
  data += 1;
  size -= 1;
  int sized = ReplyNeedsMoreBytes;
  for (std::size_t n = 0; n <= size; ++n) {
    const int length = RtuReplyLength(data, n, requestLength);
    if (length != ReplyNeedsMoreBytes && length != ReplyLengthUnknown &&
        (length < 5 || length > 256))
      std::abort();
    // Once told, the answer never changes as more bytes come in.
    if (sized != ReplyNeedsMoreBytes && length != sized)
      std::abort();
    sized = length;
  }
  return 0;
}
