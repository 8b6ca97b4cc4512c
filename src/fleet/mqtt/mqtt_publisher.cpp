// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/mqtt_publisher.h"

#include "fleet/mqtt/ha_discovery.h"
#include "fleet/mqtt/operations_documents.h"
#include "fleet/mqtt/unit_documents.h"
#include "fleet/text/text_catalog.h"

#include <nlohmann/json.hpp>

namespace fleet {

namespace {
// Mirrors the state of the configured units and lines to MQTT and turns incoming commands into key
// presses, line releases and scans. Unit snapshots, maintenance documents and line states are
// stored first and sent only while connected; OnConnected then sends what is stored and drains the
// held events. Tick has to be called regularly, for states the throttle held back and for periodic
// health. No lock guards this data, so the post function must run its work on the same thread that
// calls the other methods.
constexpr std::chrono::seconds kHealthPeriod{10};
// The longest a shutdown waits for the broker to acknowledge the last messages.
constexpr std::chrono::milliseconds kStopWait{2000};
// Bounds memory during a long outage: the 1001st held event pushes out the oldest.
constexpr std::size_t kMaxHeldEvents = 1000;

// Wall-clock time, for the stamps in documents and for judging the age of commands; intervals are
// measured with Clock instead.
std::int64_t UnixMsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
} // namespace

// Sets up the link without connecting; no callback can arrive before Start, so Units may be filled
// after the link is made.
TMqttPublisher::TMqttPublisher(const TDaemonConfig &config, const std::string &password,
                               TPost post, TLog log, TSendKey sendKey)
    : Config(config), Texts(config.Language), Topics(config.Site), Log(std::move(log)),
      SendKey(std::move(sendKey)) {
  TMqttLink::THandlers handlers;
  handlers.OnConnected = [this] { OnConnected(); };
  handlers.OnMessage = [this](const std::string &t, const std::string &p, bool r) {
    OnMessage(t, p, r);
  };
  // The link calls this directly from its network thread and not through post, so the log function
  // must bear calls from both threads.
  handlers.Log = Log;
  Link = std::make_unique<TMqttLink>(Config.Mqtt, password, Topics.Daemon(), std::move(post),
                                     std::move(handlers));
  for (const auto &line : Config.Lines)
    for (const auto &u : line.Units) {
      // The set of units is fixed here: Update and commands ignore an id that is not in it. Id and
      // name are filled in now so that discovery can announce a unit that has not answered yet.
      auto &e = Units[u.Id];
      e.Snapshot.Id = u.Id;
      e.Snapshot.Name = u.Name;
      e.Snapshot.Address = u.Address;
    }
}

// A second Stop does no harm, because the link remembers that it was stopped and returns at once.
TMqttPublisher::~TMqttPublisher() { Stop(); }

void TMqttPublisher::Start() { Link->Start(); }

// Runs after every connect, not just the first. The link opens clean sessions, so the broker has
// forgotten the subscriptions, and "online" has to replace the "offline" left by the will or by
// the last shutdown.
void TMqttPublisher::OnConnected() {
  Link->Publish(Topics.Daemon(), "online", 1, true);
  Link->Subscribe(Topics.AllCommands(), 1);
  Link->Subscribe(Topics.AllLineCommands(), 1);
  for (const auto &[line, state] : LineStates)
    Link->Publish(Topics.Line(line, "state"), state, 1, true);
  if (Config.Mqtt.Discovery)
    Link->Subscribe(Config.Mqtt.DiscoveryPrefix + "/status", 1);
  const auto now = Clock::now();
  for (auto &[id, e] : Units) {
    if (Config.Mqtt.Discovery)
      SendDiscovery(e);
    PublishAvailability(e, true);
    e.Throttle.Reset();
    if (e.Snapshot.HasState)
      PublishState(e, now, true);
    PublishHealth(e);
  }
  for (const auto &[id, doc] : Maintenance)
    Link->Publish(Topics.Unit(id, "maintenance"), doc, 1, true);
  std::deque<TUnitEvent> held;
  // Publish puts an event back into HeldEvents when it cannot send it, so the loop must walk a
  // separate copy; walking the member itself would change it underfoot.
  held.swap(HeldEvents);
  for (const auto &event : held)
    Publish(event); // held again if the connection went in the meantime

}

// AnnouncedState notes whether the config sent had firmware and serial number in it. While it is
// false, the first snapshot with a state makes Update announce the unit again.
void TMqttPublisher::SendDiscovery(TUnitEntry &e) {
  for (const auto &m : DiscoveryMessages(Topics, Config.Mqtt.DiscoveryPrefix, e.Snapshot, Texts))
    Link->Publish(m.Topic, m.Payload, 1, true);
  e.AnnouncedState = e.Snapshot.HasState;
}

// The throttle gets the document with its time fixed at 0, so that it compares values alone; with
// the real time in it, every document would look new. A declined one is marked Pending and Tick
// offers it again, built from whatever snapshot is then the latest.
void TMqttPublisher::PublishState(TUnitEntry &e, Clock::time_point now, bool force) {
  const std::string values = StateDocument(e.Snapshot, 0);
  if (force)
    e.Throttle.Reset();
  if (!e.Throttle.Offer(values, now)) {
    e.Pending = true;
    return;
  }
  e.Pending = false;
  Link->Publish(Topics.Unit(e.Snapshot.Id, "state"), StateDocument(e.Snapshot, UnixMsNow()), 0,
                true);
}

// Sends only a change, unless forced. A new connection forces it, as the broker may hold something
// other than what was last sent.
void TMqttPublisher::PublishAvailability(TUnitEntry &e, bool force) {
  const std::string now = e.Snapshot.Up() ? "online" : "offline";
  if (!force && now == e.Availability)
    return;
  e.Availability = now;
  Link->Publish(Topics.Unit(e.Snapshot.Id, "availability"), now, 1, true);
}

void TMqttPublisher::PublishHealth(TUnitEntry &e) {
  e.LastHealth = Clock::now();
  Link->Publish(Topics.Unit(e.Snapshot.Id, "health"), HealthDocument(e.Snapshot, Daemon), 0, true);
}

void TMqttPublisher::Update(const TUnitSnapshot &unit) {
  auto it = Units.find(unit.Id);
  if (it == Units.end())
    return;
  auto &e = it->second;
  // Both comparisons need the old snapshot, so they must come before it is overwritten. Firmware
  // and serial number are part of the discovery device block, hence a swapped controller is
  // announced anew.
  const bool identityChanged =
      unit.HasState && (!e.AnnouncedState ||
                        unit.State.FirmwareVersion != e.Snapshot.State.FirmwareVersion ||
                        unit.State.SerialNumber != e.Snapshot.State.SerialNumber);
  const bool linkChanged = unit.Health.State != e.Snapshot.Health.State;
  e.Snapshot = unit;
  // Nothing else is lost by returning here: the snapshot is stored, and OnConnected sends
  // discovery, availability, state and health from it.
  if (!Link->Connected()) {
    e.Pending = unit.HasState;
    return;
  }
  if (identityChanged && Config.Mqtt.Discovery)
    SendDiscovery(e);
  PublishAvailability(e, false);
  if (unit.HasState)
    PublishState(e, Clock::now(), false);
  if (linkChanged)
    PublishHealth(e);
}

void TMqttPublisher::Publish(const TUnitEvent &given) {
  TUnitEvent event = given;
  // Numbered once, when the event first comes: one held through an outage keeps its number, so
  // a consumer can drop what QoS 1 delivers twice and see what it missed.
  if (event.Seq == 0) {
    // Counting up before use keeps 0 free as the mark of an event without a number.
    event.Seq = ++EventSeq[event.UnitId];
    event.Run = RunId;
  }
  // Events are not retained, so one that the client does not take now is held for the next
  // connect.
  if (Link->Connected() &&
      Link->Publish(Topics.Unit(event.UnitId, "event"), EventDocument(event, Texts), 1, false))
    return;
  HeldEvents.push_back(event);
  if (HeldEvents.size() > kMaxHeldEvents)
    HeldEvents.pop_front();
}

void TMqttPublisher::PublishMaintenance(const std::string &unitId,
                                        const operations::TMaintenanceStatus &m,
                                        const operations::TTestStatus &test) {
  std::string &doc = Maintenance[unitId];
  // The text is stored with its time stamp, so a resend after a reconnect still shows when the
  // document was made.
  doc = MaintenanceDocument(m, test, UnixMsNow());
  if (Link->Connected())
    Link->Publish(Topics.Unit(unitId, "maintenance"), doc, 1, true);
}

void TMqttPublisher::UpdateDaemon(const TDaemonHealth &daemon) {
  // The health document of each unit includes the daemon's health. A change of RecordingPaused
  // goes out at once; other changes wait for the next periodic one.
  const bool changed = daemon.RecordingPaused != Daemon.RecordingPaused;
  Daemon = daemon;
  if (changed && Link->Connected())
    for (auto &[id, e] : Units)
      PublishHealth(e);
}

void TMqttPublisher::Tick(Clock::time_point now) {
  if (!Link->Connected())
    return;
  for (auto &[id, e] : Units) {
    // Not forced, so the throttle still has the last word on a pending or long unsent state.
    if (e.Snapshot.HasState && (e.Pending || now - e.Throttle.LastPublished() >= TStateThrottle::kMaxGap))
      PublishState(e, now, false);
    if (now - e.LastHealth >= kHealthPeriod)
      PublishHealth(e);
  }
}

void TMqttPublisher::OnMessage(const std::string &topic, const std::string &payload,
                               bool retained) {
  // Home Assistant says "online" here when it starts, and gets the configs again. A retained
  // "online" counts too, since sending the same configs twice only overwrites them.
  if (topic == Config.Mqtt.DiscoveryPrefix + "/status") {
    if (payload == "online" && Config.Mqtt.Discovery)
      for (auto &[id, e] : Units)
        SendDiscovery(e);
    return;
  }
  if (const std::string line = Topics.CommandLine(topic); !line.empty()) {
    OnLineCommand(line, payload, retained);
    return;
  }
  const std::string unit = Topics.CommandUnit(topic);
  if (unit.empty())
    return;
  auto it = Units.find(unit);
  if (it == Units.end()) {
    Log("mqtt: command for unknown unit \"" + unit + "\" ignored");
    return;
  }
  const auto check = CheckCommand(payload, retained, UnixMsNow(),
                                  {Config.Mqtt.AllowCommands, Config.Mqtt.AllowStartStop});
  const bool accepted = check.Verdict == TCommandVerdict::cvAccepted;
  Log("mqtt: command for " + unit + (check.Key.empty() ? "" : " (key " + check.Key + ")") + ": " +
      (accepted ? "accepted" : "refused, " + check.Reason));
  // The outcome is published as an event of the unit, with code -1 for a refusal. "Accepted" means
  // the checks passed; the key is handed on only afterwards.
  TUnitEvent event;
  event.UnitId = unit;
  event.UnixMs = UnixMsNow();
  event.Kind = accepted ? "command" : "command_refused";
  event.Text = Verbatim(check.Reason);
  event.Code = accepted ? static_cast<int>(check.Code) : -1;
  // A retained command is not published back: it is no press, and it would come every connect.
  if (check.Verdict != TCommandVerdict::cvRetained)
    Publish(event);
  if (accepted && SendKey)
    SendKey(unit, check.Code);
}

void TMqttPublisher::PublishLine(const std::string &lineId, bool released,
                                 std::int64_t untilUnixMs) {
  // The end time is in milliseconds, unlike the seconds of a command: an end at 5000 gives
  // {"state":"released","until":5000}.
  const std::string state =
      released ? R"({"state":"released","until":)" + std::to_string(untilUnixMs) + "}"
               : R"({"state":"polling"})";
  LineStates[lineId] = state;
  if (Link->Connected())
    Link->Publish(Topics.Line(lineId, "state"), state, 1, true);
}

void TMqttPublisher::HandleRelease(const std::string &lineId, const std::string &payload,
                                    bool retained) {
  const auto check = CheckLineCommand(payload, retained, UnixMsNow(),
                                      {Config.Mqtt.AllowCommands, Config.Mqtt.AllowMaintenance});
  std::string outcome = check.Accepted ? "accepted" : "refused, " + check.Reason;
  if (check.Accepted) {
    // An empty answer means the release was taken; any other text is the reason against it, and
    // turns a command that passed the checks into a refused one.
    const std::string why =
        OnLineRelease ? OnLineRelease(lineId, check.Release, check.Minutes) : "not available";
    if (!why.empty())
      outcome = "refused, " + why;
  }
  Log("mqtt: line command for " + lineId + " (" +
      (check.Accepted ? check.Reason : std::string("?")) + "): " + outcome);
}

void TMqttPublisher::OnLineCommand(const std::string &lineId, const std::string &payload,
                                   bool retained) {
  // One topic for a line's commands: a release (lending the line out) or a scan.
  const auto request = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  // The mere presence of "release" decides, so a wrong type there is refused as a malformed
  // release and not tried as a scan. Unparsable text is no object and goes on to the scan check.
  if (request.is_object() && request.contains("release")) {
    HandleRelease(lineId, payload, retained);
    return;
  }
  const auto check = CheckScanCommand(payload, retained, UnixMsNow(),
                                      {Config.Mqtt.AllowCommands, Config.Mqtt.AllowStartStop});
  std::string reason = check.Reason;
  bool accepted = check.Verdict == TCommandVerdict::cvAccepted;
  if (accepted) {
    // As with a release, an empty text means yes; a refusal replaces the reason that goes into the
    // log and the answer.
    const std::string refusal =
        OnScanRequest ? OnScanRequest(lineId) : std::string("scans are not served here");
    if (!refusal.empty()) {
      accepted = false;
      reason = refusal;
    }
  }
  Log("mqtt: scan of line " + lineId + ": " + (accepted ? "started" : "refused, " + reason));
  // A retained command is not answered: it is no request, and it would come every connect.
  if (check.Verdict == TCommandVerdict::cvRetained)
    return;
  nlohmann::json doc = {{"line", lineId}, {"accepted", accepted}, {"reason", reason}};
  PublishScan(lineId, doc.dump());
}

void TMqttPublisher::PublishScan(const std::string &lineId, const std::string &document) {
  // Neither retained nor held: without a connection the document is dropped.
  if (Link && Link->Connected())
    Link->Publish(Topics.Line(lineId, "scan"), document, 1, false);
}

void TMqttPublisher::Stop() {
  if (!Link)
    return;
  // A clean disconnect makes the broker discard the will, so "offline" has to be said here. QoS 1
  // matters, as the link waits only for messages that are acknowledged. Without a connection the
  // link skips this function.
  Link->Stop(
      [this] {
        for (auto &[id, e] : Units)
          Link->Publish(Topics.Unit(id, "availability"), "offline", 1, true);
        Link->Publish(Topics.Daemon(), "offline", 1, true);
      },
      kStopWait);
}

} // namespace fleet
