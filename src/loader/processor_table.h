// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace loader {

// Returns the 7-character processor name (blank-padded) for the code a boot loader announces,
// or an empty text for a code it does not know. Codes are compared case-sensitively as whole
// texts; the empty code is an ATmega128 boot loader of the first generation.
std::string ProcessorNameForCode(const std::string &code);

} // namespace loader
