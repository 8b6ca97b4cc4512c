// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the checksums and of one reply's trip through the framing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "modbus/checksum.h"
#include "modbus/framing.h"
#include "modbus/transaction.h"

namespace {

using namespace modbus;

class Framing : public TModbusFraming {
public:
  explicit Framing(TTransmissionMode mode) { SetFramingModes(mode, cmClient); }
};

void BM_CRC16_256Bytes(benchmark::State &state) {
  // i * 31 + 7 is cut to a byte; 31 is odd, so the 256 positions give 256 different values: i = 0
  // gives 7, i = 8 gives 255, i = 9 gives 286 - 256 = 30.
  std::vector<std::uint8_t> bytes(256);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  for (auto _ : state) {
    // Exposing the buffer's address keeps the compiler from computing the checksum of this
    // unchanging input once and reusing it.
    benchmark::DoNotOptimize(bytes.data());
    benchmark::DoNotOptimize(CRC16(bytes));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 256);
}
BENCHMARK(BM_CRC16_256Bytes);

// The live-block reply: 61 registers, 127 bytes in RTU, 2 * 126 + 3 = 255 characters in ASCII.
void BM_Reply61_EncodeDecodeVerify(benchmark::State &state) {
  const auto mode = static_cast<TTransmissionMode>(state.range(0));
  Framing f(mode);
  TModbusTransaction t(mode);
  TModbusBuffer &reply = t.Request;
  reply.WriteByte(0x01);
  reply.WriteByte(0x03);
  // The byte count must match the loop below: 61 registers of 2 bytes are 122. The last register,
  // 60 * 1000 + 17 = 60017, still fits in 16 bits.
  reply.WriteByte(122);
  for (Word v = 0; v < 61; ++v)
    reply.WriteWord(static_cast<Word>(v * 1000 + 17));
  // Appended once, before timing starts, so an iteration pays for encoding, decoding and checking
  // but not for building the reply.
  f.AppendChecksum(reply);
  std::vector<std::uint8_t> wire(static_cast<std::size_t>(MaxWireSize(mode)));
  for (auto _ : state) {
    const std::int32_t n =
        f.EncodeFrame(reply, wire.data(), static_cast<std::int32_t>(wire.size()));
    f.DecodeFrame(wire.data(), n, t.Reply);
    const bool ok = f.IsCompleteFrame(t.Reply);
    benchmark::DoNotOptimize(ok);
    if (!ok)
      state.SkipWithError("frame did not survive");
  }
  state.SetLabel(mode == tmRTU ? "RTU" : "ASCII");
}
BENCHMARK(BM_Reply61_EncodeDecodeVerify)->Arg(tmRTU)->Arg(tmASCII);

} // namespace

BENCHMARK_MAIN();
