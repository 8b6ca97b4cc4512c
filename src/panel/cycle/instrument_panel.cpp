// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/instrument_panel.h"

namespace panel {

// Changes the needles or the full scales held here first, then passes them to the host to show.
// ChooseItem resolves a name and joins the path of Choose.
void TInstrumentPanel::NeedleTick() {
  NeedleState.Tick(State);
  Host.ShowNeedles(NeedleState);
}

void TInstrumentPanel::Choose(const TFullScaleChoice &choice) {
  ApplyFullScaleChoice(MeterScales, choice);
  Host.ShowMeterScales(MeterScales);
}

bool TInstrumentPanel::ChooseItem(std::string_view item) {
  const auto choice = FindFullScaleItem(item);
  if (!choice)
    return false;
  Choose(*choice);
  return true;
}

} // namespace panel
