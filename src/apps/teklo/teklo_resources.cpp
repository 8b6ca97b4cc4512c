// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/teklo_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitTekloQrc() {
  Q_INIT_RESOURCE(teklo);
}

namespace teklo {

void InitResources() {
  InitTekloQrc();
}

} // namespace teklo
