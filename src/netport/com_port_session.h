// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The client's side of a Telnet connection with the COM-PORT-OPTION (RFC 2217): it asks the
// gateway for BINARY both ways and for the remote port's settings, and tells when the gateway
// has confirmed every one of them, refused one, or kept silent. No socket and no clock of its
// own: the caller feeds received bytes and the time, and sends what it is handed.

#include "common/text.h"
#include "netport/telnet_codec.h"
#include "netport/telnet_options.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace netport {

// Codes of the COM-PORT-OPTION subnegotiation (client to server; the server answers with the
// code plus 100).
namespace comport {
inline constexpr uint8_t Signature = 0;
inline constexpr uint8_t SetBaudRate = 1;
inline constexpr uint8_t SetDataSize = 2;
inline constexpr uint8_t SetParity = 3;
inline constexpr uint8_t SetStopSize = 4;
inline constexpr uint8_t SetControl = 5;
inline constexpr uint8_t NotifyLineState = 6;
inline constexpr uint8_t NotifyModemState = 7;
inline constexpr uint8_t FlowControlSuspend = 8;
inline constexpr uint8_t FlowControlResume = 9;
inline constexpr uint8_t ServerOffset = 100;

inline constexpr uint8_t ParityNone = 1;
inline constexpr uint8_t StopOne = 1;
inline constexpr uint8_t ControlNoFlow = 1;
inline constexpr uint8_t ControlDtrOff = 9;
inline constexpr uint8_t ControlRtsOff = 12;
} // namespace comport

// The remote port's settings Teklo asks for: the boot loader's line.
struct TRemoteLineSettings {
  uint32_t baud = 56000;
  uint8_t dataSize = 8;
  uint8_t parity = comport::ParityNone;
  uint8_t stopSize = comport::StopOne;
};

class TComPortSession : private telnet::TDecoderSink {
public:
  using Clock = std::chrono::steady_clock;
  // How long the gateway has for BINARY, the option and the five line settings.
  static constexpr std::chrono::milliseconds NegotiationTimeout{3000};
  // DTR and RTS are asked for too, but a gateway that does not answer them (ser2net 4.3) is
  // only worth a warning after this long.
  static constexpr std::chrono::milliseconds ModemLinesWait{1000};

  enum class TPhase { Negotiating, Ready, Failed };

  explicit TComPortSession(TRemoteLineSettings settings = {});

  // The bytes that open the negotiation; `now` starts its time-out.
  telnet::TBytes Start(Clock::time_point now);
  // Takes received bytes: the line's own data is appended to `data`, what must be answered to
  // `reply`.
  void Receive(std::span<const uint8_t> in, Clock::time_point now, telnet::TBytes &reply,
               std::string &data);
  // Lets time pass: the negotiation's time-out and the modem lines' wait.
  void Tick(Clock::time_point now);
  // The next moment Tick has something to decide; nothing when no wait is pending.
  std::optional<Clock::time_point> NextDeadline() const;

  TPhase Phase() const { return phase_; }
  // Why the gateway cannot be used, for the operator; empty unless Failed.
  const z48::TText &Failure() const { return failure_; }
  // Warnings for the operator that came up since the last call.
  std::vector<z48::TText> TakeWarnings();
  // One round trip through the gateway: from our TIMING-MARK (asked with the opening bytes,
  // answered at once by any Telnet server) to its answer; failing that, from the request of the
  // rate to its confirmation.
  std::optional<Clock::duration> RoundTrip() const { return roundTrip_; }

  // Line data as it must go on the wire (IAC doubled).
  static telnet::TBytes EncodeData(std::span<const uint8_t> data) {
    return telnet::EscapeData(data);
  }

  const telnet::TOptionTable &Options() const { return options_; }

private:
  enum TItem { Baud, DataSize, Parity, StopSize, Flow, Dtr, Rts, ItemCount };

  void OnNegotiation(uint8_t verb, uint8_t option) override;
  void OnSubnegotiation(uint8_t option, const telnet::TBytes &payload) override;
  void Confirm(TItem item, uint32_t value);
  void CheckOptions();
  void CheckReady();
  void Fail(z48::TText why);
  void SendSettings();
  z48::TText Missing() const;

  TRemoteLineSettings settings_;
  telnet::TOptionTable options_;
  telnet::TDecoder decoder_;
  TPhase phase_ = TPhase::Negotiating;
  z48::TText failure_;
  std::vector<z48::TText> warnings_;
  std::array<uint32_t, ItemCount> wanted_{};
  std::array<std::optional<uint32_t>, ItemCount> confirmed_{};
  bool settingsSent_ = false;
  bool modemWarned_ = false;
  Clock::time_point now_{};
  Clock::time_point startedAt_{};
  Clock::time_point settingsSentAt_{};
  bool timingMarkAnswered_ = false;
  std::optional<Clock::duration> roundTrip_;
  telnet::TBytes *reply_ = nullptr; // where replies go while Receive runs
  telnet::TBytes pending_;          // replies made outside Receive
};

} // namespace netport
