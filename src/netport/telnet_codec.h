// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Telnet's byte stream (RFC 854/855): data with IAC (255) doubled, and commands, option
// negotiations and subnegotiations in between. The codec only splits and frames; which options
// are taken is TOptionTable's business.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace netport::telnet {

using TBytes = std::vector<uint8_t>;

inline constexpr uint8_t SE = 240;
inline constexpr uint8_t NOP = 241;
inline constexpr uint8_t SB = 250;
inline constexpr uint8_t WILL = 251;
inline constexpr uint8_t WONT = 252;
inline constexpr uint8_t DO = 253;
inline constexpr uint8_t DONT = 254;
inline constexpr uint8_t IAC = 255;

inline constexpr uint8_t OptBinary = 0;
inline constexpr uint8_t OptEcho = 1;
inline constexpr uint8_t OptSuppressGoAhead = 3;
inline constexpr uint8_t OptTimingMark = 6;
inline constexpr uint8_t OptComPort = 44;

// Data as it goes on the wire: every 255 sent twice.
TBytes EscapeData(std::span<const uint8_t> data);
// IAC verb option (verb one of WILL, WONT, DO, DONT).
TBytes Negotiation(uint8_t verb, uint8_t option);
// IAC SB option payload IAC SE, the payload's 255s doubled.
TBytes Subnegotiation(uint8_t option, std::span<const uint8_t> payload);

// What the decoder found besides data.
class TDecoderSink {
public:
  virtual ~TDecoderSink() = default;
  virtual void OnNegotiation(uint8_t verb, uint8_t option) = 0;
  virtual void OnSubnegotiation(uint8_t option, const TBytes &payload) = 0;
};

// Splits a received stream, cut anywhere, into data and Telnet commands.
class TDecoder {
public:
  // A subnegotiation longer than this is dropped whole: no option we take needs more, and a
  // peer that never sends IAC SE must not grow the buffer without end.
  static constexpr size_t MaxSubnegotiation = 1024;

  // Appends the data bytes of `in` to `data` and tells `sink` of every negotiation and
  // subnegotiation, in stream order relative to each other.
  void Feed(std::span<const uint8_t> in, std::string &data, TDecoderSink &sink);
  // Without BINARY in the receiving direction a CR is sent as CR NUL (RFC 854); the NUL is no
  // data then.
  void SetBinaryReceive(bool on) { binary_ = on; }

private:
  enum class TState { Data, Iac, Verb, Sb, SbOption, SbIac, AfterCr };
  TState state_ = TState::Data;
  uint8_t verb_ = 0;
  uint8_t sbOption_ = 0;
  bool sbOverflow_ = false;
  bool binary_ = false;
  TBytes sb_;
};

} // namespace netport::telnet
