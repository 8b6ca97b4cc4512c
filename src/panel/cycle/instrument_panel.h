// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight meters: needles following the controller state every 50 ms, and the full scales
// chosen from the menu or restored from the stored settings.

#include <string_view>

#include "controller/controller_state.h"
#include "controller/meter_scales.h"
#include "controller/needles.h"
#include "panel/cycle/panel_host.h"

namespace panel {

class TInstrumentPanel {
public:
  // `state` and `host` must outlive the panel.
  TInstrumentPanel(TControllerState &state, TPanelHost &host) : State(state), Host(host) {}

  // Timer3, every 50 ms, on-line or not: moves the needles and shows them.
  void NeedleTick();

  // A full-scale menu item (or the settings loader applying a stored scale): applies it and
  // shows the new scales.
  void Choose(const TFullScaleChoice &choice);
  // The item named `item` ("N400A1"...); returns false and changes nothing for an unknown name.
  bool ChooseItem(std::string_view item);

  const TNeedles &Needles() const { return NeedleState; }
  const TMeterScales &Scales() const { return MeterScales; }

private:
  TControllerState &State;
  TPanelHost &Host;
  TNeedles NeedleState;
  TMeterScales MeterScales;
};

} // namespace panel
