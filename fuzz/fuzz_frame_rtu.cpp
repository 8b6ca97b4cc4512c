// SPDX-License-Identifier: GPL-3.0-or-later
// Received RTU frames through decoding and reply classification.

#include "fuzz_frame_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  framefuzz::Run(modbus::tmRTU, data, size);
  return 0;
}
