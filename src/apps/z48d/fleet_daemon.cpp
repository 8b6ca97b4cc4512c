// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48d/fleet_daemon.h"

#include "line/scan_report.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "fleet/config/config_loader.h"
#include "fleet/mqtt/line_command.h"
#include "fleet/mqtt/operations_documents.h"

namespace z48d {

namespace {
// Runs the daemon: builds the lines and the configured publishers, gateway and control socket,
// then drives them from one loop. Callbacks from the parts are posted to Queue through GuardedPost
// and run inside Run, which also pumps the lines and ticks every kTick. Unit, event and recorder
// callbacks fan out to Metrics and Mqtt, either of which is null when disabled. A reload is a
// TearDown followed by a Build with the new configuration, and Generation keeps tasks queued by
// the old parts from running afterwards.
constexpr std::chrono::milliseconds kTick{250};
} // namespace

// Returns the first line only, without its line end, including the '\r' of a CRLF file. A file
// that cannot be opened gives "".
std::string ReadPasswordFile(const std::string &path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

TFleetDaemon::TFleetDaemon(std::string configPath, fleet::TDaemonConfig config, TLog log)
    : ConfigPath(std::move(configPath)), Config(std::move(config)), Log(std::move(log)) {}

TFleetDaemon::~TFleetDaemon() { TearDown(); }

// Wraps the queue so that a task runs only while the generation that posted it is alive.
// Generation must exist before this is called: a weak_ptr taken from an empty one never locks, and
// every task would be dropped.
std::function<void(std::function<void()>)> TFleetDaemon::GuardedPost() {
  return [queue = &Queue, alive = std::weak_ptr<int>(Generation)](std::function<void()> task) {
    queue->Post([alive, task = std::move(task)] {
      // Tested when the task comes up, not when it is posted, since TearDown may happen in
      // between.
      if (alive.lock())
        task();
    });
  };
}

// Expects a daemon that is new or torn down. An exception goes to the caller and leaves the parts
// made so far in place, so TearDown has to cope with a half-built set.
void TFleetDaemon::Build() {
  // First, because each GuardedPost below ties its tasks to this object.
  Generation = std::make_shared<int>(0);
  PausedRecordings.clear();
  Health = {};
  Health.SiteName = Config.SiteName;
  // One entry per line, starting as not paused; OnRecorder updates these entries and adds none.
  if (Config.Recording.Enabled)
    for (const auto &line : Config.Lines)
      Health.Recordings.emplace_back(line.Id, false);
  if (Config.Metrics.Enabled) {
    Metrics = std::make_unique<fleet::TMetricsExposer>(Config.Metrics.Listen);
    Log("metrics: serving /metrics on " + Config.Metrics.Listen);
  }
  if (Config.Mqtt.Enabled) {
    const std::string password =
        Config.Mqtt.PasswordFile.empty() ? "" : ReadPasswordFile(Config.Mqtt.PasswordFile);
    Mqtt = std::make_unique<fleet::TMqttPublisher>(
        Config, password, GuardedPost(), Log,
        [this](const std::string &unit, panel::TKeyCode code) { SendKey(unit, code); });
    // The returned string is the refusal reason, with "" for accepted, as in LineCommand and
    // StartScan.
    Mqtt->OnLineRelease = [this](const std::string &line, bool release, int minutes) {
      return LineCommand(line, release, minutes);
    };
    Mqtt->OnScanRequest = [this](const std::string &lineId) { return StartScan(lineId); };
  }
  for (const auto &line : Config.Lines) {
    // Copied for the recorder callback, which outlives this loop's reference into Config.Lines.
    const std::string port = line.Port;
    Lines.push_back(std::make_unique<fleet::TSiteLine>(
        Config, line, GuardedPost(), [this](const fleet::TUnitSnapshot &u) { OnUnit(u); },
        [this](const fleet::TUnitEvent &e) { OnEvent(e); },
        [this, port](const recording::TRecorderStatus &s) { OnRecorder(port, s); }, Log));
    // Runs, outages and tests the operations log closes go out as the unit's events.
    Lines.back()->OnOperations = [this](const std::string &unit,
                                        const operations::TOperationsEvent &e) {
      OnEvent(fleet::OperationsEvent(unit, e));
    };
    Lines.back()->OnMaintenance = [this](const std::string &unit,
                                         const operations::TMaintenanceStatus &m,
                                         const operations::TTestStatus &t) {
      if (Mqtt)
        Mqtt->PublishMaintenance(unit, m, t);
    };
  }
  if (Config.Gateway.Enabled) {
    Gateway = std::make_unique<fleet::TGatewayServer>(
        Config.Gateway, GuardedPost(),
        [this](const fleet::TMbapRequest &r, const fleet::TGatewayServer::TRespond &respond) {
          OnGatewayRequest(r, respond);
        },
        Log);
    Log("gateway: Modbus TCP on " + Config.Gateway.Listen +
        (Config.Gateway.Writes ? " (writes allowed)" : " (read-only)"));
  }
  // Each line starts as not released, so ShowLineStates later reports only real changes.
  for (const auto &line : Config.Lines) {
    Health.ReleasedLines[line.Id] = false;
    if (Mqtt)
      Mqtt->PublishLine(line.Id, false, 0);
  }
  // End times of loans made on the previous set of lines mean nothing for the new ones.
  LentUntilUnixMs.clear();
  // Fills the exposer before the lines start, so it does not have to wait for a first OnUnit to
  // know the units.
  if (Metrics) {
    for (const auto &line : Lines)
      for (const auto &u : line->Snapshots())
        Metrics->Update(u);
    Metrics->UpdateDaemon(Health);
  }
  // Needs both permissions but not Mqtt.Enabled, so the socket also serves a site with no broker
  // configured.
  if (Config.Mqtt.AllowCommands && Config.Mqtt.AllowMaintenance) {
    Control = std::make_unique<TControlServer>(
        ControlSocketPath(), GuardedPost(),
        [this](const std::string &request) { return ControlRequest(request); }, Log);
    Log("control: z48d --release on " + ControlSocketPath());
  }
  if (Config.Central.Enabled) {
    Central = std::make_unique<fleet::TCentralWatch>(Config, Log);
    Log("central store: filling its holes from the recording (" + Config.Central.Url + ")");
  }
  // Started after all callbacks are set, and before the lines, so that the first unit changes find
  // the publisher started.
  if (Mqtt)
    Mqtt->Start();
  for (auto &line : Lines)
    line->Start();
}

// Undoes Build in an order that matters. It also runs on a half-built daemon and again from the
// destructor after Run: empty pointers and an empty Lines make it do nothing then.
void TFleetDaemon::TearDown() {
  // Joins the control thread first, so no new request is posted while the rest goes. That thread
  // may be waiting for this one, in which case the join lasts until its time-out.
  Control.reset();
  // Lines first: the last batch is written and no unit changes after the publishers said
  // "offline".
  for (auto &line : Lines)
    line->Stop();
  if (Mqtt)
    Mqtt->Stop();
  Central.reset();
  // From here, tasks this generation left in the queue are dropped when they come up, so none
  // reaches the objects deleted below.
  Generation.reset();
  Gateway.reset();
  Scan.reset(); // it restores nothing on a shared line, but it holds the line's service
  Lines.clear();
  Mqtt.reset();
  Metrics.reset();
}

// Makes RunFor return false, which ends the loop in Run; the tearing down happens there.
void TFleetDaemon::RequestStop() { Queue.Quit(); }

// Posted straight to the queue and not through GuardedPost: a second reload waiting behind a first
// would otherwise be dropped when the first ends the generation.
void TFleetDaemon::RequestReload() {
  Queue.Post([this] { Reload(); });
}

// Runs on the loop's thread as a queued task. The file is loaded into a separate object first, so
// a bad one leaves the running parts untouched.
void TFleetDaemon::Reload() {
  fleet::TDaemonConfig next;
  try {
    next = fleet::LoadConfig(ConfigPath);
  } catch (const std::exception &e) {
    Log(std::string("reload: ") + e.what() + "; keeping the running configuration");
    return;
  }
  Log("reload: " + ConfigPath + " read, restarting the lines and publishers");
  // The old parts must be gone before Build: they hold the ports and listening addresses, and the
  // old control server's destructor unlinks the socket path, which would remove a new server's
  // socket.
  TearDown();
  Config = std::move(next);
  try {
    Build();
  } catch (const std::exception &e) {
    Log(std::string("reload: ") + e.what());
    // The previous set is already torn down, so there is nothing to fall back on; Run leaves its
    // loop and returns 1.
    Failed = true;
    Queue.Quit();
  }
}

void TFleetDaemon::OnUnit(const fleet::TUnitSnapshot &unit) {
  if (Metrics)
    Metrics->Update(unit);
  if (Mqtt)
    Mqtt->Update(unit);
}

void TFleetDaemon::OnEvent(const fleet::TUnitEvent &event) {
  // The log stays as it always read, whatever the language the event is published in.
  const std::string text = event.Text.Portuguese();
  Log("event: " + event.UnitId + " " + event.Kind + (text.empty() ? "" : " " + text));
  if (Mqtt)
    Mqtt->Publish(event);
}

// Keeps the paused ports with their reasons and passes the overall state on. PausedRecordings
// still holds the previous state while the log lines are chosen, so repeated "paused" statuses are
// logged once.
void TFleetDaemon::OnRecorder(const std::string &port, const recording::TRecorderStatus &status) {
  const bool paused = status.State == recording::TRecorderState::rsPaused;
  if (paused && !PausedRecordings.count(port))
    Log("recording of " + port + " paused: " + status.Reason + " (polling goes on)");
  else if (!paused && PausedRecordings.count(port))
    Log("recording of " + port + " resumed");
  if (paused)
    PausedRecordings[port] = status.Reason;
  else
    PausedRecordings.erase(port);
  Health.RecordingPaused = !PausedRecordings.empty();
  // With several ports paused, only the first entry's reason is shown; the per-line flags below
  // still mark each of them.
  Health.RecordingReason = Health.RecordingPaused ? PausedRecordings.begin()->second : "";
  // By the line's id, as its topics name it; the recorder tells by port.
  for (auto &[line, linePaused] : Health.Recordings)
    for (const auto &configured : Config.Lines)
      if (configured.Id == line)
        linePaused = PausedRecordings.count(configured.Port) > 0;
  if (Metrics)
    Metrics->UpdateDaemon(Health);
  if (Mqtt)
    Mqtt->UpdateDaemon(Health);
}

// Returns "" once the scan is started, or the reason it was not. The result comes later, through
// the callback, to the log and the broker. One scan runs at a time in the whole daemon, whatever
// the line.
std::string TFleetDaemon::StartScan(const std::string &lineId) {
  if (Scan && Scan->Running())
    return "a scan is already running (line " + ScanLineId + ")";
  fleet::TSiteLine *site = nullptr;
  for (auto &l : Lines)
    if (l->Config().Id == lineId)
      site = l.get();
  if (!site)
    return "no line \"" + lineId + "\"";
  if (!site->LineConnection().Active() || !site->Running())
    return "line " + lineId + " is not open";
  // The finished scan is destroyed before its successor is made, because it still refers to the
  // service of the line it ran on.
  Scan.reset();
  // The daemon's line: its settings are the configuration's, its units go on being polled.
  Scan = std::make_unique<line::TBusScan>(site->LineService(), site->LineConnection(),
                                          line::TScanLine::slShared);
  ScanLineId = lineId;
  line::TScanOptions options;
  options.ProbeSettings = false;
  // A probe waits no longer than the line's own receive time-out.
  options.TimeoutCeiling = std::chrono::milliseconds(site->LineConnection().ReceiveTimeout());
  Scan->Start(options, [this, lineId](const line::TScanResult &r) {
    Log("scan of line " + lineId + ": " + std::to_string(r.Units.size()) + " unit(s), " +
        std::to_string(r.Probes) + " probes");
    if (Mqtt)
      Mqtt->PublishScan(lineId, "{\"line\":\"" + lineId +
                                    "\",\"accepted\":true,\"result\":" + line::ScanJson(r) + "}");
  });
  return "";
}

// A key for a unit that no line has is ignored.
void TFleetDaemon::SendKey(const std::string &unitId, panel::TKeyCode code) {
  for (auto &line : Lines)
    if (line->Has(unitId))
      line->SendKey(unitId, code);
}

// Shared by the broker's callback and the control socket. Returns "" when accepted, otherwise the
// reason for the refusal.
std::string TFleetDaemon::LineCommand(const std::string &lineId, bool release, int minutes) {
  fleet::TSiteLine *target = nullptr;
  for (auto &line : Lines)
    if (line->Config().Id == lineId)
      target = line.get();
  if (!target)
    return "no line \"" + lineId + "\"";
  if (!release) {
    if (!target->Released())
      return "the line is not released";
    target->TakeBack();
    // Ticks the line at once, so a port that is already free shows as taken back in this call;
    // otherwise a later Tick reports it.
    target->Tick(std::chrono::steady_clock::now());
    ShowLineStates();
    return "";
  }
  const std::string why = target->Release(std::chrono::minutes(minutes));
  if (!why.empty())
    return why;
  // Wall-clock time, since it is published outside the process: 10 minutes add 600000 ms. It has
  // to be set before ShowLineStates, which sends it.
  LentUntilUnixMs[lineId] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count() +
                            std::int64_t{minutes} * 60000;
  ShowLineStates();
  return "";
}

// Takes one JSON object, such as {"line":"L1","release":true,"minutes":30}, and returns the answer
// line. Invalid JSON parses to a discarded value, which is not an object and so is refused like a
// wrong field. Each key is tested with contains before use, because operator[] on a const object
// requires the key to exist.
std::string TFleetDaemon::ControlRequest(const std::string &request) {
  const auto doc = nlohmann::json::parse(request, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc.contains("line") || !doc["line"].is_string() ||
      !doc.contains("release") || !doc["release"].is_boolean())
    return "refused: malformed request";
  const std::string line = doc["line"].get<std::string>();
  const bool release = doc["release"].get<bool>();
  int minutes = 0;
  if (release) {
    // A missing "minutes" becomes null and fails the integer test; it is needed only for a
    // release.
    const auto &m = doc.contains("minutes") ? doc["minutes"] : nlohmann::json();
    if (!m.is_number_integer() || m.get<std::int64_t>() < fleet::kReleaseMinMinutes ||
        m.get<std::int64_t>() > fleet::kReleaseMaxMinutes)
      return "refused: --minutes must be a whole number from 1 to 120";
    // Narrowed only after the 64-bit range check; 4294967326 would otherwise turn into 30.
    minutes = static_cast<int>(m.get<std::int64_t>());
  }
  const std::string why = LineCommand(line, release, minutes);
  Log("control: " + std::string(release ? "release " : "take back ") + line + ": " +
      (why.empty() ? "accepted" : "refused, " + why));
  if (!why.empty())
    return "refused: " + why;
  return release ? "ok: line " + line + " released for " + std::to_string(minutes) + " min"
                 : "ok: line " + line + " asked back (taken once the port is free)";
}

// Compares each line with the state last shown, kept in Health.ReleasedLines, and reports the
// differences. Called after commands and on every Tick, so changes that no command made directly
// are seen too.
void TFleetDaemon::ShowLineStates() {
  bool changed = false;
  for (const auto &line : Lines) {
    const std::string &id = line->Config().Id;
    const bool released = line->Released();
    if (Health.ReleasedLines[id] == released)
      continue;
    Health.ReleasedLines[id] = released;
    changed = true;
    Log("line " + id + (released ? ": released" : ": polling"));
    if (Mqtt)
      Mqtt->PublishLine(id, released, released ? LentUntilUnixMs[id] : 0);
  }
  if (changed && Metrics)
    Metrics->UpdateDaemon(Health);
}

// Answers a Modbus TCP request either at once, with an exception or a ready reply, or later from
// the line's reply. Both ways echo the request's transaction id and unit, by which the client
// matches the answer.
void TFleetDaemon::OnGatewayRequest(const fleet::TMbapRequest &request,
                                    const fleet::TGatewayServer::TRespond &respond) {
  const std::uint8_t fn = request.Pdu.empty() ? 0 : request.Pdu[0];
  // Captures by reference, so it is for use within this call only; the reply handler below takes
  // copies because it can run after the request is gone.
  const auto answer = [&](const fleet::TBytes &pdu) {
    respond(fleet::MbapFrame(request.TransactionId, request.Unit, pdu));
  };
  auto decision = fleet::Translate(request, Config.Gateway.Writes);
  // Without a request for the line, the decision already carries the finished answer.
  if (!decision.Request) {
    answer(decision.Answer);
    return;
  }
  // The unit id is the RS-485 address: the line that has a unit there (the only line when
  // there is one), else no path.
  fleet::TSiteLine *target = nullptr;
  for (auto &line : Lines)
    for (const auto &u : line->Config().Units)
      if (!target && u.Address == request.Unit)
        target = line.get();
  // With a single line, an address missing from the configuration is still sent to it.
  if (!target && Lines.size() == 1)
    target = Lines.front().get();
  if (!target) {
    answer(fleet::ExceptionPdu(fn, fleet::kExPathUnavailable));
    return;
  }
  if (!target->Running()) {
    answer(fleet::ExceptionPdu(fn, fleet::kExTargetFailed));
    return;
  }
  try {
    target->Submit(*decision.Request,
                   [request, respond, fn](const line::TReply &reply) {
                     respond(fleet::MbapFrame(request.TransactionId, request.Unit,
                                              fleet::ReplyPdu(fn, reply)));
                   });
  } catch (const std::invalid_argument &) {
    answer(fleet::ExceptionPdu(fn, fleet::kExIllegalValue));
  }
}

// Runs on the loop's thread about every kTick. Lines go first, so that ShowLineStates sees a
// release that ended in this very tick.
void TFleetDaemon::Tick() {
  const auto now = std::chrono::steady_clock::now();
  for (auto &line : Lines)
    line->Tick(now);
  ShowLineStates();
  // The operations figures move slowly: read from the files every 10 s, not at each scrape.
  if (Metrics && now >= NextOperationsFigures) {
    NextOperationsFigures = now + std::chrono::seconds(10);
    std::vector<fleet::TOperationsFigures> figures;
    for (auto &line : Lines)
      for (auto &f : line->OperationsFigures())
        figures.push_back(std::move(f));
    Metrics->UpdateOperations(std::move(figures));
  }
  if (Mqtt)
    Mqtt->Tick(now);
}

// Returns 0 after a requested stop, and 1 when Build failed at the start or during a reload.
int TFleetDaemon::Run() {
  try {
    Build();
  } catch (const std::exception &e) {
    Log(e.what());
    TearDown();
    return 1;
  }
  std::size_t units = 0;
  for (const auto &l : Config.Lines)
    units += l.Units.size();
  Log("running: site " + Config.Site + ", " + std::to_string(Config.Lines.size()) + " line(s), " +
      std::to_string(units) + " unit(s)");
  // Already due, so the first pass does not wait and ticks right away.
  auto nextTick = std::chrono::steady_clock::now();
  for (;;) {
    // The wait ends at the earliest of the next tick, a line's own wake-up and, during a scan, 2
    // ms from now.
    auto wake = nextTick;
    for (const auto &line : Lines)
      wake = std::min(wake, line->NextWakeup());
    // A scan's next probe is submitted from the reply handler, inside RunFor, after the wake-up
    // was worked out: look again soon, so that the probes follow one another as the line frees.
    if (Scan && Scan->Running())
      wake = std::min(wake, std::chrono::steady_clock::now() + std::chrono::milliseconds(2));
    // Rounded up, so a wake-up 0.4 ms away waits 1 ms instead of spinning on 0. One already past
    // would be negative and becomes 0.
    const auto wait = std::clamp(
        std::chrono::ceil<std::chrono::milliseconds>(wake - std::chrono::steady_clock::now()),
        std::chrono::milliseconds(0), kTick);
    if (!Queue.RunFor(wait))
      break;
    // Lines are pumped on every pass, not only on ticks, because their wake-ups can fall between
    // two ticks.
    for (auto &line : Lines)
      line->Pump();
    if (std::chrono::steady_clock::now() >= nextTick) {
      // Counted from now and not from the missed time: after a 2 s reload there is one tick, not
      // eight in a row.
      nextTick = std::chrono::steady_clock::now() + kTick;
      Tick();
    }
  }
  Log("stopping");
  TearDown();
  // After TearDown, which has ended the control thread: a task dropped while that thread still
  // waited on its promise would make the future throw there.
  Queue.Discard();
  Log("stopped");
  return Failed ? 1 : 0;
}

} // namespace z48d
