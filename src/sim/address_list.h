// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Parses "1" or "1,2,5": one to five distinct unit addresses from 1 to 247. Throws
// std::invalid_argument with the reason otherwise.
std::vector<uint8_t> ParseAddressList(const std::string &text);

} // namespace sim
