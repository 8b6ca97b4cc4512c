// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace teklo {

// Registers the icon and the help pages built into the window library; a static library's
// resources are otherwise dropped by the linker. Safe to call more than once.
void InitResources();

} // namespace teklo
