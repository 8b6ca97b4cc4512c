// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a unit's lamp looks, on the generator buttons and in the line window: green while it
// answers, amber while it fails (blinking once lost), red with an alarm, dark before the first
// exchange.

#include "line/unit_health.h"
#include "linewatch/unit_lamp.h"
#include "widgets/led.h"

namespace z48plus {

inline const QColor kAnsweringLampColour = widgets::TLed::kDefaultLitColour;
inline const QColor kFailingLampColour{0xff, 0xb0, 0x00};
inline const QColor kAlarmLampColour{0xff, 0x20, 0x20};

void ShowLamp(widgets::TLed &led, linewatch::TLampState state, line::TUnitStatus status);

} // namespace z48plus
