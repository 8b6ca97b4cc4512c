// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace serialports {

// Returns a short Portuguese explanation of an errno value for the operator, with the symbolic
// name in parentheses so a technician can look it up, e.g. "erro de entrada/saída no
// dispositivo (EIO)". Values without a text of their own give "erro do sistema número N".
// Never raises.
std::string SystemReasonPt(int errnum);

} // namespace serialports
