// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace z48plus {

// Registers the program's resources (the help pages); they live in a static library, so the
// program and the tests call this once before using them.
void InitResources();

} // namespace z48plus
