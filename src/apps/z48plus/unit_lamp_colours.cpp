// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/unit_lamp_colours.h"

namespace z48plus {

// Sets the whole look on each call, so one lamp can be passed again after any change; only a dark
// lamp keeps its previous lit colour.
void ShowLamp(widgets::TLed &led, linewatch::TLampState state, line::TUnitStatus status) {
  led.setDarkColour(QColor(0x50, 0x50, 0x50));
  switch (state) {
  case linewatch::TLampState::lsDark:
    led.setOn(false);
    break;
  case linewatch::TLampState::lsAnswering:
    led.setLitColour(kAnsweringLampColour);
    led.setOn(true);
    break;
  case linewatch::TLampState::lsFailing:
    led.setLitColour(kFailingLampColour);
    led.setOn(true);
    break;
  case linewatch::TLampState::lsAlarm:
    led.setLitColour(kAlarmLampColour);
    led.setOn(true);
    break;
  }
  // Depends on status alone; 0.0 stops the blinking once a lost unit recovers.
  led.setFlashRate(status == line::TUnitStatus::usLost ? 1.0 : 0.0);
}

} // namespace z48plus
