// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/line_service.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "controller/live_block.h"
#include "controller/live_registers.h"
#include "modbus/modbus_client.h"
#include "modbus/modbus_types.h"
#include "panel/params/parameter_block.h"

namespace line {

using modbus::TRegValues;
using modbus::TTransactionInfo;
using modbus::Word;

// One client per address: the connection hands a finished transaction to the client with its
// address, and this one hands it to the service, whoever asked.
class TLineService::TUnitClient : public modbus::TModbusClient {
public:
  TUnitClient(TLineService &service, std::uint8_t address) : service_(service) {
    SetServerAddress(address);
    SetConnection(&service.connection_);
  }

protected:
  void DoHoldingRegistersRead(const TTransactionInfo &info, Word start, Word count,
                              const TRegValues &values) override {
    service_.Finished(*this, info, start, count, values);
  }
  void DoSingleRegisterWrite(const TTransactionInfo &info, Word reg, Word value) override {
    service_.Finished(*this, info, reg, 1, TRegValues{value});
  }
  void DoMultipleRegistersWrite(const TTransactionInfo &info, Word start, Word count,
                                const TRegValues &values) override {
    service_.Finished(*this, info, start, count, values);
  }

private:
  TLineService &service_;
};

struct TLineService::TUnitSlot {
  panel::TControllerState State;
  bool HasState = false;
  THealthTracker Health;
};

struct TLineService::TInFlight {
  std::uint8_t Address = 0;
  std::uint8_t Function = 0;
  std::uint32_t TransactionID = 0;
  bool Poll = false;
  bool Background = false;
  TReplyHandler Done;
  TClock::time_point SentAt; // queued on the connection
  // When the link sent its request and received the last bytes back, as its thread saw them:
  // on a shared line another client's exchange may hold the line first, and neither that wait
  // nor the owner thread's is part of the unit's response time.
  std::optional<TClock::time_point> OnLineAt;
  std::optional<TClock::time_point> RepliedAt;
};

namespace {

constexpr Word kLiveStart = static_cast<Word>(panel::kLiveFirstReg);
constexpr Word kLiveCount = static_cast<Word>(panel::kLiveRegCount);

std::uint8_t FunctionOf(TRequestKind kind) {
  switch (kind) {
  case TRequestKind::rkReadHoldingRegisters:
    return modbus::fnReadHoldingRegisters;
  case TRequestKind::rkWriteSingleRegister:
    return modbus::fnWriteSingleRegister;
  case TRequestKind::rkWriteMultipleRegisters:
    return modbus::fnWriteMultipleRegisters;
  }
  return 0;
}

TReply Dropped(const TRequest &request) {
  TReply reply;
  reply.Info.ServerAddress = request.Address;
  reply.Start = request.Start;
  reply.Count = request.Kind == TRequestKind::rkReadHoldingRegisters
                    ? request.Count
                    : static_cast<Word>(request.Values.size());
  reply.Values = request.Kind == TRequestKind::rkReadHoldingRegisters ? TRegValues(request.Count, 0)
                                                                      : request.Values;
  return reply;
}

// A transaction the link never hands back (the connection was closed under it) must not hold
// the line for ever: after every attempt's time-outs and this margin it counts as lost.
constexpr std::chrono::milliseconds kDeliveryMargin{2000};

} // namespace

TLineService::TLineService(modbus::TModbusConnection &connection, TLineUse use)
    : connection_(connection), epoch_(TClock::now()), ownsLine_(use == TLineUse::luOwn) {
  frameObserver_ = connection_.AddFrameObserver(
      [this](const modbus::TLinkFrame &frame) { FrameArrived(frame); });
  closedObserver_ = connection_.AddClosedObserver([this] { LineClosed(); });
  if (!ownsLine_)
    return;
  // A reply sized by its header frees the line at once instead of after the silence that
  // would otherwise end it; the gap between frames is kept by the service itself.
  connection_.SetReplyEndsByLength(true);
  lostObserver_ = connection_.AddDeviceLostObserver([this](int error, const std::string &reason) {
    LineLost();
    if (OnLineLost)
      OnLineLost(error, reason);
  });
}

TLineService::~TLineService() {
  connection_.RemoveFrameObserver(frameObserver_);
  connection_.RemoveClosedObserver(closedObserver_);
  if (ownsLine_)
    connection_.RemoveDeviceLostObserver(lostObserver_);
  running_ = false;
  DropRequests();
  if (inFlight_ && inFlight_->Done) {
    TRequest request;
    request.Address = inFlight_->Address;
    auto done = std::move(inFlight_->Done);
    inFlight_.reset();
    try {
      done(Dropped(request));
    } catch (...) {
      // Nobody is left to tell.
    }
  }
}

void TLineService::SetUnits(const std::vector<TUnit> &units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].Address < modbus::MinServerAddress || units[i].Address > modbus::MaxServerAddress)
      throw std::invalid_argument("Value must be between 1 and 247");
    for (std::size_t j = 0; j < i; ++j)
      if (units[j].Address == units[i].Address)
        throw std::invalid_argument("Unit address " + std::to_string(units[i].Address) +
                                    " is given twice");
  }
  std::map<std::uint8_t, std::unique_ptr<TUnitSlot>> slots;
  for (const TUnit &unit : units) {
    auto old = slots_.find(unit.Address);
    slots[unit.Address] =
        old != slots_.end() ? std::move(old->second) : std::make_unique<TUnitSlot>();
  }
  slots_ = std::move(slots);
  units_ = units;
  scheduler_.SetUnits(units);
}

void TLineService::SetSchedule(const TPollSchedule &schedule) {
  scheduler_.SetSchedule(schedule);
}

void TLineService::Start() {
  connection_.CheckActive();
  running_ = true;
  Pump();
}

void TLineService::Stop() {
  running_ = false;
  DropRequests();
}

void TLineService::Submit(const TRequest &request, TReplyHandler done) {
  const std::string error = CheckRequest(request);
  if (!error.empty())
    throw std::invalid_argument(error);
  (request.Background ? background_ : requests_).emplace_back(request, std::move(done));
  Pump();
}

void TLineService::SubmitPoll(const TRequest &request, TReplyHandler done) {
  const std::string error = CheckRequest(request);
  if (!error.empty())
    throw std::invalid_argument(error);
  ownerPolls_.emplace_back(request, std::move(done));
  Pump();
}

void TLineService::HoldPolls(bool held) {
  pollsHeld_ = held;
  if (!held)
    Pump();
}

void TLineService::DropRequests() {
  auto requests = std::move(requests_);
  requests_.clear();
  for (auto &poll : ownerPolls_)
    requests.push_back(std::move(poll));
  ownerPolls_.clear();
  for (auto &entry : background_)
    requests.push_back(std::move(entry));
  background_.clear();
  for (auto &[request, done] : requests) {
    if (!done)
      continue;
    try {
      done(Dropped(request));
    } catch (...) {
      connection_.HandleApplicationException(std::current_exception());
    }
  }
}

TLineService::TUnitSlot *TLineService::FindSlot(std::uint8_t address) {
  auto it = slots_.find(address);
  return it == slots_.end() ? nullptr : it->second.get();
}

const TLineService::TUnitSlot &TLineService::SlotOf(std::uint8_t address) const {
  auto it = slots_.find(address);
  if (it == slots_.end())
    throw std::out_of_range("unit " + std::to_string(address) + " is not on the line");
  return *it->second;
}

const panel::TControllerState &TLineService::State(std::uint8_t address) const {
  return SlotOf(address).State;
}
const TUnitHealth &TLineService::Health(std::uint8_t address) const {
  return SlotOf(address).Health.Health();
}
void TLineService::ResetHealth() {
  for (auto &[address, slot] : slots_)
    slot->Health.ResetCounts();
}
bool TLineService::HasState(std::uint8_t address) const {
  return SlotOf(address).HasState;
}

TLineService::TUnitClient &TLineService::ClientFor(std::uint8_t address) {
  auto &client = clients_[address];
  if (!client)
    client = std::make_unique<TUnitClient>(*this, address);
  return *client;
}

std::chrono::microseconds TLineService::InterFrameGap() const {
  const std::uint32_t rate =
      modbus::BaudRateValue(connection_.BaudRate(), connection_.CustomBaudRate());
  if (rate == 0)
    return std::chrono::microseconds(0);
  // 3.5 characters of start + data + parity + stop bits: 3.5 x 10 x 1e6 / 9600 = 3646 µs at 8N1.
  const double bits = 1.0 + modbus::CharacterBits(connection_.DataBits(), connection_.Parity(),
                                                  connection_.StopBits());
  return std::chrono::microseconds(static_cast<std::int64_t>(std::ceil(3.5 * bits * 1e6 / rate)));
}

std::int64_t TLineService::NowUs() const {
  return TimeUs(TClock::now());
}

std::int64_t TLineService::TimeUs(TClock::time_point at) const {
  return std::chrono::duration_cast<std::chrono::microseconds>(at - epoch_).count();
}

TClock::time_point TLineService::NextWakeup() const {
  if (inFlight_) {
    const auto attempt = std::chrono::milliseconds(connection_.SendTimeout()) +
                         std::chrono::milliseconds(connection_.ReceiveTimeout());
    return inFlight_->SentAt + attempt * connection_.MaxRetries() + kDeliveryMargin;
  }
  TClock::time_point due = TClock::time_point::max();
  if (!connection_.Active())
    return due; // nothing can go out; the owner pumps again when it opens the connection
  if (!requests_.empty() || !background_.empty() || (!ownerPolls_.empty() && !pollsHeld_))
    due = TClock::time_point::min();
  else if (running_ && !pollsHeld_)
    due = scheduler_.NextDue();
  if (lineFreeAt_ && due != TClock::time_point::max())
    due = std::max(due, *lineFreeAt_);
  return due;
}

void TLineService::Pump() {
  try {
    const auto now = TClock::now();
    if (inFlight_) {
      if (now < NextWakeup())
        return;
      // Never handed back: count it as a silent exchange so the line moves on.
      TTransactionInfo info;
      info.TransactionID = inFlight_->TransactionID;
      info.ServerAddress = inFlight_->Address;
      info.ReplyStatus = modbus::rsNoReply;
      Finished(ClientFor(inFlight_->Address), info, 0, 0, {});
      return;
    }
    if (lineFreeAt_ && now < *lineFreeAt_)
      return;
    if (!connection_.Active())
      return;
    if (!requests_.empty()) {
      auto [request, done] = std::move(requests_.front());
      requests_.pop_front();
      Send(request.Address, request, std::move(done), false);
      return;
    }
    const bool pollsGo = running_ && !pollsHeld_;
    const bool ownerPollWaits = !pollsHeld_ && !ownerPolls_.empty();
    const auto sendBackground = [&] {
      auto [request, done] = std::move(background_.front());
      background_.pop_front();
      lastWasPoll_ = false;
      Send(request.Address, request, std::move(done), false);
    };
    if (!background_.empty() && (lastWasPoll_ || (!pollsGo && !ownerPollWaits))) {
      sendBackground();
      return;
    }
    std::optional<std::uint8_t> scheduled;
    if (pollsGo)
      scheduled = scheduler_.Next(now);
    if (ownerPollWaits && (!lastWasOwnerPoll_ || !scheduled)) {
      auto [request, done] = std::move(ownerPolls_.front());
      ownerPolls_.pop_front();
      lastWasOwnerPoll_ = true;
      lastWasPoll_ = true;
      Send(request.Address, request, std::move(done), false);
      return;
    }
    if (scheduled) {
      TRequest poll;
      poll.Address = *scheduled;
      poll.Start = kLiveStart;
      poll.Count = kLiveCount;
      scheduler_.Started(*scheduled, now);
      lastWasOwnerPoll_ = false;
      lastWasPoll_ = true;
      Send(*scheduled, poll, {}, true);
      return;
    }
    if (!background_.empty())
      sendBackground();
  } catch (...) {
    connection_.HandleApplicationException(std::current_exception());
  }
}

void TLineService::Send(std::uint8_t address, const TRequest &request, TReplyHandler done,
                        bool poll) {
  TUnitClient &client = ClientFor(address);
  auto flight = std::make_unique<TInFlight>();
  flight->Address = address;
  flight->Function = FunctionOf(request.Kind);
  flight->Poll = poll;
  flight->Background = request.Background;
  flight->Done = std::move(done);
  flight->SentAt = TClock::now();
  heldFrames_.clear();
  bytesCameBack_ = false;
  // A probe's own limits are stamped on its transaction only.
  client.SetTransactionLimits(request.ReceiveTimeoutMs, request.MaxAttempts);
  struct TLimitsReset {
    TUnitClient &Client;
    ~TLimitsReset() { Client.SetTransactionLimits(0, 0); }
  } reset{client};
  try {
    switch (request.Kind) {
    case TRequestKind::rkReadHoldingRegisters:
      flight->TransactionID = client.ReadHoldingRegisters(request.Start, request.Count, 0);
      break;
    case TRequestKind::rkWriteSingleRegister:
      flight->TransactionID = client.WriteSingleRegister(request.Start, request.Values.at(0), 0);
      break;
    case TRequestKind::rkWriteMultipleRegisters:
      flight->TransactionID = client.WriteMultipleRegisters(request.Start, request.Values, 0);
      break;
    }
  } catch (...) {
    // Not queued (the connection closed under us): whoever asked still gets an answer.
    if (flight->Done)
      flight->Done(Dropped(request));
    throw;
  }
  inFlight_ = std::move(flight);
}

void TLineService::FrameArrived(const modbus::TLinkFrame &frame) {
  // The link tags every frame with its transaction: a late frame of an exchange given up on
  // is not the one on the line now.
  if (!inFlight_ || frame.Transaction.Id != inFlight_->TransactionID)
    return;
  if (frame.Sent && !inFlight_->OnLineAt)
    inFlight_->OnLineAt = frame.At; // a retry keeps the first: its wait is the unit's
  if (!frame.Sent && !frame.Data.empty()) {
    bytesCameBack_ = true;
    inFlight_->RepliedAt = frame.At;
  }
  if (!frameObservers_.empty())
    heldFrames_.push_back({frame.Sent, TimeUs(frame.At), frame.Data, frame.Transaction.Attempt});
}

void TLineService::FlushFrames(const TInFlight &inFlight, const TTransactionInfo &info) {
  if (frameObservers_.empty() || heldFrames_.empty()) {
    heldFrames_.clear();
    return;
  }
  auto frames = std::move(heldFrames_);
  heldFrames_.clear();
  std::size_t lastReceived = frames.size();
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (!frames[i].Sent)
      lastReceived = i;
  const auto observers = frameObservers_; // an observer may remove itself
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const bool sent = frames[i].Sent;
    const modbus::TFrameData &bytes = frames[i].Bytes;
    TFrame frame;
    frame.TimeUs = frames[i].TimeUs;
    frame.Direction = sent ? TFrameDirection::fdSent : TFrameDirection::fdReceived;
    frame.Address = inFlight.Address;
    frame.Function = inFlight.Function;
    frame.Bytes = bytes;
    if (sent)
      frame.Verdict = TFrameVerdict::fvSent;
    else if (bytes.empty())
      frame.Verdict = TFrameVerdict::fvSilence;
    else if (i != lastReceived)
      frame.Verdict = TFrameVerdict::fvInvalid;
    else if (info.ReplyStatus == modbus::rsValidReply)
      frame.Verdict = TFrameVerdict::fvValid;
    else if (info.ReplyStatus == modbus::rsExceptionReply)
      frame.Verdict = TFrameVerdict::fvException;
    else
      frame.Verdict = TFrameVerdict::fvInvalid;
    frame.TransactionId = inFlight.TransactionID;
    frame.Attempt = frames[i].Attempt;
    for (const auto &[id, observer] : observers)
      observer(frame);
  }
}

void TLineService::Finished(TUnitClient &client, const TTransactionInfo &info, Word start,
                            Word count, const TRegValues &values) {
  (void)client;
  if (!inFlight_ || inFlight_->TransactionID != info.TransactionID ||
      inFlight_->Address != info.ServerAddress)
    return; // late delivery of an exchange given up on
  const std::unique_ptr<TInFlight> flight = std::move(inFlight_);
  const auto now = TClock::now();
  const auto wallNow = TWallClock::now();
  const bool answered =
      info.ReplyStatus == modbus::rsValidReply || info.ReplyStatus == modbus::rsExceptionReply;
  // On the panel's line the silence that ended the reply is the gap.
  if (ownsLine_)
    lineFreeAt_ = now + InterFrameGap();

  std::vector<TLineEvent> events;
  // A background probe with its own short time-out says nothing of the unit's health.
  TUnitSlot *slot = flight->Background ? nullptr : FindSlot(flight->Address);
  bool decoded = false;
  bool parameters = false;
  if (slot) {
    const TUnitStatus before = slot->Health.Health().Status;
    slot->Health.Record(
        info, bytesCameBack_,
        std::chrono::duration_cast<std::chrono::microseconds>(
            flight->RepliedAt.value_or(now) - flight->OnLineAt.value_or(flight->SentAt)),
        wallNow);
    // Only silence backs a unit off: one that answers garbled costs the line no time-out.
    const bool heard = answered || bytesCameBack_ || info.ReplyStatus == modbus::rsInvalidReply;
    slot->Health.SetBackoff(scheduler_.Finished(flight->Address, heard, now));
    const TUnitStatus after = slot->Health.Health().Status;
    if (after == TUnitStatus::usLost && before != TUnitStatus::usLost)
      events.push_back({wallNow, flight->Address, TEventKind::ekUnitLost, 0, 0, {}});
    if (before == TUnitStatus::usLost && after == TUnitStatus::usAnswering)
      events.push_back({wallNow, flight->Address, TEventKind::ekUnitBack, 0, 0, {}});
    const bool valid = info.ReplyStatus == modbus::rsValidReply &&
                       flight->Function == modbus::fnReadHoldingRegisters;
    if (valid && start == kLiveStart && count == kLiveCount && values.size() == kLiveCount) {
      panel::TControllerState next = slot->State;
      panel::DecodeLiveBlock(next, start, values);
      panel::RefreshAlarmCode(next);
      if (slot->HasState) {
        auto derived = DeriveEvents(slot->State, next, flight->Address, wallNow);
        events.insert(events.end(), derived.begin(), derived.end());
      }
      slot->State = next;
      slot->HasState = true;
      decoded = true;
    }
    parameters = valid && start == panel::kParamFirstRegister && count == panel::kParamCount &&
                 values.size() == panel::kParamCount;
  }
  // The controller the block came from, as its latest live block names it.
  std::vector<Word> controller;
  if (parameters && slot->HasState)
    controller = {slot->State.IdentNumber, slot->State.FirmwareVersion, slot->State.SerialNumber};

  // Everything above is settled before anyone is called, so a handler that raises leaves the
  // service consistent; the next frame goes out whatever they do.
  const auto call = [this](auto &&f) {
    try {
      f();
    } catch (...) {
      connection_.HandleApplicationException(std::current_exception());
    }
  };
  call([&] { FlushFrames(*flight, info); });
  const auto listeners = listeners_;
  if (slot) {
    for (TLineListener *l : listeners)
      call([&] { l->Health(flight->Address, slot->Health.Health()); });
    if (decoded)
      for (TLineListener *l : listeners)
        call([&] { l->LiveBlock(flight->Address, slot->State, wallNow); });
    if (parameters)
      for (TLineListener *l : listeners)
        call([&] { l->ParameterBlock(flight->Address, values, controller, wallNow); });
  }
  for (const TLineEvent &event : events)
    for (TLineListener *l : listeners)
      call([&] { l->Event(event); });
  if (flight->Done) {
    TReply reply;
    reply.Info = info;
    reply.Start = start;
    reply.Count = count;
    reply.Values = values;
    call([&] { flight->Done(reply); });
  }
  Pump();
}

void TLineService::LineLost() {
  running_ = false;
  const auto wallNow = TWallClock::now();
  std::vector<TLineEvent> events;
  for (auto &[address, slot] : slots_) {
    if (slot->Health.Health().Status != TUnitStatus::usLost)
      events.push_back({wallNow, address, TEventKind::ekUnitLost, 0, 0, {}});
    slot->Health.LineLost();
    slot->Health.SetBackoff(std::chrono::milliseconds(0));
  }
  // The exchange the loss cut short backed its unit off; the reopened line asks every unit
  // at once instead.
  scheduler_.AllDueNow();
  DropRequests();
  // The exchange on the line will not come back in any useful form (the owner closes the
  // connection); whoever asked hears of it now and the reopened line starts free.
  DropInFlight();
  const auto listeners = listeners_;
  for (const TLineEvent &event : events)
    for (TLineListener *l : listeners) {
      try {
        l->Event(event);
      } catch (...) {
        connection_.HandleApplicationException(std::current_exception());
      }
    }
}

void TLineService::LineClosed() {
  DropRequests();
  // Its reply is never handed back once the connection is closed; the reopened line starts
  // free instead of waiting for it to expire.
  DropInFlight();
}

void TLineService::DropInFlight() {
  if (!inFlight_)
    return;
  const std::unique_ptr<TInFlight> flight = std::move(inFlight_);
  heldFrames_.clear();
  if (flight->Done) {
    TRequest request;
    request.Address = flight->Address;
    try {
      flight->Done(Dropped(request));
    } catch (...) {
      connection_.HandleApplicationException(std::current_exception());
    }
  }
}

bool TLineService::RunUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout) {
  const auto deadline = TClock::now() + timeout;
  while (!done()) {
    const auto now = TClock::now();
    if (now >= deadline)
      return false;
    Pump();
    if (done())
      return true;
    const auto wake = std::min(NextWakeup(), deadline);
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - TClock::now());
    wait = std::clamp(wait, std::chrono::milliseconds(0), std::chrono::milliseconds(100));
    connection_.ProcessMessages(wait);
  }
  return true;
}

void TLineService::AddListener(TLineListener *listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void TLineService::RemoveListener(TLineListener *listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

TObserverId TLineService::AddFrameObserver(TFrameObserver observer) {
  const TObserverId id = nextObserverId_++;
  frameObservers_.emplace_back(id, std::move(observer));
  return id;
}

void TLineService::RemoveFrameObserver(TObserverId id) {
  std::erase_if(frameObservers_, [id](const auto &entry) { return entry.first == id; });
}

} // namespace line
