// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number fields of the connection settings dialog: what text counts as an integer and the
// messages the dialog shows when a field does not hold an acceptable one.

#include <cstdint>
#include <optional>
#include <string>

#include "common/text.h"

namespace z48plus {

// Returns the value of `text`: optional blanks around an optional sign and decimal digits (the
// form the dialog itself writes). std::nullopt for anything else, also for a number beyond the
// 64-bit range.
std::optional<std::int64_t> ParseInteger(const std::string &text);

// The messages, translated where they are shown (their source is the English the dialog has
// always shown): "'<text>' is not a valid integer value".
z48::TText NotAnIntegerMessage(const std::string &text);
// "Value must be between <min> and <max>".
z48::TText OutOfRangeMessage(std::int64_t min, std::int64_t max);

// Checks `text` for an integer from `min` to `max`. Returns the error message of the first rule
// it breaks, or std::nullopt when it is acceptable.
std::optional<z48::TText> CheckInteger(const std::string &text, std::int64_t min, std::int64_t max);

} // namespace z48plus
