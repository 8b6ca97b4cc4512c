// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/event_kinds.h"

#include <array>

namespace history {

namespace {

// Maps the kind text stored with an event to a filter group and a Portuguese caption. GroupOf and
// EventCaption both look the kind up through Find in one constant table, and a kind that is not
// there still gets a group and a caption.
struct TKind {
  std::string_view Kind;
  TEventGroup Group;
  const char *Caption;
};

// Matching is exact and case-sensitive. The size is spelled out, so a new kind needs it raised
// too.
constexpr std::array<TKind, 11> kKinds{{
    {"alarm_raised", TEventGroup::egAlarms, "Alarme"},
    {"alarm_cleared", TEventGroup::egAlarms, "Alarme normalizado"},
    {"mains_failed", TEventGroup::egMains, "Falha da rede"},
    {"mains_returned", TEventGroup::egMains, "Retorno da rede"},
    {"generator_on_load", TEventGroup::egGenerator, "Gerador em carga"},
    {"generator_off_load", TEventGroup::egGenerator, "Gerador fora de carga"},
    {"engine_started", TEventGroup::egEngine, "Motor em funcionamento"},
    {"engine_stopped", TEventGroup::egEngine, "Motor parado"},
    {"mode_changed", TEventGroup::egMode, "Modo"},
    {"unit_lost", TEventGroup::egCommunication, "Sem resposta do controlador"},
    {"unit_back", TEventGroup::egCommunication, "Controlador respondendo"},
}};

constexpr std::array<TEventGroupInfo, 6> kGroups{{
    {TEventGroup::egAlarms, "Alarmes"},
    {TEventGroup::egMains, "Rede"},
    {TEventGroup::egGenerator, "Gerador"},
    {TEventGroup::egEngine, "Motor"},
    {TEventGroup::egMode, "Modo de operação"},
    {TEventGroup::egCommunication, "Comunicação"},
}};

const char *ModeName(std::int64_t mode) {
  switch (mode) {
  case 1:
    return "Desligado";
  case 2:
    return "Manual";
  case 3:
    return "Automático";
  case 4:
    return "Teste";
  default:
    return "?";
  }
}

// The result points into the constant table and stays valid for the whole run; an unknown kind
// gives null, which callers must check.
const TKind *Find(std::string_view kind) {
  for (const TKind &k : kKinds)
    if (k.Kind == kind)
      return &k;
  return nullptr;
}

} // namespace

std::span<const TEventGroupInfo> EventGroups() {
  return kGroups;
}

TEventGroup GroupOf(std::string_view kind) {
  const TKind *k = Find(kind);
  return k ? k->Group : TEventGroup::egOther;
}

std::string EventCaption(const recording::TEventRecord &event) {
  const TKind *k = Find(event.Kind);
  // An unknown kind is shown as its stored text, so the event still appears.
  if (!k)
    return event.Kind;
  std::string caption = k->Caption;
  // Previous 2 and Code 3 give "Modo: Manual → Automático"; an alarm_raised with Code 12 gives
  // "Alarme 12".
  if (event.Kind == "mode_changed")
    caption += std::string(": ") + ModeName(event.Previous) + " → " + ModeName(event.Code);
  else if (event.Kind == "alarm_raised" || event.Kind == "alarm_cleared")
    caption += " " + std::to_string(event.Code);
  return caption;
}

} // namespace history
