// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/generator_model.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

constexpr double kNominalRpm = 1800; // four poles at 60 Hz
constexpr double kStarterRpm = 250;  // what the starter motor alone turns
constexpr double kFiringDelay = 1.0; // seconds of cranking before the engine fires
constexpr double kRunUpRate = 600;   // rpm per second once firing
constexpr double kRunDownRate = 450; // rpm per second with the fuel cut
constexpr double kRestSeconds = 5;   // pause between failed start attempts
constexpr double kStep = 0.05;       // seconds per integration step

} // namespace

bool IsKnownKey(uint16_t code) {
  return code <= 5 || code == 8 || code == 9;
}

GeneratorModel::GeneratorModel(uint64_t seed) : noise_(seed) {}

bool GeneratorModel::GeneratorOk() const {
  return (phase_ == EnginePhase::Running && stableFor_ > 0) || phase_ == EnginePhase::CoolingDown;
}

uint16_t GeneratorModel::CoolDownLeft() const {
  return phase_ == EnginePhase::CoolingDown ? static_cast<uint16_t>(std::ceil(coolDownLeft_)) : 0;
}

void GeneratorModel::Advance(double seconds, const ParameterBlock &params) {
  clock_ = 0;
  while (seconds > 0) {
    double dt = std::min(seconds, kStep);
    Step(dt, params);
    clock_ += dt;
    NoteChanges();
    seconds -= dt;
  }
}

void GeneratorModel::NoteChanges() {
  bool wasRunning = seenPhase_ != EnginePhase::Stopped && seenPhase_ != EnginePhase::Resting;
  if (phase_ == EnginePhase::Cranking && seenPhase_ != EnginePhase::Cranking)
    events_.push_back({clock_, "start"});
  if (phase_ == EnginePhase::Stopped && wasRunning)
    events_.push_back({clock_, "stop"});
  seenPhase_ = phase_;
  if (load_ != seenLoad_) {
    if (seenLoad_ == LoadSwitch::Generator)
      events_.push_back({clock_, "load_off"});
    if (seenLoad_ == LoadSwitch::Mains)
      events_.push_back({clock_, "mains_load_off"});
    if (load_ == LoadSwitch::Generator)
      events_.push_back({clock_, "load_on"});
    if (load_ == LoadSwitch::Mains)
      events_.push_back({clock_, "mains_load_on"});
    seenLoad_ = load_;
  }
}

std::vector<ModelEvent> GeneratorModel::TakeEvents() {
  std::vector<ModelEvent> out;
  out.swap(events_);
  return out;
}

void GeneratorModel::BeginStart() {
  phase_ = EnginePhase::Cranking;
  phaseTime_ = 0;
  ++attempt_;
  ++starts_;
}

void GeneratorModel::BeginCoolDown(const ParameterBlock &params) {
  if (params.CoolDownSeconds() <= 0) {
    BeginStop();
    return;
  }
  phase_ = EnginePhase::CoolingDown;
  coolDownLeft_ = params.CoolDownSeconds();
  if (load_ == LoadSwitch::Generator || pendingLoad_ == LoadSwitch::Generator)
    Transfer(LoadSwitch::Open);
}

void GeneratorModel::BeginStop() {
  if (phase_ == EnginePhase::Stopped)
    return;
  phase_ = EnginePhase::Stopping;
  phaseTime_ = 0;
  if (load_ == LoadSwitch::Generator || pendingLoad_ == LoadSwitch::Generator)
    Transfer(LoadSwitch::Open);
}

void GeneratorModel::Transfer(LoadSwitch target) {
  if (target == pendingLoad_ && (target == load_ || transferLeft_ != 0))
    return;
  // Both switches are interlocked: the closed one opens first, the other closes after the
  // transfer interval (counted in Step).
  if (target == LoadSwitch::Open) {
    load_ = pendingLoad_ = LoadSwitch::Open;
    transferLeft_ = 0;
    return;
  }
  pendingLoad_ = target;
  transferLeft_ = load_ == LoadSwitch::Open ? 1e-9 : -1; // -1: gap not yet started
  load_ = LoadSwitch::Open;
}

void GeneratorModel::SetMains(bool present) {
  if (present == mainsPresent_)
    return;
  mainsPresent_ = present;
  clock_ = 0; // a command acts at the moment it is read
  events_.push_back({clock_, present ? "mains_on" : "mains_off"});
  mainsOkFor_ = 0;
  mainsFailFor_ = 0;
  // The mains contactor is held by the mains itself: it drops out when the mains goes.
  if (!present && (load_ == LoadSwitch::Mains || pendingLoad_ == LoadSwitch::Mains))
    Transfer(LoadSwitch::Open);
  NoteChanges();
}

void GeneratorModel::RaiseAlarm(uint8_t code) {
  if (code == 0) {
    ClearAlarm();
    return;
  }
  alarm_ = code;
  silenced_ = false;
  // Every alarm of this controller is a shutdown alarm: no cool-down.
  BeginStop();
  NoteChanges();
}

void GeneratorModel::ClearAlarm() {
  alarm_ = 0;
  silenced_ = false;
  attempt_ = 0;
}

void GeneratorModel::PressKey(Key key, const ParameterBlock &params) {
  clock_ = 0;
  PressKeyNow(key, params);
  NoteChanges();
}

void GeneratorModel::PressKeyNow(Key key, const ParameterBlock &params) {
  bool manual = mode_ == OperatingMode::Manual;
  bool switches = manual || mode_ == OperatingMode::Test;
  switch (key) {
  case Key::Stop:
    if (!manual)
      break;
    // First press: off load and cool down; a press while cooling down stops at once.
    if (phase_ == EnginePhase::Running)
      BeginCoolDown(params);
    else if (phase_ != EnginePhase::Stopped)
      BeginStop();
    break;
  case Key::Start:
    if (manual && alarm_ == 0 && phase_ == EnginePhase::Stopped) {
      attempt_ = 0;
      BeginStart();
    }
    break;
  case Key::GeneratorSwitch:
    if (!switches)
      break;
    if (load_ == LoadSwitch::Generator || pendingLoad_ == LoadSwitch::Generator) {
      testOnLoad_ = false;
      Transfer(LoadSwitch::Open);
    } else if (GeneratorOk() && phase_ == EnginePhase::Running) {
      // A test run on load: the set keeps it until the key again or the end of the test.
      testOnLoad_ = mode_ == OperatingMode::Test;
      Transfer(LoadSwitch::Generator);
    }
    break;
  case Key::MainsSwitch:
    if (!switches)
      break;
    if (load_ == LoadSwitch::Mains || pendingLoad_ == LoadSwitch::Mains)
      Transfer(LoadSwitch::Open);
    else if (mainsPresent_)
      Transfer(LoadSwitch::Mains);
    break;
  case Key::Config:
    break; // opens the controller's own set-up menu; nothing shows in the registers
  case Key::Reset:
    if (alarm_ == 0)
      break;
    if (!silenced_)
      silenced_ = true; // first press: horn off, alarm stays
    else
      ClearAlarm();
    break;
  case Key::ModeDown:
    testOnLoad_ = false;
    if (mode_ != OperatingMode::Off)
      mode_ = static_cast<OperatingMode>(static_cast<int>(mode_) - 1);
    break;
  case Key::ModeUp:
    testOnLoad_ = false;
    if (mode_ != OperatingMode::Test)
      mode_ = static_cast<OperatingMode>(static_cast<int>(mode_) + 1);
    break;
  }
}

void GeneratorModel::Automatic(const ParameterBlock &params) {
  switch (mode_) {
  case OperatingMode::Off:
    if (phase_ != EnginePhase::Stopped && phase_ != EnginePhase::Stopping)
      BeginStop();
    if (mainsPresent_)
      Transfer(LoadSwitch::Mains);
    break;
  case OperatingMode::Manual:
    break;
  case OperatingMode::Auto:
  case OperatingMode::Test: {
    bool test = mode_ == OperatingMode::Test;
    bool mainsGood = mainsPresent_ && mainsOkFor_ >= params.MainsSettleSeconds();
    bool wantEngine = test || !mainsPresent_;
    if (wantEngine && phase_ == EnginePhase::CoolingDown) {
      phase_ = EnginePhase::Running; // needed again: back from cool-down, still at speed
      phaseTime_ = params.GeneratorSettleSeconds();
    }
    if (wantEngine && alarm_ == 0 && phase_ == EnginePhase::Stopped &&
        (test || mainsFailFor_ >= params.StartDelaySeconds())) {
      attempt_ = 0;
      BeginStart();
    }
    if (test && testOnLoad_) {
      if (!GeneratorOk() || alarm_ != 0)
        testOnLoad_ = false; // the set has stopped delivering: the mains takes over below
      else
        break;
    }
    if (!mainsPresent_) {
      if (GeneratorOk() && phase_ == EnginePhase::Running)
        Transfer(LoadSwitch::Generator);
    } else if (load_ != LoadSwitch::Generator || mainsGood) {
      // Back to the mains only once it has been steady for the settling time.
      Transfer(LoadSwitch::Mains);
      if (!test && phase_ == EnginePhase::Running && mainsGood)
        BeginCoolDown(params);
    }
    break;
  }
  }
}

void GeneratorModel::Step(double dt, const ParameterBlock &params) {
  phaseTime_ += dt;
  if (mainsPresent_)
    mainsOkFor_ += dt;
  else
    mainsFailFor_ += dt;

  switch (phase_) {
  case EnginePhase::Stopped:
    rpm_ = 0;
    break;
  case EnginePhase::Cranking:
    if (phaseTime_ < kFiringDelay)
      rpm_ = kStarterRpm * phaseTime_ / kFiringDelay;
    else
      rpm_ += kRunUpRate * dt;
    if (rpm_ >= std::clamp(params.CrankCutRpm(), 100.0, 1700.0)) {
      phase_ = EnginePhase::RunningUp; // starter disengaged
      phaseTime_ = 0;
    } else if (phaseTime_ >= params.CrankSeconds()) {
      phase_ = EnginePhase::Resting;
      phaseTime_ = 0;
      if (attempt_ >= std::max(1, params.StartAttempts()))
        RaiseAlarm(1); // start failure
    }
    break;
  case EnginePhase::Resting:
    rpm_ = std::max(0.0, rpm_ - kRunDownRate * dt);
    if (alarm_ != 0)
      phase_ = EnginePhase::Stopped;
    else if (phaseTime_ >= kRestSeconds)
      BeginStart();
    break;
  case EnginePhase::RunningUp:
    rpm_ += kRunUpRate * dt;
    if (rpm_ >= kNominalRpm) {
      rpm_ = kNominalRpm;
      phase_ = EnginePhase::Running;
      phaseTime_ = 0;
      stableFor_ = 0;
    }
    break;
  case EnginePhase::Running:
    rpm_ = kNominalRpm;
    if (phaseTime_ >= params.GeneratorSettleSeconds())
      stableFor_ += dt;
    break;
  case EnginePhase::CoolingDown:
    rpm_ = kNominalRpm;
    coolDownLeft_ -= dt;
    if (coolDownLeft_ <= 0)
      BeginStop();
    break;
  case EnginePhase::Stopping:
    rpm_ = std::max(0.0, rpm_ - kRunDownRate * dt);
    if (rpm_ <= 0) {
      phase_ = EnginePhase::Stopped;
      phaseTime_ = 0;
    }
    break;
  }

  if (rpm_ > kStarterRpm && phase_ != EnginePhase::Cranking)
    runSeconds_ += dt;
  // Water warms towards 85 C while running (time constant 5 min), cools towards 30 C otherwise.
  double target = rpm_ > kStarterRpm ? 85.0 : 30.0;
  double tau = rpm_ > kStarterRpm ? 300.0 : 900.0;
  waterTemp_ += (target - waterTemp_) * (dt / tau);

  if (transferLeft_ != 0) {
    if (transferLeft_ < 0)
      transferLeft_ = std::max(params.TransferGapSeconds(), 1e-9);
    transferLeft_ -= dt;
    if (transferLeft_ <= 0) {
      transferLeft_ = 0;
      bool possible = pendingLoad_ == LoadSwitch::Mains ? mainsPresent_ : GeneratorOk();
      load_ = possible ? pendingLoad_ : LoadSwitch::Open;
      pendingLoad_ = load_;
    }
  }
  // The generator contactor drops when the generator stops delivering.
  if (load_ == LoadSwitch::Generator && !GeneratorOk())
    Transfer(LoadSwitch::Open);
  Automatic(params);
}

} // namespace sim
