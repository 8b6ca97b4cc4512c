// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON documents published for a unit: its state (decoded values, units in the key names),
// its health and its events.

#include <string>

#include "fleet/text/text_catalog.h"
#include "fleet/unit/unit_snapshot.h"

namespace fleet {

// {"time":..., "mode":"auto", "<value key>": number, ...; binary values as "ON"/"OFF"}.
// Firmware and serial are carried too, as Home Assistant's device block shows them.
std::string StateDocument(const TUnitSnapshot &unit, std::int64_t unixMs);

// {"state":"answering","requests":..,"valid":..,...,"recording":"running"|"paused"}.
std::string HealthDocument(const TUnitSnapshot &unit, const TDaemonHealth &daemon);

// {"time":..,"kind":..,"text":..,"code":..}: the text in the catalog's language, the rest the
// same in every language.
std::string EventDocument(const TUnitEvent &event, const TTextCatalog &texts = TTextCatalog());

} // namespace fleet
