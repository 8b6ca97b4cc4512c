// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/text.h"

namespace serialports {

// Returns a short explanation of an errno value for the operator, with the symbolic name in
// parentheses so a technician can look it up, e.g. "erro de entrada/saída no dispositivo (EIO)".
// Values without a text of their own give "erro do sistema número N". Never raises.
z48::TText SystemReason(int errnum);

// Qt reports a failed read or write only by the system's own text of the error (strerror's, in
// English on most machines). Returns the reason of the errno whose text it is, for the errnos a
// line really gives; any other text comes back as it was (never translated).
z48::TText SystemReasonFromText(const std::string &systemText);

// The same in Portuguese, for callers without a translator.
inline std::string SystemReasonPt(int errnum) {
  return SystemReason(errnum).Portuguese();
}
inline std::string SystemReasonPtFromText(const std::string &systemText) {
  return SystemReasonFromText(systemText).Portuguese();
}

} // namespace serialports
