// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line service: every enabled unit's live block polled on one connection, one frame on the
// line at a time, requests from outside served at the next free slot ahead of the polls, each
// unit's decoded state, health and events, and every frame to observers.
//
// It runs on the owner's thread (the one the connection hands its results to). The owner opens
// the connection, calls Start, and then calls Pump whenever NextWakeup has passed; replies drive
// the service on their own. With the connection's default queue, RunUntil does all of that.
//
//   line::TLineService service(connection);
//   service.SetUnits({{"Grupo 1", 1, true}, {"Grupo 2", 2, true}});
//   service.SetSchedule({.ChosenAddress = 1});
//   service.AddListener(&recorder);
//   connection.Open();
//   service.Start();
//   service.RunUntil([&] { return stop; });

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/controller_state.h"
#include "line/line_frame.h"
#include "line/line_listener.h"
#include "line/line_request.h"
#include "line/line_unit.h"
#include "line/poll_scheduler.h"
#include "line/unit_health.h"
#include "modbus/modbus_connection.h"

namespace line {

using TFrameObserver = std::function<void(const TFrame &)>;
using TObserverId = std::uint32_t;

class TLineService {
public:
  // Whose rules the line keeps. The service is the only sender on either. A daemon's line
  // (luOwn) ends replies by their length, keeps a 3.5-character gap after each exchange and
  // reacts itself to a lost device. The panel's line (luPanel) keeps the panel's rules:
  // replies ended by the silence (which is the gap), and the panel's own reaction to a lost
  // device, which then calls LineLost.
  enum class TLineUse { luOwn, luPanel };
  // Sends every request on `connection` (not owned, outlives the service; no other client may
  // be bound to it) and observes its frames, its close (and, for a line of its own, its lost
  // device) beside the owner's events, which it leaves alone.
  explicit TLineService(modbus::TModbusConnection &connection, TLineUse use = TLineUse::luOwn);
  // Stops; requests still waiting get their handler called as dropped.
  ~TLineService();
  TLineService(const TLineService &) = delete;
  TLineService &operator=(const TLineService &) = delete;

  // Raises std::invalid_argument for an address outside 1..247 or one given twice. Units that
  // stay keep their state and health.
  void SetUnits(const std::vector<TUnit> &units);
  const std::vector<TUnit> &Units() const { return units_; }
  void SetSchedule(const TPollSchedule &schedule);
  const TPollSchedule &Schedule() const { return scheduler_.Schedule(); }

  // Starts polling (the connection must be active; raises "Connection MUST be active ..." from
  // the link otherwise). Stop ends the polls; a request on the line still finishes, waiting ones
  // are dropped.
  void Start();
  void Stop();
  bool Running() const { return running_; }
  // While held, no poll goes out (requests still do); the schedule resumes where it stood.
  // For work that changes the line's settings on a line of its own.
  void HoldPolls(bool held);
  bool PollsHeld() const { return pollsHeld_; }

  // Queues `request` for the next free slot, ahead of the polls, after requests queued before
  // it. `done` gets the reply. Raises std::invalid_argument with CheckRequest's text.
  // A Background request waits behind the other requests and behind a poll that is due, but
  // never for two polls in a row, so that both the polls' rhythm and the background work go on.
  void Submit(const TRequest &request, TReplyHandler done);
  // Queues the owner's own poll of a unit it paces itself (the panel's selected unit at its
  // one-second tick). It goes after the requests and takes turns with the scheduled polls: when
  // both are due, one scheduled poll goes between two of the owner's, so a silent unit polled by
  // its owner never keeps the others off the line. Raises as Submit.
  void SubmitPoll(const TRequest &request, TReplyHandler done);
  std::size_t PendingRequests() const { return requests_.size() + ownerPolls_.size(); }
  // True while an exchange is on the line.
  bool Busy() const { return inFlight_ != nullptr; }

  // Sends the next frame when the line is free and something is due. Never raises (a link error
  // goes to the connection's exception handler).
  void Pump();
  // When Pump next has something to do (max() when idle or stopped).
  TClock::time_point NextWakeup() const;
  // With the connection's default queue: hands over its messages and pumps until `done` returns
  // true or `timeout` passes; returns `done()`.
  bool RunUntil(const std::function<bool()> &done,
                std::chrono::milliseconds timeout = std::chrono::hours(24 * 365));

  // The line itself is gone (the device was unplugged): every unit is lost, waiting requests and
  // the one on the line are dropped, polling stops until Start. On a line of its own the
  // service calls it itself when the connection reports the device lost.
  void LineLost();
  // After LineLost on a line of its own: the owner closes the connection and opens
  // it again later (then calls Start), as the panel does every 2 s.
  std::function<void(int error, const std::string &reason)> OnLineLost;

  // --- what the service knows, per unit on its list --------------------------------------------
  // Raise std::out_of_range for an address not on the list.
  const panel::TControllerState &State(std::uint8_t address) const;
  const TUnitHealth &Health(std::uint8_t address) const;
  // Every unit's counters start afresh (THealthTracker::ResetCounts).
  void ResetHealth();
  // True once a valid live block of `address` was decoded.
  bool HasState(std::uint8_t address) const;

  // --- users ------------------------------------------------------------------------------------
  // Not owned; must stay alive until removed.
  void AddListener(TLineListener *listener);
  void RemoveListener(TLineListener *listener);
  // Frames are held for observers only while there is one.
  TObserverId AddFrameObserver(TFrameObserver observer);
  void RemoveFrameObserver(TObserverId id);

  // Steady time in µs since the service was created (the frames' TimeUs), now or at `at`.
  std::int64_t NowUs() const;
  std::int64_t TimeUs(TClock::time_point at) const;
  // The gap kept between the end of one exchange and the next frame: 3.5 character times at
  // the connection's line settings (µs, rounded up).
  std::chrono::microseconds InterFrameGap() const;

private:
  class TUnitClient;
  struct TUnitSlot;
  struct TInFlight;

  TUnitSlot *FindSlot(std::uint8_t address);
  const TUnitSlot &SlotOf(std::uint8_t address) const;
  TUnitClient &ClientFor(std::uint8_t address);
  void Send(std::uint8_t address, const TRequest &request, TReplyHandler done, bool poll);
  void Finished(TUnitClient &client, const modbus::TTransactionInfo &info, modbus::Word start,
                modbus::Word count, const modbus::TRegValues &values);
  void LiveBlockRead(TUnitSlot &slot, const modbus::TRegValues &values,
                     TWallClock::time_point when);
  void Emit(const TLineEvent &event);
  void FrameArrived(const modbus::TLinkFrame &frame);
  // The connection closed: whatever waits or is on the line will not come back.
  void LineClosed();
  // Whoever asked for the exchange on the line hears of it as dropped; the line is free.
  void DropInFlight();
  void FlushFrames(const TInFlight &inFlight, const modbus::TTransactionInfo &info);
  void DropRequests();

  modbus::TModbusConnection &connection_;
  std::vector<TUnit> units_;
  std::map<std::uint8_t, std::unique_ptr<TUnitSlot>> slots_;
  std::map<std::uint8_t, std::unique_ptr<TUnitClient>> clients_;
  TPollScheduler scheduler_;
  std::deque<std::pair<TRequest, TReplyHandler>> requests_;
  std::deque<std::pair<TRequest, TReplyHandler>> ownerPolls_;
  bool lastWasOwnerPoll_ = false;
  std::deque<std::pair<TRequest, TReplyHandler>> background_;
  bool pollsHeld_ = false;
  bool lastWasPoll_ = false; // a background request may go before the next due poll
  std::unique_ptr<TInFlight> inFlight_;
  std::optional<TClock::time_point> lineFreeAt_;
  bool running_ = false;
  std::vector<TLineListener *> listeners_;
  std::vector<std::pair<TObserverId, TFrameObserver>> frameObservers_;
  TObserverId nextObserverId_ = 1;
  struct THeldFrame {
    bool Sent = false;
    std::int64_t TimeUs = 0;
    modbus::TFrameData Bytes;
    std::uint32_t Attempt = 0;
  };
  std::vector<THeldFrame> heldFrames_; // this exchange's frames, only while someone observes
  bool bytesCameBack_ = false;
  TClock::time_point epoch_;
  const bool ownsLine_;
  modbus::TModbusConnection::TObserverId frameObserver_ = 0;
  modbus::TModbusConnection::TObserverId lostObserver_ = 0;
  modbus::TModbusConnection::TObserverId closedObserver_ = 0;
};

} // namespace line
