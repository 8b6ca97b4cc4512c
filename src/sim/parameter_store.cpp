// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/parameter_store.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim {

// Turns the text file at path_ into a map of parameter blocks by address, and back. Load skips
// blank lines and lines starting with '#', so the header that Save writes does not count as data,
// and it stops with an exception at the first bad line. Save builds the new file beside the old
// one and then renames it over.
std::map<uint8_t, ParameterBlock> ParameterStore::Load() const {
  std::map<uint8_t, ParameterBlock> blocks;
  std::ifstream in(path_);
  if (!in)
    return blocks;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream fields(line);
    unsigned address = 0;
    char colon = 0;
    ParameterBlock block;
    bool ok = static_cast<bool>(fields >> address >> colon) && colon == ':' && address >= 1 &&
              address <= 247;
    // After a failed field, ok short-circuits the remaining reads and value stays 0; the block is
    // then dropped by the throw below.
    for (auto &v : block.Values()) {
      unsigned long value = 0;
      ok = ok && static_cast<bool>(fields >> value) && value <= 0xFFFF;
      v = static_cast<uint16_t>(value);
    }
    std::string rest;
    if (!ok || (fields >> rest))
      throw std::runtime_error(path_ + ":" + std::to_string(number) +
                               ": not a parameter line (address: 47 values)");
    // A repeated address overwrites the earlier block: the last line wins.
    blocks[static_cast<uint8_t>(address)] = block;
  }
  return blocks;
}

void ParameterStore::Save(const std::map<uint8_t, ParameterBlock> &blocks) const {
  std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << "# z48sim parameters 401-447 by controller address\n";
    for (const auto &[address, block] : blocks) {
      // Without the cast, a uint8_t would be streamed as a character instead of digits.
      out << unsigned(address) << ":";
      for (uint16_t v : block.Values())
        out << ' ' << v;
      out << '\n';
    }
    out.flush();
    if (!out)
      throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0)
    throw std::runtime_error("cannot replace " + path_);
}

} // namespace sim
