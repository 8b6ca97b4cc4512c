// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/unit/unit_snapshot.h"

namespace fleet {

const char *LinkStateName(TLinkState state) {
  switch (state) {
  case TLinkState::lsAnswering:
    return "answering";
  case TLinkState::lsFailing:
    return "failing";
  case TLinkState::lsLost:
    return "lost";
  case TLinkState::lsMaintenance:
    return "maintenance";
  // Leaves the switch for the final return, which also covers a value outside the enumerators, so
  // the result is never null.
  case TLinkState::lsUnknown:
    break;
  }
  return "unknown";
}

} // namespace fleet
