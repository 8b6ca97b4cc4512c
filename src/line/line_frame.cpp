// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/line_frame.h"

namespace line {

// Maps each verdict to a fixed lowercase word. A value outside the enumerators falls past the
// switch and reads as invalid.
const char *VerdictName(TFrameVerdict verdict) {
  switch (verdict) {
  case TFrameVerdict::fvSent:
    return "sent";
  case TFrameVerdict::fvValid:
    return "valid";
  case TFrameVerdict::fvException:
    return "exception";
  case TFrameVerdict::fvInvalid:
    return "invalid";
  case TFrameVerdict::fvSilence:
    return "silence";
  }
  return "invalid";
}

} // namespace line
