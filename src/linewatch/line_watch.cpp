// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/line_watch.h"

#include <algorithm>
#include <optional>

namespace linewatch {

namespace {

const line::TUnitHealth &NoHealth() {
  static const line::TUnitHealth none;
  return none;
}

} // namespace

TLineWatch::TLineWatch(modbus::TModbusConnection &connection,
                       const panel::TControllerState &panelState)
    : connection_(connection), panelState_(panelState),
      service_(connection, line::TLineService::TLineUse::luShared) {
  wallEpoch_ = std::chrono::system_clock::now() - std::chrono::microseconds(service_.NowUs());
  // Every frame passes here after the service has seen it; the panel's own exchanges are
  // logged here, the service's come back judged through its frame observer.
  connectionObserver_ = connection_.AddFrameObserver([this](const modbus::TLinkFrame &frame) {
    if (frame.Sent)
      FrameSent(frame.Data, frame.At);
    else
      FrameReceived(frame.Data, frame.At);
  });
  // The panel closes the line and reopens it; meanwhile no unit on it can answer.
  lostObserver_ =
      connection_.AddDeviceLostObserver([this](int, const std::string &) { LineLost(); });
  observer_ = service_.AddFrameObserver([this](const line::TFrame &frame) {
    frames_.Add(MakeEntry(WallMs(frame.TimeUs), frame.Direction == line::TFrameDirection::fdSent,
                          frame.Address, frame.Function, frame.Bytes, frame.Verdict,
                          connection_.WireFraming()));
  });
  service_.AddListener(this);
  service_.SetSchedule({.ChosenAddress = 0});
}

TLineWatch::~TLineWatch() {
  service_.RemoveListener(this);
  service_.RemoveFrameObserver(observer_);
  connection_.RemoveFrameObserver(connectionObserver_);
  connection_.RemoveDeviceLostObserver(lostObserver_);
}

void TLineWatch::LineLost() {
  // The owner closes the line before this observer hears of the loss: lost, not off-line.
  lost_ = true;
  offline_ = false;
  FlushPanelFrames(nullptr);
  service_.LineLost();
  if (selected_ != 0)
    panelHealth_.try_emplace(selected_); // lost too, even before its first exchange
  for (auto &[address, tracker] : panelHealth_)
    tracker.LineLost();
  if (OnWakeupChanged)
    OnWakeupChanged();
  Changed();
}

std::int64_t TLineWatch::WallMs(std::int64_t serviceUs) const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             (wallEpoch_ + std::chrono::microseconds(serviceUs)).time_since_epoch())
      .count();
}

void TLineWatch::SetUnits(const std::vector<TWatchedUnit> &units, std::uint8_t selected,
                          bool monitorAll) {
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
  std::vector<line::TUnit> others;
  if (monitorAll_)
    for (const TWatchedUnit &unit : units_)
      if (unit.Address != selected_)
        others.push_back({unit.Name, unit.Address, true});
  service_.SetUnits(others);
  if (others.empty())
    service_.Stop();
  else if (connection_.Active() && !service_.Running())
    service_.Start();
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

void TLineWatch::LineOpened() {
  const bool wasOffline = offline_;
  offline_ = false;
  lost_ = false;
  if (wasOffline)
    Changed();
  if (connection_.Active() && !service_.Units().empty() && !service_.Running())
    service_.Start();
  if (OnWakeupChanged)
    OnWakeupChanged();
}

void TLineWatch::LineClosing() {
  service_.Stop();
  FlushPanelFrames(nullptr);
  if (!lost_ && !offline_) {
    offline_ = true;
    Changed();
  }
}

void TLineWatch::LineOffline() {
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

void TLineWatch::FrameSent(const modbus::TFrameData &data,
                           std::chrono::steady_clock::time_point at) {
  // The service saw this frame first and knows whether the request is its own.
  if (service_.LastRequestWasOurs()) {
    FlushPanelFrames(nullptr);
    panelExchange_ = false;
    return;
  }
  // A retry repeats the request of the exchange in progress: it is still one exchange (on
  // Modbus TCP under a new transaction id, so the RTU forms are compared).
  const modbus::TWireFraming framing = connection_.WireFraming();
  const bool retry = panelExchange_ && !panelFrames_.empty() &&
                     modbus::ViewWireFrame(framing, panelFrames_.front().Bytes).Rtu ==
                         modbus::ViewWireFrame(framing, data).Rtu;
  if (!retry)
    FlushPanelFrames(nullptr);
  panelExchange_ = true;
  panelFrames_.push_back({at, true, data});
}

void TLineWatch::FrameReceived(const modbus::TFrameData &data,
                               std::chrono::steady_clock::time_point at) {
  if (!panelExchange_)
    return; // the service's
  panelFrames_.push_back({at, false, data});
}

void TLineWatch::FlushPanelFrames(const modbus::TTransactionInfo *info) {
  if (panelFrames_.empty())
    return;
  const modbus::TWireFraming framing = connection_.WireFraming();
  const std::vector<std::uint8_t> request =
      modbus::ViewWireFrame(framing, panelFrames_.front().Bytes).Rtu;
  const std::uint8_t unit = request.empty() ? 0 : request[0];
  const std::uint8_t function = request.size() > 1 ? request[1] : 0;
  // Timed as the link's thread saw the frames: from the first request to the last bytes back.
  std::optional<std::chrono::steady_clock::time_point> repliedAt;
  for (const THeld &held : panelFrames_) {
    if (!held.Sent && !held.Bytes.empty())
      repliedAt = held.At;
    frames_.Add(MakeEntry(WallMs(service_.TimeUs(held.At)), held.Sent, unit, function, held.Bytes,
                          std::nullopt, framing));
  }
  if (info && info->ServerAddress == unit) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        repliedAt.value_or(std::chrono::steady_clock::now()) - panelFrames_.front().At);
    const bool bytesCameBack = repliedAt.has_value();
    panelHealth_[unit].Record(*info, bytesCameBack, elapsed, std::chrono::system_clock::now());
  }
  panelFrames_.clear();
  panelExchange_ = false;
}

void TLineWatch::PanelReply(const modbus::TTransactionInfo &info) {
  if (!panelFrames_.empty()) {
    FlushPanelFrames(&info);
  } else {
    // No frame came (the connection refused it before the line): a failure all the same.
    panelHealth_[info.ServerAddress].Record(info, false, std::chrono::microseconds(0),
                                            std::chrono::system_clock::now());
  }
  Changed();
}

const line::TUnitHealth &TLineWatch::Health(std::uint8_t address) const {
  if (address == selected_ || !IsServiceUnit(address)) {
    auto it = panelHealth_.find(address);
    return it == panelHealth_.end() ? NoHealth() : it->second.Health();
  }
  return service_.Health(address);
}

TLampState TLineWatch::Lamp(std::uint8_t address) const {
  std::uint8_t alarm = 0;
  if (address == selected_)
    alarm = static_cast<std::uint8_t>(panelState_.Regs[panel::kRegAlarmCode] & 0xff);
  else if (IsServiceUnit(address) && service_.HasState(address))
    alarm = static_cast<std::uint8_t>(service_.State(address).Regs[panel::kRegAlarmCode] & 0xff);
  if (offline_)
    return TLampState::lsDark;
  return LampOf(Health(address), alarm);
}

void TLineWatch::ResetHealth() {
  service_.ResetHealth();
  for (auto &[address, tracker] : panelHealth_)
    tracker.ResetCounts();
  Changed();
}

void TLineWatch::Health(std::uint8_t, const line::TUnitHealth &) {
  if (OnWakeupChanged)
    OnWakeupChanged();
  Changed();
}

void TLineWatch::Changed() {
  if (OnChange)
    OnChange();
}

} // namespace linewatch
