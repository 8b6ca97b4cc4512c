// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line watched beside the panel: the line service polls every enabled generator except the
// selected one, which stays the panel's own (its client, its one-second poll, its replies), and
// the health and frames of both are gathered in one place for the line window and the lamps.
//
// The connection hands a reply to the first client with its address, and the panel's client
// was bound first, so the selected unit is never on the service's list: its replies reach only
// the panel. Frames of the panel's exchanges are told apart from the service's by the address of
// the request that went out last (the link runs one exchange at a time and hands its frames over
// in order) and judged on their bytes, read in the line's framing (RTU, ASCII or Modbus TCP).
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
  // `connection` and `panelState` (the panel's decoded state, for the selected unit's alarm)
  // outlive the watch. Observes the connection's frames beside the owner's events.
  TLineWatch(modbus::TModbusConnection &connection, const panel::TControllerState &panelState);
  ~TLineWatch() override;
  TLineWatch(const TLineWatch &) = delete;
  TLineWatch &operator=(const TLineWatch &) = delete;

  // The enabled generators and the one the panel polls. With `monitorAll` clear the service
  // polls nothing; the selected unit's health and frames are still gathered from the panel's
  // own traffic. Raises std::invalid_argument for an address given twice.
  void SetUnits(const std::vector<TWatchedUnit> &units, std::uint8_t selected, bool monitorAll);
  const std::vector<TWatchedUnit> &Units() const { return units_; }
  std::uint8_t Selected() const { return selected_; }
  bool MonitoringAll() const { return monitorAll_; }
  void SetOthersInterval(std::chrono::milliseconds interval);
  std::chrono::milliseconds OthersInterval() const { return service_.Schedule().OthersInterval; }

  // The connection is active / is closing: the service's polls start / stop. The link raises
  // OnAfterOpen before it counts as active, so the owner calls LineOpened after that returned.
  void LineOpened();
  void LineClosing();
  // The panel went off-line without closing the line now: it stopped reopening a lost line
  // (the switch turned off, the port menu). A line closed on purpose is off-line already.
  void LineOffline();
  // Off-line: the line was closed (the switch, the port menu's trial, a failed reopen) and is
  // not being reopened, so no unit's last state holds any more: every lamp is dark and every
  // row says so. A lost line being reopened is not off-line: its units are lost.
  bool Offline() const { return offline_; }

  // The panel's client delivered a finished transaction (every one it gets).
  void PanelReply(const modbus::TTransactionInfo &info);

  // For any unit on the list (a default health for one never seen).
  const line::TUnitHealth &Health(std::uint8_t address) const;
  TLampState Lamp(std::uint8_t address) const;
  // Every unit's counters start afresh.
  void ResetHealth();

  TFrameLog &Frames() { return frames_; }
  line::TLineService &Service() { return service_; }
  // Called after every exchange that changed a health or added frames.
  std::function<void()> OnChange;
  // Called when the service's next wake-up may have moved (the owner re-arms its timer).
  std::function<void()> OnWakeupChanged;

private:
  void Health(std::uint8_t address, const line::TUnitHealth &health) override;
  // The line's device is gone (the watch observes the connection for it): every unit lost
  // until it answers on the reopened line, which asks them all at once.
  void LineLost();
  void FrameSent(const modbus::TFrameData &data, std::chrono::steady_clock::time_point at);
  void FrameReceived(const modbus::TFrameData &data, std::chrono::steady_clock::time_point at);
  void FlushPanelFrames(const modbus::TTransactionInfo *info);
  void ApplyUnits();
  bool IsServiceUnit(std::uint8_t address) const;
  void Changed();
  std::int64_t WallMs(std::int64_t serviceUs) const;

  modbus::TModbusConnection &connection_;
  const panel::TControllerState &panelState_;
  line::TLineService service_;
  modbus::TModbusConnection::TObserverId connectionObserver_ = 0;
  modbus::TModbusConnection::TObserverId lostObserver_ = 0;
  line::TObserverId observer_ = 0;
  std::chrono::system_clock::time_point wallEpoch_;
  std::vector<TWatchedUnit> units_;
  std::uint8_t selected_ = 0;
  bool monitorAll_ = false;
  bool offline_ = false;
  bool lost_ = false; // the line was lost and has not opened since
  TFrameLog frames_;

  // The panel's exchange whose frames are on their way (the last request that went out was
  // not the service's).
  bool panelExchange_ = false;
  struct THeld {
    std::chrono::steady_clock::time_point At; // as the link's thread sent or received it
    bool Sent;
    modbus::TFrameData Bytes;
  };
  std::vector<THeld> panelFrames_; // the first is the request that opened the exchange
  // The panel's own exchanges, by the address it asked (the selected unit, now or before).
  std::map<std::uint8_t, line::THealthTracker> panelHealth_;
};

} // namespace linewatch
