// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace panel {

inline constexpr std::uint8_t kLastNamedAlarm = 10;

// Returns the twenty-character LCD text of alarm codes 1 to 10; none for 0 and for codes above
// 10, which still count as alarms but have no text.
std::optional<std::string_view> AlarmText(std::uint8_t code);

} // namespace panel
