// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/z48plus_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitZ48PlusQrc() {
  Q_INIT_RESOURCE(z48plus);
}

namespace z48plus {

void InitResources() {
  InitZ48PlusQrc();
}

} // namespace z48plus
