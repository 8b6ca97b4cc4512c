// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line as the panel's window shows it: the panel's line service polls the selected
// generator at the panel's tick and, while "Monitorar todos os geradores" is on, every other
// enabled generator at the line window's interval. The watch takes the service's tagged frames
// and outcomes as they come (the service is the only sender, so every frame is one of its
// exchanges) and keeps them for the line window and the lamps.
//
// Runs on the connection's owner thread; Qt-free.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/controller_state.h"
#include "controller/live_registers.h"
#include "line/line_service.h"
#include "linewatch/frame_log.h"
#include "linewatch/unit_lamp.h"
#include "modbus/modbus_connection.h"

namespace linewatch {

struct TWatchedUnit {
  std::string Name;
  std::uint8_t Address = 1;
};

class TLineWatch : private line::TLineListener {
public:
  // `service` (the panel's) and `connection` (its line, for the framing of the frames shown)
  // outlive the watch.
  TLineWatch(line::TLineService &service, modbus::TModbusConnection &connection);
  ~TLineWatch() override;
  TLineWatch(const TLineWatch &) = delete;
  TLineWatch &operator=(const TLineWatch &) = delete;

  // The enabled generators and the one the panel polls: the service's list is the selected
  // unit (asked by the panel's tick, never by the schedule) and, with `monitorAll`, the others.
  // Raises std::invalid_argument for an address given twice.
  void SetUnits(const std::vector<TWatchedUnit> &units, std::uint8_t selected, bool monitorAll);
  const std::vector<TWatchedUnit> &Units() const { return units_; }
  std::uint8_t Selected() const { return selected_; }
  bool MonitoringAll() const { return monitorAll_; }
  void SetOthersInterval(std::chrono::milliseconds interval);
  std::chrono::milliseconds OthersInterval() const { return service_.Schedule().OthersInterval; }

  // The panel went off-line without closing the line now: it stopped reopening a lost line
  // (the switch turned off, the port menu). A line closed on purpose is off-line already.
  void LineOffline();
  // Off-line: the line was closed (the switch, the port menu's trial, a failed reopen) and is
  // not being reopened, so no unit's last state holds any more: every lamp is dark and every
  // row says so. A lost line being reopened is not off-line: its units are lost.
  bool Offline() const { return offline_; }

  // For any unit on the list (a default health for one never seen).
  const line::TUnitHealth &Health(std::uint8_t address) const;
  TLampState Lamp(std::uint8_t address) const;
  // Every unit's counters start afresh.
  void ResetHealth();

  TFrameLog &Frames() { return frames_; }
  line::TLineService &Service() { return service_; }
  const modbus::TModbusConnection &Connection() const { return connection_; }
  // Called after every exchange that changed a health or added frames.
  std::function<void()> OnChange;
  // Called when the service's next wake-up may have moved (the owner re-arms its timer).
  std::function<void()> OnWakeupChanged;

private:
  void Health(std::uint8_t address, const line::TUnitHealth &health) override;
  void Event(const line::TLineEvent &event) override;
  void ApplyUnits();
  bool IsServiceUnit(std::uint8_t address) const;
  void Changed();
  std::int64_t WallMs(std::int64_t serviceUs) const;

  line::TLineService &service_;
  modbus::TModbusConnection &connection_;
  line::TObserverId observer_ = 0;
  modbus::TModbusConnection::TObserverId openedObserver_ = 0;
  modbus::TModbusConnection::TObserverId closedObserver_ = 0;
  modbus::TModbusConnection::TObserverId lostObserver_ = 0;
  std::chrono::system_clock::time_point wallEpoch_;
  std::vector<TWatchedUnit> units_;
  std::uint8_t selected_ = 0;
  bool monitorAll_ = false;
  bool offline_ = false;
  bool lost_ = false; // the line was lost and has not opened since
  TFrameLog frames_;
};

} // namespace linewatch
