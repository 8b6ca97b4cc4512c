// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mistake in the configuration file; the message names the file, the line and the key.

#include <stdexcept>
#include <string>

namespace fleet {

class TConfigError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace fleet
