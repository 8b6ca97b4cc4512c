// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The connection's hand-over to the main thread as the Qt event loop does it.

#include "modbus/main_thread_dispatch.h"

namespace z48plus {

// Returns a post function that queues each closure onto the application's event loop; closures
// run on the main thread in the order they were posted, whichever thread posted them.
modbus::TPostFunction QtPostFunction();

} // namespace z48plus
