// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/port_holder.h"
#include "common/text.h"

namespace serialports {

// The command-line tool speaks English; the two windows show the texts below in their language.
enum class TLanguage { English, Portuguese };

// Returns a short, operator-facing explanation of why opening `path` failed with `error` (an
// errno value), with the fix where there is one, e.g.
// "/dev/ttyUSB0: permission denied; add your user to the dialout group
// (sudo usermod -aG dialout $USER) and log in again". Never raises.
std::string ExplainOpenFailure(const std::string &path, int error);

// The same in `language`; a busy port names `holder` when it is known, e.g.
// "/dev/ttyUSB0: porta em uso por ModemManager (pid 812); feche esse programa e tente de novo".
std::string ExplainOpenFailure(const std::string &path, int error, TLanguage language,
                               const TPortHolder *holder = nullptr);

// ExplainOpenFailure that looks for the holder of a busy port on this machine (FindPortHolder).
std::string ExplainRefusedPort(const std::string &path, int error, TLanguage language);

// The Portuguese explanations as texts for the windows to translate; the port name, the holder
// and its pid are values, the reason is a text of its own.
z48::TText ExplainOpenFailureText(const std::string &path, int error,
                                  const TPortHolder *holder = nullptr);
z48::TText ExplainRefusedPortText(const std::string &path, int error);

} // namespace serialports
