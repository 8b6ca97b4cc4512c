// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening parameter-set files.
#pragma once

#include <string>

#include "paramset/param_set.h"

namespace paramset {

// A parameter-set file is a few kilobytes; anything far larger is not one, and is refused
// before it is read into memory.
inline constexpr std::size_t kParamSetFileMaxBytes = 1 << 20;

// Writes the set to `path` so that the file is never seen half written: a new file beside it,
// flushed to the disk, then renamed over it. Throws TParamSetError with the system's reason
// (field empty) when it cannot; `path` is then left as it was.
void SaveParamSetFile(const std::string &path, const TParamSet &set, char decimalSeparator);

// Returns the set in the file at `path`, checked as ParamSetFromJson() does. Throws
// TParamSetError when the file cannot be read, is too large or fails a check.
TParamSet OpenParamSetFile(const std::string &path);

} // namespace paramset
