// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote keypad: eight keys written to the controller's key register, two page keys that
// page through the LCD replica locally. Everything is gated by Online.

#include <cstdint>
#include <functional>

#include "controller/key_codes.h"
#include "panel/cycle/polling_cycle.h"
#include "panel/cycle/run_state.h"

namespace panel {

class TKeypad {
public:
  // `redraw` composes the LCD at once (the page keys do not wait for the next tick).
  TKeypad(TRunState &run, TPollingCycle &cycle, std::function<void()> redraw)
      : Run(run), Cycle(cycle), Redraw(std::move(redraw)) {}

  // While on-line submits one write of `code` to register 30008 of the selected generator (it
  // goes out at the line's next free slot); the reply is never examined. Off-line it does
  // nothing. Raises what the cycle's Submit raises.
  void SendKey(std::uint8_t code);
  void SendKey(TKeyCode code) { SendKey(static_cast<std::uint8_t>(code)); }

  void PressStop() { SendKey(TKeyCode::kcParada); }
  void PressStart() { SendKey(TKeyCode::kcPartida); }
  void PressGenerator() { SendKey(TKeyCode::kcGrupo); }
  void PressMains() { SendKey(TKeyCode::kcRede); }
  void PressConfig() { SendKey(TKeyCode::kcConfig); }
  void PressReset() { SendKey(TKeyCode::kcRearme); }
  void PressDown() { SendKey(TKeyCode::kcDesce); }
  void PressUp() { SendKey(TKeyCode::kcSobe); }

  // "<<": one page back, 1 wraps to 23. ">>": one page on, 23 wraps to 1. Both blank the LCD
  // and redraw at once; off-line they do nothing.
  void PreviousPage();
  void NextPage();

private:
  void Turn(int delta);

  TRunState &Run;
  TPollingCycle &Cycle;
  std::function<void()> Redraw;
};

} // namespace panel
