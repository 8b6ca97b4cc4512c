// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The daemon: its lines, the MQTT publisher, the metrics exposer and the gateway, all driven
// from one owner thread (the task queue); SIGTERM stops, SIGHUP reloads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fleet/central/central_watch.h"
#include "fleet/config/daemon_config.h"
#include "fleet/gateway/gateway_server.h"
#include "fleet/metrics/metrics_exposer.h"
#include "fleet/mqtt/mqtt_publisher.h"
#include "fleet/runtime/task_queue.h"
#include "fleet/site/site_line.h"
#include "line/bus_scan.h"

namespace z48d {

class TFleetDaemon {
public:
  using TLog = std::function<void(const std::string &)>;

  TFleetDaemon(std::string configPath, fleet::TDaemonConfig config, TLog log);
  ~TFleetDaemon();

  // Runs until Stop (or SIGTERM through the signal watch); returns the exit code.
  int Run();
  // Thread-safe: ask for a stop or a reload.
  void RequestStop();
  void RequestReload();

private:
  void Build();
  void TearDown();
  void Reload();
  void Tick();
  void OnUnit(const fleet::TUnitSnapshot &unit);
  void OnEvent(const fleet::TUnitEvent &event);
  void OnRecorder(const std::string &port, const recording::TRecorderStatus &status);
  void SendKey(const std::string &unitId, panel::TKeyCode code);
  // A scan asked for over MQTT: started on the line between its polls ("" ) or refused (why).
  std::string StartScan(const std::string &lineId);
  void OnGatewayRequest(const fleet::TMbapRequest &request,
                        const fleet::TGatewayServer::TRespond &respond);
  // A post function for the current set of components: what it posts runs only while that set
  // lives (a reload builds a new set). Safe to call from any thread.
  std::function<void(std::function<void()>)> GuardedPost();

  std::string ConfigPath;
  fleet::TDaemonConfig Config;
  TLog Log;
  fleet::TTaskQueue Queue;
  std::shared_ptr<int> Generation; // reset on teardown: posted closures of the old set do nothing
  std::vector<std::unique_ptr<fleet::TSiteLine>> Lines;
  std::unique_ptr<fleet::TMqttPublisher> Mqtt;
  // One scan at a time, on one of the lines; before the lines in the teardown.
  std::unique_ptr<line::TBusScan> Scan;
  std::string ScanLineId;
  std::unique_ptr<fleet::TMetricsExposer> Metrics;
  std::chrono::steady_clock::time_point NextOperationsFigures{};
  std::unique_ptr<fleet::TGatewayServer> Gateway;
  std::unique_ptr<fleet::TCentralWatch> Central;
  std::map<std::string, std::string> PausedRecordings; // port -> reason
  fleet::TDaemonHealth Health;
  bool Failed = false;
};

// Reads a password file: its first line, without the line end.
std::string ReadPasswordFile(const std::string &path);

} // namespace z48d
