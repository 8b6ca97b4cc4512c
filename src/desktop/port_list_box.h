// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "common/port_description.h"

class QComboBox;

namespace desktop {

// Fills the editable `box` with `ports`: each line shows the adapter and the kernel name
// ("FTDI FT232R USB UART (A50285BI) - ttyUSB0"), and choosing one puts the name to store in the
// edit field (the by-id name when there is one). The box's own edit text is left as it is; the
// popup is widened to show whole lines.
void FillPortList(QComboBox *box, const std::vector<serialports::TPortDescription> &ports);

} // namespace desktop
