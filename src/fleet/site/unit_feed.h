// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns what the line service says about its units (by address) into the fleet's neutral
// snapshots and events (by unit id), for the publishers.

#include <functional>
#include <map>

#include "fleet/config/daemon_config.h"
#include "fleet/unit/unit_snapshot.h"
#include "line/line_listener.h"
#include "line/line_service.h"

namespace fleet {

// The health as the publishers show it.
TUnitHealth ToUnitHealth(const line::TUnitHealth &health);
// The event with the unit's id.
TUnitEvent ToUnitEvent(const line::TLineEvent &event, const std::string &unitId);

class TUnitFeed : public line::TLineListener {
public:
  using TOnUnit = std::function<void(const TUnitSnapshot &)>;
  using TOnEvent = std::function<void(const TUnitEvent &)>;

  // Listens to `service` (removed again in the destructor) for the units of `line`.
  TUnitFeed(line::TLineService &service, const TLineConfig &line, TOnUnit onUnit,
            TOnEvent onEvent);
  ~TUnitFeed() override;
  TUnitFeed(const TUnitFeed &) = delete;
  TUnitFeed &operator=(const TUnitFeed &) = delete;

  // The current snapshot of every unit of the line.
  std::vector<TUnitSnapshot> Snapshots() const;
  // The line is lent out (on) or back (off): every unit shows `maintenance`, or `unknown` until
  // its first poll.
  void SetMaintenance(bool on);

  void LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                 line::TWallClock::time_point when) override;
  void Event(const line::TLineEvent &event) override;
  void Health(std::uint8_t address, const line::TUnitHealth &health) override;

private:
  TUnitSnapshot *Find(std::uint8_t address);

  line::TLineService &Service;
  std::map<std::uint8_t, TUnitSnapshot> Units;
  TOnUnit OnUnit;
  TOnEvent OnEvent;
  bool Maintenance = false;
};

} // namespace fleet
