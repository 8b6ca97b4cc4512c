// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/site/unit_feed.h"

#include "fleet/text/text_catalog.h"

namespace fleet {

namespace {
// The cast drops any fraction of a millisecond, so times are whole milliseconds counted from the
// clock's epoch.
std::int64_t UnixMs(line::TWallClock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
} // namespace

TUnitHealth ToUnitHealth(const line::TUnitHealth &h) {
  TUnitHealth out;
  out.Requests = h.Requests;
  out.Valid = h.Valid;
  out.NoReply = h.NoReply;
  out.Invalid = h.Invalid;
  out.Exceptions = h.Exceptions;
  out.ConsecutiveFailures = h.ConsecutiveFailures;
  // LastValid is empty until a first valid reply, so it is tested before it is read; 0 stands for
  // never in the snapshot.
  out.LastValidUnixMs = h.LastValid ? UnixMs(*h.LastValid) : 0;
  // Dividing by 1000.0 keeps the fraction: a count of 12500 becomes 12.5.
  out.MedianResponseMs = h.MedianResponse.count() / 1000.0;
  out.P95ResponseMs = h.P95Response.count() / 1000.0;
  // lsMaintenance has no case here, because the line service knows no such status; SetMaintenance
  // alone sets it.
  switch (h.Status) {
  case line::TUnitStatus::usAnswering:
    out.State = TLinkState::lsAnswering;
    break;
  case line::TUnitStatus::usFailing:
    out.State = TLinkState::lsFailing;
    break;
  case line::TUnitStatus::usLost:
    out.State = TLinkState::lsLost;
    break;
  case line::TUnitStatus::usUnknown:
    out.State = TLinkState::lsUnknown;
    break;
  }
  return out;
}

TUnitEvent ToUnitEvent(const line::TLineEvent &event, const std::string &unitId) {
  TUnitEvent out;
  out.UnitId = unitId;
  out.UnixMs = UnixMs(event.Time);
  out.Kind = line::EventKindName(event.Kind);
  // An alarm's LCD text: the controller's own, shown as it is in every language.
  if (!event.Text.empty())
    out.Text = Verbatim(event.Text);
  out.Code = event.Code;
  return out;
}

TUnitFeed::TUnitFeed(line::TLineService &service, const TLineConfig &line, TOnUnit onUnit,
                     TOnEvent onEvent)
    : Service(service), OnUnit(std::move(onUnit)), OnEvent(std::move(onEvent)) {
  for (const auto &u : line.Units) {
    // The address, narrowed to eight bits, is the key Find looks up later. Entries are created
    // only here, so the set of units is fixed after construction.
    auto &s = Units[static_cast<std::uint8_t>(u.Address)];
    s.Id = u.Id;
    s.Name = u.Name;
    s.Address = u.Address;
  }
  // Registered last, so that a call from the service finds the units and callbacks already in
  // place.
  Service.AddListener(this);
}

// Service is held by reference and must still exist here: an owner has to declare it before the
// feed, as TSiteLine does.
TUnitFeed::~TUnitFeed() { Service.RemoveListener(this); }

TUnitSnapshot *TUnitFeed::Find(std::uint8_t address) {
  auto it = Units.find(address);
  return it == Units.end() ? nullptr : &it->second;
}

std::vector<TUnitSnapshot> TUnitFeed::Snapshots() const {
  std::vector<TUnitSnapshot> out;
  for (const auto &[a, s] : Units)
    out.push_back(s);
  return out;
}

void TUnitFeed::LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                          line::TWallClock::time_point) {
  // A block from an address that is not configured on this line is ignored.
  auto *s = Find(address);
  if (!s)
    return;
  s->State = state;
  s->HasState = true;
  // Health is fetched from the service here, so OnUnit gets the new state and its health together
  // in one call.
  s->Health = ToUnitHealth(Service.Health(address));
  if (OnUnit)
    OnUnit(*s);
}

void TUnitFeed::SetMaintenance(bool on) {
  Maintenance = on;
  for (auto &[a, s] : Units) {
    // Only the link state changes; the counters and the last decoded block stay in the snapshot.
    s.Health.State = on ? TLinkState::lsMaintenance : TLinkState::lsUnknown;
    if (OnUnit)
      OnUnit(s);
  }
}

void TUnitFeed::Event(const line::TLineEvent &event) {
  // A lent line is no lost line: what its service says of its units then is no news.
  if (Maintenance)
    return;
  auto *s = Find(event.Address);
  if (s && OnEvent)
    OnEvent(ToUnitEvent(event, s->Id));
}

void TUnitFeed::Health(std::uint8_t address, const line::TUnitHealth &health) {
  auto *s = Find(address);
  // While the line is lent out, a health report must not overwrite the lsMaintenance that
  // SetMaintenance put in.
  if (!s || Maintenance)
    return;
  s->Health = ToUnitHealth(health);
  if (OnUnit)
    OnUnit(*s);
}

} // namespace fleet
