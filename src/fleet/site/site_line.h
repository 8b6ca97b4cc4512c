// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One configured line of the daemon: its connection, the line service polling its units, the
// recording of what it polls, and the units as neutral snapshots. Runs on the owner's thread;
// the connection hands its results over through the owner's post function.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "controller/key_codes.h"
#include "fleet/config/daemon_config.h"
#include "fleet/metrics/operations_metrics.h"
#include "fleet/site/unit_feed.h"
#include "line/line_request.h"
#include "line/line_service.h"
#include "modbus/modbus_connection.h"
#include "operations/line/line_operations.h"
#include "recording/line/line_recording.h"
#include "recording/recorder.h"

namespace fleet {

class TSiteLine {
public:
  using TLog = std::function<void(const std::string &)>;
  using TOnRecorder = std::function<void(const recording::TRecorderStatus &)>;

  // Sets everything up; opens nothing yet.
  TSiteLine(const TDaemonConfig &daemon, const TLineConfig &line, modbus::TPostFunction post,
            TUnitFeed::TOnUnit onUnit, TUnitFeed::TOnEvent onEvent, TOnRecorder onRecorder,
            TLog log);
  // Stops polling and writes the last batch.
  ~TSiteLine();
  TSiteLine(const TSiteLine &) = delete;
  TSiteLine &operator=(const TSiteLine &) = delete;

  // Opens the port and starts polling; a port that cannot be opened, or is lost later, is logged
  // and tried again from Tick every 2 s. Never raises.
  void Start();
  // Sends what is due on the line.
  void Pump();
  std::chrono::steady_clock::time_point NextWakeup() const;
  // Retries a closed port, writes the recording's batch when its interval has passed.
  void Tick(std::chrono::steady_clock::time_point now);
  // Stops polling and writes what the recording still holds.
  void Stop();

  // True when `unitId` is on this line.
  bool Has(const std::string &unitId) const;
  // Queues a key press (register 30008) for `unitId` ahead of the polls.
  void SendKey(const std::string &unitId, panel::TKeyCode code);
  // Queues any request ahead of the polls (the gateway). Raises std::invalid_argument as
  // TLineService::Submit does.
  void Submit(const line::TRequest &request, line::TReplyHandler done);
  // True when the line is open and polling.
  bool Running() const { return Service.Running(); }
  line::TLineService &LineService() { return Service; }
  modbus::TModbusConnection &LineConnection() { return Connection; }
  const TLineConfig &Config() const { return Line; }
  std::vector<TUnitSnapshot> Snapshots() const { return Feed.Snapshots(); }

  // What the operations log found (a run, an outage or a test ended; a service due soon), and
  // each unit's next service when it changed; set before Start.
  std::function<void(const std::string &unitId, const operations::TOperationsEvent &)>
      OnOperations;
  // The operations log's figures of each unit (empty without a recording).
  std::vector<TOperationsFigures> OperationsFigures();
  std::function<void(const std::string &unitId, const operations::TMaintenanceStatus &,
                     const operations::TTestStatus &)>
      OnMaintenance;

private:
  void LineLost(const std::string &reason);
  void StartOperations(const TLineConfig &line);
  void ReadParameterBlocks();
  std::string UnitId(std::uint8_t address) const;

  TLineConfig Line;
  TLog Log;
  modbus::TModbusConnection Connection;
  line::TLineService Service;
  TUnitFeed Feed;
  std::unique_ptr<recording::TRecorder> Recorder;
  std::unique_ptr<recording::TLineRecording> Recording;
  std::unique_ptr<operations::TOperationsLog> Operations;
  std::unique_ptr<operations::TLineOperations> OperationsFeed;
  // The parameter blocks are read at start and every 6 h: the test's limits come from them.
  std::chrono::steady_clock::time_point NextParameterRead{};
  std::chrono::seconds BatchInterval;
  std::chrono::steady_clock::time_point LastBatch{};
  std::chrono::steady_clock::time_point RetryOpenAt{};
  std::string LastOpenError;
};

} // namespace fleet
