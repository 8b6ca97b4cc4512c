// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/telnet_options.h"

namespace netport::telnet {

// Decides how to answer the peer's option verbs. Accept sets the policy that React consults when
// the peer asks first, so it has to come before that request. AskOurs and AskTheirs mark a side as
// WantYes, and Receive picks the side by verb and lets React move its state. State changes before
// the bytes are returned, so the caller must send them.
void TOptionTable::Accept(uint8_t option, bool ours, bool theirs) {
  acceptOurs_[option] = ours;
  acceptTheirs_[option] = theirs;
}

TBytes TOptionTable::AskOurs(uint8_t option) {
  if (ours_[option] != TOptionState::No)
    return {};
  ours_[option] = TOptionState::WantYes;
  return Negotiation(WILL, option);
}

TBytes TOptionTable::AskTheirs(uint8_t option) {
  if (theirs_[option] != TOptionState::No)
    return {};
  theirs_[option] = TOptionState::WantYes;
  return Negotiation(DO, option);
}

TBytes TOptionTable::React(TOptionState &state, bool &refused, bool yes, bool acceptable,
                           uint8_t option, uint8_t enableVerb, uint8_t disableVerb) {
  switch (state) {
  case TOptionState::No:
    if (!yes)
      return {};
    if (acceptable) {
      state = TOptionState::Yes;
      return Negotiation(enableVerb, option);
    }
    return Negotiation(disableVerb, option);
  case TOptionState::Yes:
    if (yes)
      return {};
    state = TOptionState::No;
    refused = true;
    return Negotiation(disableVerb, option);
  case TOptionState::WantNo:
    // Our "no" answered: either way the option is off now (a "yes" here is the peer's error).
    state = TOptionState::No;
    return {};
  case TOptionState::WantYes:
    // This answers our own request, so no reply goes out. After AskTheirs sent DO, a WILL gives
    // Yes and clears `refused`, while a WONT gives No and sets it.
    state = yes ? TOptionState::Yes : TOptionState::No;
    refused = !yes;
    return {};
  }
  return {};
}

TBytes TOptionTable::Receive(uint8_t verb, uint8_t option) {
  switch (verb) {
  case WILL:
  case WONT:
    return React(theirs_[option], refusedTheirs_[option], verb == WILL, acceptTheirs_[option],
                 option, DO, DONT);
  case DO:
  case DONT:
    return React(ours_[option], refusedOurs_[option], verb == DO, acceptOurs_[option], option,
                 WILL, WONT);
  default:
    return {};
  }
}

} // namespace netport::telnet
