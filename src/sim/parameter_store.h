// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/parameter_block.h"

#include <cstdint>
#include <map>
#include <string>

namespace sim {

// The parameter blocks of a line's controllers in a text file, so that a write survives a
// restart. One line per controller: "<address>:" followed by the 47 values of 401 to 447.
class ParameterStore {
public:
  explicit ParameterStore(std::string path) : path_(std::move(path)) {}

  // The saved blocks by address; none when the file does not exist yet. Throws
  // std::runtime_error naming the line when the file is not ours or is damaged, rather than
  // overwriting it later.
  std::map<uint8_t, ParameterBlock> Load() const;
  // Writes all blocks through a temporary file and a rename, so a crash never leaves half a
  // file. Throws std::runtime_error on failure.
  void Save(const std::map<uint8_t, ParameterBlock> &blocks) const;

private:
  std::string path_;
};

} // namespace sim
