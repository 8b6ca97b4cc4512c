// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/bus_scan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace line {

using namespace std::chrono;
using modbus::Word;

namespace {

// A read of one register: 8 bytes out, 7 back (address, function, count, value, CRC).
constexpr std::size_t kProbeRequestChars = 8;
constexpr std::size_t kProbeReplyChars = 7;
constexpr milliseconds kTimeoutFloor{20};
constexpr milliseconds kTurnaroundAllowance{100};

milliseconds CeilMs(microseconds us) {
  return ceil<milliseconds>(us);
}

// A gateway's "path unavailable" and "target failed to respond": nobody at that address.
bool GatewayNobody(std::uint8_t code) {
  return code == 0x0A || code == 0x0B;
}

std::uint16_t Crc16(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i)
      crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                           : static_cast<std::uint16_t>(crc >> 1);
  }
  return crc;
}

// The reply to a read of holding registers that followed our echo: a whole RTU frame from the
// unit asked (CRC over frame and CRC 0), a valid reply of `asked.Count` values or an exception.
bool ReadReplyAfterEcho(std::span<const std::uint8_t> rest, const TReply &asked, TReply &out) {
  const std::uint8_t address = asked.Info.ServerAddress;
  if (rest.size() < 5 || rest[0] != address || Crc16(rest) != 0)
    return false;
  out = asked;
  if (rest[1] == 0x83 && rest.size() == 5) {
    out.Info.ReplyStatus = modbus::rsExceptionReply;
    out.Info.ExceptionCode = rest[2];
    out.Info.ServerException = rest[2] <= 8 ? rest[2] : 0;
    return true;
  }
  const std::size_t count = asked.Count;
  if (rest[1] != 0x03 || rest[2] != 2 * count || rest.size() != 5 + 2 * count)
    return false;
  out.Info.ReplyStatus = modbus::rsValidReply;
  out.Values.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i)
    out.Values[i] = static_cast<Word>(rest[3 + 2 * i] << 8 | rest[4 + 2 * i]);
  return true;
}

} // namespace

milliseconds TBusScan::SettingsTimeout(const TScanSetting &s) {
  return CeilMs(LineTime(s, kProbeRequestChars) + LineTime(s, kProbeReplyChars)) +
         kTurnaroundAllowance;
}

milliseconds TBusScan::AddressTimeout(const TScanSetting &s, std::optional<microseconds> measured,
                                      milliseconds ceiling) {
  if (!measured)
    return std::min(SettingsTimeout(s), std::max(ceiling, kTimeoutFloor));
  // The measured response time already holds both line times and the unit's turnaround; the
  // 3.5 characters are the end-of-frame silence, and half as much again of the response time
  // the spread between units and between one exchange and the next.
  const microseconds t = *measured * 3 / 2 + LineTime(s, 4) - LineTime(s, 1) / 2;
  return std::clamp(CeilMs(t), kTimeoutFloor, std::max(ceiling, kTimeoutFloor));
}

TBusScan::TBusScan(TLineService &service, modbus::TModbusConnection &connection, TScanLine line)
    : service_(service), connection_(connection), line_(line) {}

TBusScan::~TBusScan() {
  if (!running_)
    return;
  token_.reset();
  service_.RemoveFrameObserver(observer_);
  try {
    RestoreLine();
  } catch (...) {
    // Nobody is left to tell; the connection keeps the values it took.
  }
}

void TBusScan::Start(const TScanOptions &options, std::function<void(const TScanResult &)> done) {
  if (running_)
    throw std::logic_error("a scan is already running");
  if (options.From < 1 || options.To > 247 || options.From > options.To)
    throw std::invalid_argument("the addresses must be within 1..247, the first not above the last");
  connection_.CheckActive();
  options_ = options;
  done_ = std::move(done);
  steps_.clear();
  log_.clear();
  tried_.clear();
  found_.reset();
  longestResponse_.reset();
  probesDone_ = 0;
  settingsChanged_ = false;
  startedAt_ = TClock::now();
  originalLine_ = {connection_.BaudRate(), connection_.CustomBaudRate(), connection_.Parity(),
                   connection_.StopBits()};
  originalDataBits_ = connection_.DataBits();
  current_ = SettingOf(originalLine_);
  token_ = std::make_shared<std::uint64_t>(++generation_);
  running_ = true;

  observer_ = service_.AddFrameObserver([this](const TFrame &frame) {
    if (frame.Direction == TFrameDirection::fdSent) {
      lastSent_.assign(frame.Bytes.begin(), frame.Bytes.end());
      lastSentUs_ = frame.TimeUs;
      received_.clear();
    } else if (!frame.Bytes.empty()) {
      received_.emplace_back(frame.Bytes.begin(), frame.Bytes.end());
      lastReceivedUs_ = frame.TimeUs;
    }
  });

  settingsProbed_ = options_.ProbeSettings && line_ == TScanLine::slOwn &&
                    !connection_.NetworkPort().has_value();
  pollsWereHeld_ = service_.PollsHeld();
  if (line_ == TScanLine::slOwn)
    service_.HoldPolls(true);
  if (settingsProbed_) {
    PlanSettingsPhase();
  } else {
    found_ = current_;
    PlanSweep(current_, nextGroup_++);
  }
  Advance();
}

void TBusScan::Cancel() {
  if (running_)
    Finish(true);
}

void TBusScan::RestoreLine() {
  if (settingsChanged_) {
    settingsChanged_ = false;
    // The custom rate first: a changed one also switches the rate to brCustom.
    connection_.SetCustomBaudRate(originalLine_.CustomBaudRate);
    connection_.SetBaudRate(originalLine_.BaudRate);
    connection_.SetParity(originalLine_.Parity);
    connection_.SetStopBits(originalLine_.StopBits);
    connection_.SetDataBits(originalDataBits_);
  }
  if (line_ == TScanLine::slOwn)
    service_.HoldPolls(pollsWereHeld_);
}

bool TBusScan::ApplySetting(const TScanSetting &s) {
  current_ = s;
  tried_.push_back(s);
  settingsChanged_ = true;
  try {
    const TConnectionLine line = ConnectionLineOf(s);
    connection_.SetDataBits(modbus::db8);
    if (line.BaudRate == modbus::brCustom)
      connection_.SetCustomBaudRate(line.CustomBaudRate);
    else
      connection_.SetBaudRate(line.BaudRate);
    connection_.SetParity(line.Parity);
    connection_.SetStopBits(line.StopBits);
    return true;
  } catch (const std::exception &) {
    return false; // the port does not take this setting: nothing to probe at it
  }
}

void TBusScan::Progress(TScanPhase phase, std::uint8_t address) {
  if (!OnProgress)
    return;
  TScanProgress p;
  p.Phase = phase;
  p.Setting = current_;
  p.Address = address;
  p.ProbesDone = probesDone_;
  p.ProbesLeft = ProbesLeft();
  OnProgress(p);
}

std::size_t TBusScan::ProbesLeft() const {
  return static_cast<std::size_t>(
      std::count_if(steps_.begin(), steps_.end(), [](const TStep &s) { return s.Probe; }));
}

void TBusScan::RemoveGroup(int group) {
  std::erase_if(steps_, [group](const TStep &s) { return s.Group == group; });
}

void TBusScan::Advance() {
  // Steps that send nothing run here in a loop; one that sends returns, and its reply
  // continues the scan.
  while (running_) {
    if (steps_.empty()) {
      Finish(false);
      return;
    }
    TStep step = std::move(steps_.front());
    steps_.pop_front();
    if (step.Run())
      return;
  }
}

void TBusScan::Probe(std::uint8_t address, Word start, Word count, milliseconds timeout,
                     std::function<void(const TProbeDone &)> then) {
  TRequest request;
  request.Address = address;
  request.Kind = TRequestKind::rkReadHoldingRegisters;
  request.Start = start;
  request.Count = count;
  request.ReceiveTimeoutMs = static_cast<std::uint32_t>(std::max<long long>(timeout.count(), 1));
  request.MaxAttempts = 1;
  request.Background = true;
  const std::weak_ptr<std::uint64_t> token = token_;
  service_.Submit(request, [this, token, then = std::move(then)](const TReply &reply) {
    if (token.expired())
      return; // cancelled, or the scan is gone
    if (reply.Info.Attempts == 0) {
      // Never sent: the service stopped or the line was lost. Nothing more can be learnt.
      Finish(true);
      return;
    }
    ++probesDone_;
    then(Judge(reply));
    Advance();
  });
}

TBusScan::TProbeDone TBusScan::Judge(const TReply &reply) const {
  TProbeDone d;
  d.Reply = reply;
  const auto status = reply.Info.ReplyStatus;
  if (status == modbus::rsValidReply || status == modbus::rsExceptionReply) {
    if (status == modbus::rsExceptionReply && connection_.NetworkPort() &&
        GatewayNobody(reply.Info.ExceptionCode))
      return d;
    d.Outcome = TProbeOutcome::poAnswered;
    if (!received_.empty())
      d.ResponseTime = microseconds(lastReceivedUs_ - lastSentUs_);
    return d;
  }
  // Our own request heard back (a two-wire adapter without the connection's echo option) is
  // no unit: what came after it, if anything, is what counts, and it may be the reply itself.
  for (const auto &frame : received_) {
    std::size_t skip = 0;
    if (!lastSent_.empty() && frame.size() >= lastSent_.size() &&
        std::equal(lastSent_.begin(), lastSent_.end(), frame.begin()))
      skip = lastSent_.size();
    if (frame.size() <= skip)
      continue;
    const std::span<const std::uint8_t> rest(frame.data() + skip, frame.size() - skip);
    if (skip > 0 && !connection_.NetworkPort() && ReadReplyAfterEcho(rest, reply, d.Reply)) {
      d.Outcome = TProbeOutcome::poAnswered;
      d.ResponseTime = microseconds(lastReceivedUs_ - lastSentUs_);
      return d;
    }
    d.Outcome = TProbeOutcome::poGarbled;
  }
  return d;
}

void TBusScan::PlanSettingsPhase() {
  const int phaseGroup = nextGroup_++;
  const std::vector<std::uint8_t> likely = LikelyAddresses(options_.From, options_.To);
  for (const TScanSetting &candidate : ScanCandidates()) {
    const int group = nextGroup_++;
    auto applied = std::make_shared<bool>(false);
    steps_.push_back({TScanPhase::spSettings, phaseGroup, false, [this, candidate, applied] {
                        *applied = ApplySetting(candidate);
                        Progress(TScanPhase::spSettings, 0);
                        return false;
                      }});
    for (std::uint8_t address : likely) {
      TStep step{TScanPhase::spSettings, phaseGroup, true, {}};
      step.Run = [this, address, candidate, applied, group, phaseGroup] {
        if (!*applied)
          return false;
        Progress(TScanPhase::spSettings, address);
        Probe(address, 1, 1, SettingsTimeout(candidate),
              [this, address, candidate, group, phaseGroup](const TProbeDone &d) {
                if (d.Outcome == TProbeOutcome::poAnswered) {
                  found_ = candidate;
                  if (d.ResponseTime)
                    longestResponse_ = std::max(longestResponse_.value_or(*d.ResponseTime),
                                                *d.ResponseTime);
                  // The other candidates and the fallbacks are no longer needed.
                  RemoveGroup(phaseGroup);
                  std::erase_if(steps_, [](const TStep &s) {
                    return s.Phase == TScanPhase::spSettings;
                  });
                  PlanSweep(candidate, nextGroup_++);
                } else if (d.Outcome == TProbeOutcome::poGarbled) {
                  // Someone is there but the framing is wrong: the rest of this candidate's
                  // addresses would say the same; the other framings at this rate are next.
                  RemoveGroup(group);
                }
                (void)address;
              });
        return true;
      };
      step.Group = group;
      steps_.push_back(std::move(step));
    }
  }
  // Nothing answered at the likely addresses at any candidate: the whole range at the two
  // settings most lines use, before the scan says nothing was found.
  const int fallbackGroup = nextGroup_++;
  for (const TScanSetting &fallback : FallbackSettings()) {
    steps_.push_back({TScanPhase::spAddresses, phaseGroup, false, [this, fallback, fallbackGroup] {
                        // Each fallback runs only while nothing has answered yet.
                        if (found_)
                          return false;
                        if (!ApplySetting(fallback))
                          return false;
                        const int group = nextGroup_++;
                        log_.clear(); // what another setting heard says nothing of this one
                        std::deque<TStep> saved = std::move(steps_);
                        steps_.clear();
                        PlanSweep(fallback, group);
                        // A unit found in this sweep makes this the line's setting.
                        steps_.push_back({TScanPhase::spAddresses, group, false, [this, fallback] {
                                            for (const auto &[a, entry] : log_)
                                              if (entry.Answered > 0) {
                                                found_ = fallback;
                                                break;
                                              }
                                            return false;
                                          }});
                        for (auto &s : saved)
                          steps_.push_back(std::move(s));
                        (void)fallbackGroup;
                        return false;
                      }});
  }
}

TBusScan::TStep TBusScan::AddressProbe(std::uint8_t address, int group) {
  TStep step{TScanPhase::spAddresses, group, true, {}};
  step.Run = [this, address] {
    const milliseconds timeout =
        AddressTimeout(current_, longestResponse_, options_.TimeoutCeiling);
    addressTimeout_ = timeout;
    Progress(TScanPhase::spAddresses, address);
    Probe(address, 1, 1, timeout, [this, address](const TProbeDone &d) {
      TAddressLog &entry = log_[address];
      switch (d.Outcome) {
      case TProbeOutcome::poSilence:
        ++entry.Silent;
        break;
      case TProbeOutcome::poGarbled:
        ++entry.Garbled;
        // Mangled once may be noise: two more looks tell a unit with a clear reply from two
        // units answering at once.
        if (entry.Garbled + entry.Answered < 3) {
          TStep again = AddressProbe(address, 0);
          steps_.push_front(std::move(again));
        }
        break;
      case TProbeOutcome::poAnswered:
        AddressAnswered(address, d);
        break;
      }
    });
    return true;
  };
  return step;
}

void TBusScan::PlanSweep(const TScanSetting &setting, int group) {
  (void)setting;
  for (int a = options_.From; a <= options_.To; ++a)
    if (std::find(options_.Skip.begin(), options_.Skip.end(), a) == options_.Skip.end())
      steps_.push_back(AddressProbe(static_cast<std::uint8_t>(a), group));
  steps_.push_back({TScanPhase::spAddresses, group, false, [this] {
                      PlanRetries();
                      return false;
                    }});
}

void TBusScan::AddressAnswered(std::uint8_t address, const TProbeDone &d) {
  TAddressLog &entry = log_[address];
  ++entry.Answered;
  if (d.ResponseTime)
    longestResponse_ = std::max(longestResponse_.value_or(*d.ResponseTime), *d.ResponseTime);
  if (entry.Unit)
    return; // a repeated look at an address already identified
  TFoundUnit unit;
  unit.Address = address;
  unit.ResponseTime = d.ResponseTime.value_or(microseconds(0));
  unit.ExceptionCode =
      d.Reply.Info.ReplyStatus == modbus::rsExceptionReply ? d.Reply.Info.ExceptionCode : 0;
  entry.Unit = unit;
  PlanIdentify(address, unit.ExceptionCode);
}

void TBusScan::PlanIdentify(std::uint8_t address, std::uint8_t exceptionCode) {
  // Reads of a whole live block and of registers 1-3 may take longer than a probe.
  const milliseconds longRead = std::max(
      options_.TimeoutCeiling,
      CeilMs(LineTime(current_, 8) + LineTime(current_, 5 + 2 * 61)) + kTurnaroundAllowance);
  const auto readIdentity = [this, address, longRead] {
    Progress(TScanPhase::spIdentify, address);
    Probe(address, 1, 3, longRead, [this, address](const TProbeDone &d) {
      TAddressLog &entry = log_[address];
      if (d.Outcome != TProbeOutcome::poAnswered) {
        if (d.Outcome == TProbeOutcome::poGarbled)
          ++entry.Garbled;
        return;
      }
      if (d.Reply.Info.ReplyStatus == modbus::rsExceptionReply) {
        if (entry.Unit->ExceptionCode == 0)
          entry.Unit->ExceptionCode = d.Reply.Info.ExceptionCode;
        return;
      }
      if (d.Reply.Values.size() == 3) {
        if (!entry.Unit->Identity)
          entry.Unit->Identity = {d.Reply.Values[0], d.Reply.Values[1], d.Reply.Values[2]};
        entry.Serials.push_back(d.Reply.Values[2]);
      }
    });
    return true;
  };
  std::vector<TStep> plan;
  if (exceptionCode == 0) {
    plan.push_back({TScanPhase::spIdentify, 0, true, [this, address, longRead] {
                      Progress(TScanPhase::spIdentify, address);
                      Probe(address, 1, 61, longRead, [this, address](const TProbeDone &d) {
                        TAddressLog &entry = log_[address];
                        if (d.Outcome == TProbeOutcome::poGarbled)
                          ++entry.Garbled;
                        if (d.Reply.Info.ReplyStatus != modbus::rsValidReply ||
                            d.Reply.Values.size() != 61)
                          return;
                        if (LooksLikeZ48PlusBlock(d.Reply.Values))
                          entry.Unit->Kind = TUnitKind::ukZ48Plus;
                        entry.Unit->Identity = {d.Reply.Values[0], d.Reply.Values[1],
                                                d.Reply.Values[2]};
                        entry.Serials.push_back(d.Reply.Values[2]);
                      });
                      return true;
                    }});
  }
  // A second look at registers 1-3: two serial numbers at one address are two units.
  plan.push_back({TScanPhase::spIdentify, 0, true, readIdentity});
  for (auto it = plan.rbegin(); it != plan.rend(); ++it)
    steps_.push_front(std::move(*it));
}

void TBusScan::PlanRetries() {
  // One more probe for silence only beside a unit found: a reply lost to noise there is more
  // likely than anywhere else.
  std::vector<std::uint8_t> again;
  for (int a = options_.From; a <= options_.To; ++a) {
    const auto it = log_.find(static_cast<std::uint8_t>(a));
    if (it == log_.end() || it->second.Answered > 0 || it->second.Garbled > 0 ||
        it->second.Silent != 1)
      continue;
    const auto answered = [this](int n) {
      const auto f = log_.find(static_cast<std::uint8_t>(n));
      return f != log_.end() && f->second.Answered > 0;
    };
    if (answered(a - 1) || answered(a + 1))
      again.push_back(static_cast<std::uint8_t>(a));
  }
  for (auto it = again.rbegin(); it != again.rend(); ++it)
    steps_.push_front(AddressProbe(*it, 0));
}

TScanResult TBusScan::BuildResult() const {
  TScanResult r;
  r.SettingsProbed = settingsProbed_;
  r.SettingsTried = tried_;
  r.Probes = probesDone_;
  r.AddressTimeout = addressTimeout_;
  r.Elapsed = duration_cast<milliseconds>(TClock::now() - startedAt_);
  bool anyAnswered = false;
  for (const auto &[address, entry] : log_)
    anyAnswered = anyAnswered || entry.Answered > 0;
  for (const auto &[address, entry] : log_) {
    if (entry.Answered == 0 && entry.Garbled == 0)
      continue;
    TFoundUnit unit;
    if (entry.Unit) {
      unit = *entry.Unit;
    } else {
      unit.Address = address;
      unit.Kind = TUnitKind::ukNoClearReply;
    }
    // Mangled replies where other units answer cleanly (so the settings are right), or two
    // serial numbers at one address: two units share it.
    bool twoSerials = false;
    for (Word s : entry.Serials)
      twoSerials = twoSerials || s != entry.Serials.front();
    // The binding is copied in: clang (the fuzz build) cannot capture a structured binding.
    const bool otherClean = [&, self = address] {
      for (const auto &[other, e] : log_)
        if (other != self && e.Answered > 0 && e.Garbled == 0)
          return true;
      return false;
    }();
    unit.ProbablyDuplicate =
        (entry.Garbled > 0 && otherClean) || (twoSerials && unit.Kind == TUnitKind::ukZ48Plus);
    r.Units.push_back(unit);
  }
  if (anyAnswered)
    r.Settings = found_;
  return r;
}

void TBusScan::Finish(bool cancelled) {
  running_ = false;
  token_.reset();
  steps_.clear();
  service_.RemoveFrameObserver(observer_);
  observer_ = 0;
  TScanResult result = BuildResult();
  result.Cancelled = cancelled;
  try {
    RestoreLine();
  } catch (...) {
    connection_.HandleApplicationException(std::current_exception());
  }
  if (OnProgress) {
    TScanProgress p;
    p.Phase = TScanPhase::spDone;
    p.Setting = current_;
    p.ProbesDone = probesDone_;
    OnProgress(p);
  }
  auto done = std::move(done_);
  done_ = nullptr;
  if (done)
    done(result);
}

} // namespace line
