// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/event_kinds.h"

#include <array>

namespace history {

namespace {

// Gives a recorded event its filter group and its caption, both found by the event's kind string.
// GroupOf and EventCaption share one lookup, Find, over a constant table; a kind that is not there
// falls into egOther and is shown under its own name. Mode changes and alarms get captions built
// with the event's codes, the other known kinds the fixed caption of their row.
struct TKind {
  std::string_view Kind;
  TEventGroup Group;
  const char *Caption;
};

// The count is part of the type: an extra row does not compile until it is raised. Raised too far,
// it would leave rows with an empty Kind and a null Caption, which Find would return for an empty
// kind.
constexpr std::array<TKind, 11> kKinds{{
    {"alarm_raised", TEventGroup::egAlarms, Z48_NOOP("history", "Alarme")},
    {"alarm_cleared", TEventGroup::egAlarms, Z48_NOOP("history", "Alarme normalizado")},
    {"mains_failed", TEventGroup::egMains, Z48_NOOP("history", "Falha da rede")},
    {"mains_returned", TEventGroup::egMains, Z48_NOOP("history", "Retorno da rede")},
    {"generator_on_load", TEventGroup::egGenerator, Z48_NOOP("history", "Gerador em carga")},
    {"generator_off_load", TEventGroup::egGenerator, Z48_NOOP("history", "Gerador fora de carga")},
    {"engine_started", TEventGroup::egEngine, Z48_NOOP("history", "Motor em funcionamento")},
    {"engine_stopped", TEventGroup::egEngine, Z48_NOOP("history", "Motor parado")},
    {"mode_changed", TEventGroup::egMode, Z48_NOOP("history", "Modo")},
    {"unit_lost", TEventGroup::egCommunication, Z48_NOOP("history", "Sem resposta do controlador")},
    {"unit_back", TEventGroup::egCommunication, Z48_NOOP("history", "Controlador respondendo")},
}};

constexpr std::array<TEventGroupInfo, 6> kGroups{{
    {TEventGroup::egAlarms, Z48_NOOP("history", "Alarmes")},
    {TEventGroup::egMains, Z48_NOOP("history", "Rede")},
    {TEventGroup::egGenerator, Z48_NOOP("history", "Gerador")},
    {TEventGroup::egEngine, Z48_NOOP("history", "Motor")},
    {TEventGroup::egMode, Z48_NOOP("history", "Modo de operação")},
    {TEventGroup::egCommunication, Z48_NOOP("history", "Comunicação")},
}};

// Any code outside 1 to 4, zero included, reads "?", so a mode change with an unknown side still
// gets a full caption.
z48::TText ModeName(std::int64_t mode) {
  switch (mode) {
  case 1:
    return Z48_TEXT("history", "Desligado");
  case 2:
    return Z48_TEXT("history", "Manual");
  case 3:
    return Z48_TEXT("history", "Automático");
  case 4:
    return Z48_TEXT("history", "Teste");
  default:
    return z48::TText("", "?");
  }
}

// The pointer is into the constant table, so it stays valid for the whole run; null means an
// unknown kind, which callers must check before using it.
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

z48::TText EventCaption(const recording::TEventRecord &event) {
  const TKind *k = Find(event.Kind);
  if (!k) // a kind of a newer program: its name, as it is
    return z48::TText("", "%1").Arg(event.Kind);
  // Whole captions where a value goes in, so that a language can place it.
  if (event.Kind == "mode_changed")
    return Z48_TEXT("history", "Modo: %1 → %2")
        .Arg(ModeName(event.Previous))
        .Arg(ModeName(event.Code));
  // The code becomes part of the caption: alarm 12 reads "Alarme 12".
  if (event.Kind == "alarm_raised")
    return Z48_TEXT("history", "Alarme %1").Arg(std::to_string(event.Code));
  if (event.Kind == "alarm_cleared")
    return Z48_TEXT("history", "Alarme normalizado %1").Arg(std::to_string(event.Code));
  // Only kinds whose caption carries no value get this far, and `k` is not null here.
  return z48::TText(kHistoryTextContext, k->Caption);
}

} // namespace history
