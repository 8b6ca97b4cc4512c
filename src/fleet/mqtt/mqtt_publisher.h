// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the daemon publishes to its broker, decided on the owner's thread: each unit's retained
// state (on change, at most once a second, at least every 60 s), availability and health, its
// events (QoS 1), Home Assistant discovery on every connect and when Home Assistant comes back,
// and the keypad commands it receives, checked before they reach a controller.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "fleet/config/daemon_config.h"
#include "fleet/mqtt/line_command.h"
#include "fleet/mqtt/mqtt_link.h"
#include "fleet/mqtt/remote_command.h"
#include "fleet/mqtt/state_throttle.h"
#include "fleet/mqtt/topics.h"
#include "fleet/text/text_catalog.h"
#include "fleet/unit/unit_snapshot.h"
#include "operations/operations_log.h"

namespace fleet {

class TMqttPublisher {
public:
  using TPost = TMqttLink::TPost;
  using TLog = std::function<void(const std::string &)>;
  // Receives an accepted key for a unit (the owner queues it on the unit's line).
  using TSendKey = std::function<void(const std::string &unitId, panel::TKeyCode code)>;
  using Clock = std::chrono::steady_clock;

  // `password`: the content of the password file. Raises std::runtime_error as TMqttLink does.
  TMqttPublisher(const TDaemonConfig &config, const std::string &password, TPost post, TLog log,
                 TSendKey sendKey);
  ~TMqttPublisher();

  void Start();
  // Every call below is made on the owner's thread (the one the post function runs on).
  void Update(const TUnitSnapshot &unit);
  void Publish(const TUnitEvent &event);
  // The retained z48/<site>/<unit>/maintenance document (sent again on every connect).
  void PublishMaintenance(const std::string &unitId, const operations::TMaintenanceStatus &m,
                          const operations::TTestStatus &test);
  void UpdateDaemon(const TDaemonHealth &daemon);
  // A bus scan asked for on a line's command topic and accepted: the owner starts it and
  // returns "", or returns why it cannot (an unknown line, a scan already running).
  std::function<std::string(const std::string &lineId)> OnScanRequest;
  // z48/<site>/line/<line>/scan (QoS 1, not retained): the scan's result or refusal.
  void PublishScan(const std::string &lineId, const std::string &document);
  // Publishes what the throttle held back and the periodic documents; call a few times a second.
  void Tick(Clock::time_point now);
  // Publishes "offline" for every unit and the daemon, waits (bounded) for the broker, and
  // disconnects.
  void Stop();
  // A line's state (retained on z48/<site>/line/<line>/state): lent out until `untilUnixMs`,
  // or polled.
  void PublishLine(const std::string &lineId, bool released, std::int64_t untilUnixMs);

  // Receives an accepted line command; returns why it cannot be carried out ("" when done).
  std::function<std::string(const std::string &lineId, bool release, int minutes)> OnLineRelease;

private:
  struct TUnitEntry {
    TUnitSnapshot Snapshot;
    TStateThrottle Throttle;
    bool Pending = false;        // a state held back by the throttle
    bool AnnouncedState = false; // discovery sent with firmware and serial
    std::string Availability;    // last published
    Clock::time_point LastHealth{};
  };
  void OnConnected();
  void OnMessage(const std::string &topic, const std::string &payload, bool retained);
  void OnLineCommand(const std::string &lineId, const std::string &payload, bool retained);
  // {"release":...} on a line's command topic: lending the line out or taking it back.
  void HandleRelease(const std::string &lineId, const std::string &payload, bool retained);
  void SendDiscovery(TUnitEntry &entry);
  void PublishState(TUnitEntry &entry, Clock::time_point now, bool force);
  void PublishAvailability(TUnitEntry &entry, bool force);
  void PublishHealth(TUnitEntry &entry);

  TDaemonConfig Config;
  TTextCatalog Texts; // the configuration's language
  TTopics Topics;
  TLog Log;
  TSendKey SendKey;
  TDaemonHealth Daemon;
  std::map<std::string, TUnitEntry> Units;
  std::map<std::string, std::string> Maintenance; // the latest document of each unit
  // Events while the broker is away (libmosquitto drops what it cannot send), sent on return;
  // the oldest go first when an outage outlasts the room.
  std::deque<TUnitEvent> HeldEvents;
  std::map<std::string, std::uint64_t> EventSeq; // unit -> last number given
  // The publisher's start (Unix ms): with Seq, what tells one event from another across
  // restarts, since the numbers start again at 1.
  std::int64_t RunId = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  std::unique_ptr<TMqttLink> Link;
  std::map<std::string, std::string> LineStates; // line id -> its state document
};

} // namespace fleet
