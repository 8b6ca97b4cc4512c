// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel logic asks of the window: dialogs, message boxes, timers and the controls that
// show state. The window implements it; tests fake it and record the order of the calls.

#include <string>

#include "common/text.h"
#include "controller/live_block.h"
#include "controller/meter_scales.h"
#include "controller/needles.h"
#include "panel/lcd/lcd_composer.h"
#include "panel/lcd/lcd_lines.h"

namespace modbus {
class TModbusConnection;
}

namespace panel {

class TPanelHost {
public:
  virtual ~TPanelHost() = default;

  // Timer1, the one-second poll tick. The window creates it enabled.
  virtual void SetPollTimerEnabled(bool enabled) = 0;
  // The 2-second timer of the attempts to open a lost port again; each tick calls
  // TPollingCycle::ReconnectTick. The window creates it stopped.
  virtual void SetReconnectTimerEnabled(bool enabled) = 0;
  // LED "On line".
  virtual void SetOnlineLed(bool lit) = 0;
  // Puts the rocker switch `botao` in this position. Like the switch itself, the window then
  // calls TPollingCycle::SetOnline when the position really changed.
  virtual void SetSwitch(bool on) = 0;
  // The modal connection settings dialog with this caption; returns true when the operator
  // confirmed with OK. May raise.
  virtual bool EditModbusConnection(modbus::TModbusConnection &connection,
                                    const z48::TText &caption) = 0;
  // A message box with no icon and one OK button; a non-empty `detail` (the system's reason
  // behind the message) goes to the box's detail text. Both are translated by the window.
  virtual void ShowMessage(const z48::TText &text, const z48::TText &detail) = 0;

  // Results of one LCD composition: line texts, lit-dot colour of line 2, alarm LED.
  virtual void ShowComposition(const TLcdComposition &composition) = 0;
  // Texts written to the LCD lines outside a composition (the off-line banner).
  virtual void ShowLcdLines(const TLcdLines &lines) = 0;
  // The eight status and mode LEDs after a decoded status word.
  virtual void ShowStatusLeds(const TStatusLeds &leds) = 0;
  // Check mark of generator button gg1..gg5.
  virtual void SetGeneratorButtonChecked(int n, bool checked) = 0;
  // Needle values after each 50 ms tick.
  virtual void ShowNeedles(const TNeedles &needles) = 0;
  // Scales of the meters after a full-scale choice.
  virtual void ShowMeterScales(const TMeterScales &scales) = 0;
};

} // namespace panel
