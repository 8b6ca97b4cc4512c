// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote panel's logic as the main window holds it: the polling cycle, the generator
// selection, the keypad and the meters, wired to one another. The window shows what the host
// interface is told and forwards its controls' events to the members' handlers.

#include "panel/cycle/generator_selection.h"
#include "panel/cycle/instrument_panel.h"
#include "panel/cycle/keypad.h"
#include "panel/cycle/panel_host.h"
#include "panel/cycle/polling_cycle.h"
#include "panel/settings/generator_list.h"

namespace panel {

class TPanel {
public:
  // `host` and `regional` must outlive the panel; `post` as for TPollingCycle.
  TPanel(TPanelHost &host, const TRegionalSettings &regional, modbus::TPostFunction post = {})
      : Cycle(host, regional, std::move(post)),
        Generators(host, Cycle, GeneratorList),
        Keypad(Cycle.Run(), Cycle, [this] { Cycle.Redraw(); }),
        Instruments(Cycle.State(), host) {}
  TPanel(const TPanel &) = delete;
  TPanel &operator=(const TPanel &) = delete;

  // The generator list dialog edits these rows in place for the whole run.
  TGeneratorList GeneratorList;
  TPollingCycle Cycle;
  TGeneratorSelection Generators;
  TKeypad Keypad;
  TInstrumentPanel Instruments;
};

} // namespace panel
