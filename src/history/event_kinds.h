// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the history window names the recorded events, and the kinds its filter offers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"
#include "history/trend_channels.h"
#include "recording/records.h"

namespace history {

enum class TEventGroup : std::uint8_t {
  egAlarms,        // "Alarmes"
  egMains,         // "Rede"
  egGenerator,     // "Gerador" (on and off load)
  egEngine,        // "Motor"
  egMode,          // "Modo de operação"
  egCommunication, // "Comunicação"
  egOther,
};

struct TEventGroupInfo {
  TEventGroup Group;
  const char *Caption; // Portuguese source, translated in kHistoryTextContext
};

// The groups in the filter's order (egOther is not offered: it holds kinds of a newer program).
std::span<const TEventGroupInfo> EventGroups();

TEventGroup GroupOf(std::string_view kind);

// The event as the list shows it: "Falha da rede", "Modo: Manual → Automático", ...
z48::TText EventCaption(const recording::TEventRecord &event);

} // namespace history
