// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Telnet option negotiation by the rules of RFC 1143 (the "Q method" without its queue): each
// option has a state on our side (WILL/WONT) and on the peer's (DO/DONT); a request that is
// already in force is not answered, so two sides that both ask never loop.

#include "netport/telnet_codec.h"

#include <array>
#include <cstdint>

namespace netport::telnet {

enum class TOptionState : uint8_t { No, Yes, WantNo, WantYes };

class TOptionTable {
public:
  // Which options may be enabled: `ours` on our side (answered WILL to a DO), `theirs` on the
  // peer's (answered DO to a WILL). Every other option is refused.
  void Accept(uint8_t option, bool ours, bool theirs);

  // Asks for the option on our side (WILL) or on the peer's (DO); returns the bytes to send,
  // empty when it is already in force or asked for.
  TBytes AskOurs(uint8_t option);
  TBytes AskTheirs(uint8_t option);

  // Takes a received IAC verb option and returns the reply to send (may be empty).
  TBytes Receive(uint8_t verb, uint8_t option);

  TOptionState Ours(uint8_t option) const { return ours_[option]; }
  TOptionState Theirs(uint8_t option) const { return theirs_[option]; }
  // The peer turned down something we asked for (or switched off one in force).
  bool RefusedOurs(uint8_t option) const { return refusedOurs_[option]; }
  bool RefusedTheirs(uint8_t option) const { return refusedTheirs_[option]; }

private:
  // One side's reaction: `yes` whether the peer's verb enables, `acceptable` whether we take
  // it; `enableVerb`/`disableVerb` what we answer with.
  static TBytes React(TOptionState &state, bool &refused, bool yes, bool acceptable,
                      uint8_t option, uint8_t enableVerb, uint8_t disableVerb);

  std::array<TOptionState, 256> ours_{};
  std::array<TOptionState, 256> theirs_{};
  std::array<bool, 256> acceptOurs_{};
  std::array<bool, 256> acceptTheirs_{};
  std::array<bool, 256> refusedOurs_{};
  std::array<bool, 256> refusedTheirs_{};
};

} // namespace netport::telnet
