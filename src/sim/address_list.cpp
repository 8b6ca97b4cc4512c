// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/address_list.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace sim {

// Splits the text at commas and checks each item in turn, so the error names the first one at
// fault and the addresses keep their given order.
std::vector<uint8_t> ParseAddressList(const std::string &text) {
  std::vector<uint8_t> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Three digits at most also keeps std::stoi within range.
    if (item.empty() || item.size() > 3 ||
        item.find_first_not_of("0123456789") != std::string::npos)
      throw std::invalid_argument("'" + item + "' is not an address");
    int a = std::stoi(item);
    if (a < 1 || a > 247)
      throw std::invalid_argument("address " + item + " is outside 1 to 247");
    // Compares numbers, so "1,01" counts as a repeat.
    if (std::find(out.begin(), out.end(), a) != out.end())
      throw std::invalid_argument("address " + item + " is given twice");
    out.push_back(static_cast<uint8_t>(a));
  }
  // std::getline gives no empty item after a final comma, so "1," is caught here.
  if (out.empty() || text.back() == ',')
    throw std::invalid_argument("no address given");
  if (out.size() > 5)
    throw std::invalid_argument("at most five controllers share a line");
  return out;
}

} // namespace sim
