// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/line_watch.h"

#include <algorithm>
#include <optional>

namespace linewatch {

namespace {

// Joins the line service and the connection to the views that show the line: it hands over the
// units to watch, logs the frames, and tracks whether the line is open, closed on purpose or lost.
// News arrives through observers and listener calls and goes out as OnChange, with OnWakeupChanged
// where the service's next wake-up may have moved. The off-line and lost flags are not set
// together, and their handling depends on the closed observers running before the lost ones.
const line::TUnitHealth &NoHealth() {
  static const line::TUnitHealth none;
  return none;
}

} // namespace

TLineWatch::TLineWatch(line::TLineService &service, modbus::TModbusConnection &connection)
    : service_(service), connection_(connection) {
  // The observers run once Active has changed, after the owner's events (the panel's own
  // reaction, which closes a lost line before the lost observers hear of it).
  openedObserver_ = connection_.AddOpenedObserver([this] {
    const bool wasOffline = offline_;
    offline_ = false;
    lost_ = false;
    if (wasOffline)
      Changed();
  });
  closedObserver_ = connection_.AddClosedObserver([this] {
    // A close that follows a loss does not count as going off-line, so the lost state stays until
    // the line opens again or LineOffline is called.
    if (!lost_ && !offline_) {
      offline_ = true;
      Changed();
    }
  });
  lostObserver_ = connection_.AddDeviceLostObserver([this](int, const std::string &) {
    // Closed already by the panel: lost, not off-line.
    lost_ = true;
    // Takes back the off-line mark that the closed observer set a moment earlier, when the panel
    // closed the lost line.
    offline_ = false;
    Changed();
  });
  // The wall time at which the service's clock read zero, taken once: if that clock reads 5 s at
  // 12:00:05 the epoch is 12:00:00, and a frame stamped 7.25 s is logged at 12:00:07.250. A later
  // change of the system clock does not disturb the spacing of the frames.
  wallEpoch_ = std::chrono::system_clock::now() - std::chrono::microseconds(service_.NowUs());
  observer_ = service_.AddFrameObserver([this](const line::TFrame &frame) {
    frames_.Add(MakeEntry(WallMs(frame.TimeUs), frame.Direction == line::TFrameDirection::fdSent,
                          frame.Address, frame.Function, frame.Bytes, frame.Verdict,
                          connection_.WireFraming()));
  });
  service_.AddListener(this);
}

TLineWatch::~TLineWatch() {
  // The observers captured this object's address, so each must be removed before it goes. The
  // service and the connection therefore have to outlive it.
  connection_.RemoveOpenedObserver(openedObserver_);
  connection_.RemoveClosedObserver(closedObserver_);
  connection_.RemoveDeviceLostObserver(lostObserver_);
  service_.RemoveListener(this);
  service_.RemoveFrameObserver(observer_);
}

std::int64_t TLineWatch::WallMs(std::int64_t serviceUs) const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             (wallEpoch_ + std::chrono::microseconds(serviceUs)).time_since_epoch())
      .count();
}

void TLineWatch::SetUnits(const std::vector<TWatchedUnit> &units, std::uint8_t selected,
                          bool monitorAll) {
  // Each pair is compared once, before anything is stored, so a list that is refused leaves the
  // former units in force.
  for (std::size_t i = 0; i < units.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (units[i].Address == units[j].Address)
        throw std::invalid_argument("Unit address " + std::to_string(units[i].Address) +
                                    " is given twice");
  units_ = units;
  selected_ = selected;
  monitorAll_ = monitorAll;
  ApplyUnits();
}

void TLineWatch::ApplyUnits() {
  // The selected unit is the service's chosen one, asked by the panel's tick only: on the list
  // (so that its outcome is the service's) but not on the schedule.
  std::vector<line::TUnit> list;
  bool selectedListed = false;
  for (const TWatchedUnit &unit : units_) {
    const bool selected = unit.Address == selected_;
    selectedListed = selectedListed || selected;
    // With units 1, 2 and 3 and 2 selected, monitoring all lists the three and schedules 1 and 3;
    // otherwise only 2 is listed.
    if (selected || monitorAll_)
      list.push_back({unit.Name, unit.Address, !selected});
  }
  // A selected address missing from the units is still listed, first and without a name. Address 0
  // means that none is selected.
  if (!selectedListed && selected_ != 0)
    list.insert(list.begin(), {std::string(), selected_, false});
  service_.SetUnits(list);
  // Changes a copy of the schedule in force, so the interval set by SetOthersInterval survives a
  // new list of units.
  line::TPollSchedule schedule = service_.Schedule();
  schedule.ChosenAddress = selected_;
  service_.SetSchedule(schedule);
  if (OnWakeupChanged)
    OnWakeupChanged();
  Changed();
}

void TLineWatch::SetOthersInterval(std::chrono::milliseconds interval) {
  line::TPollSchedule schedule = service_.Schedule();
  schedule.OthersInterval = interval;
  service_.SetSchedule(schedule);
  if (OnWakeupChanged)
    OnWakeupChanged();
}

void TLineWatch::LineOffline() {
  // Cleared even when the call returns early, so that a close still to come is taken as off-line
  // and not as part of an old loss.
  lost_ = false;
  if (offline_ || connection_.Active())
    return;
  offline_ = true;
  Changed();
}

bool TLineWatch::IsServiceUnit(std::uint8_t address) const {
  const auto &units = service_.Units();
  return std::any_of(units.begin(), units.end(),
                     [&](const line::TUnit &unit) { return unit.Address == address; });
}

const line::TUnitHealth &TLineWatch::Health(std::uint8_t address) const {
  // The service is asked only about units on its list; any other address gets the shared empty
  // health, whose status is unknown.
  return IsServiceUnit(address) ? service_.Health(address) : NoHealth();
}

TLampState TLineWatch::Lamp(std::uint8_t address) const {
  std::uint8_t alarm = 0;
  // Only the low byte of the register is used as the alarm code. It stays 0 until the service has
  // a state for the unit.
  if (IsServiceUnit(address) && service_.HasState(address))
    alarm = static_cast<std::uint8_t>(service_.State(address).Regs[panel::kRegAlarmCode] & 0xff);
  if (offline_)
    return TLampState::lsDark;
  return LampOf(Health(address), alarm);
}

void TLineWatch::ResetHealth() {
  service_.ResetHealth();
  Changed();
}

void TLineWatch::Health(std::uint8_t, const line::TUnitHealth &) {
  if (OnWakeupChanged)
    OnWakeupChanged();
  Changed();
}

void TLineWatch::Event(const line::TLineEvent &event) {
  // A lost line loses every unit at once, without an exchange to report it.
  if (event.Kind == line::TEventKind::ekUnitLost) {
    if (OnWakeupChanged)
      OnWakeupChanged();
    Changed();
  }
}

void TLineWatch::Changed() {
  if (OnChange)
    OnChange();
}

} // namespace linewatch
