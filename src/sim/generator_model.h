// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/parameter_block.h"
#include "sim/seeded_random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Operating modes in the order of the mode keys (down: towards Off, up: towards Test).
enum class OperatingMode { Off, Manual, Auto, Test };
enum class EnginePhase { Stopped, Cranking, RunningUp, Running, CoolingDown, Stopping, Resting };
enum class LoadSwitch { Open, Mains, Generator };

// Key codes of register 30008, as the controller's own keypad produces them.
enum class Key : uint16_t {
  Stop = 0,
  Start = 1,
  GeneratorSwitch = 2, // "Grupo I/0"
  MainsSwitch = 3,     // "Rede I/0"
  Config = 4,
  Reset = 5,
  ModeDown = 8,
  ModeUp = 9,
};
// True for the codes the controller acts on; others are refused with exception 03.
bool IsKnownKey(uint16_t code);

// Something the set did, for the request log: "start" (a start attempt begins), "stop" (the
// engine has come to rest), "load_on" / "load_off" (the generator's contactor closes / opens),
// "mains_load_on" / "mains_load_off" (the mains contactor), "mains_off" / "mains_on".
struct ModelEvent {
  double at = 0; // simulated seconds since the start of the Advance (or command) that saw it
  std::string kind;
};

// A generator set with its controller, mains supply and load, advanced in simulated time.
// The controller logic follows the delays of the parameter block it is given at each step.
class GeneratorModel {
public:
  explicit GeneratorModel(uint64_t seed);

  // Moves simulated time forward by `seconds`, in steps short enough for the start sequence.
  void Advance(double seconds, const ParameterBlock &params);
  void PressKey(Key key, const ParameterBlock &params);

  // Scenario controls (stdin commands and options).
  void SetMains(bool present);
  void RaiseAlarm(uint8_t code); // 0 clears
  void ClearAlarm();
  // A raw sensor reading replacing the model's (e.g. 1001 for a broken oil sensor); -1 = model.
  void OverrideOil(int raw) { oilOverride_ = raw; }
  void OverrideTemperature(int raw) { tempOverride_ = raw; }
  void OverrideBattery(int raw) { batteryOverride_ = raw; }
  // The mode as if the mode keys had been pressed until it showed.
  void SetMode(OperatingMode mode) {
    mode_ = mode;
    testOnLoad_ = false;
  }
  void SetHourMeter(uint32_t seconds) { runSeconds_ = seconds; }
  // The events since the last call, in order.
  std::vector<ModelEvent> TakeEvents();

  OperatingMode Mode() const { return mode_; }
  EnginePhase Phase() const { return phase_; }
  LoadSwitch Load() const { return load_; }
  bool MainsPresent() const { return mainsPresent_; }
  bool GeneratorOk() const;
  uint8_t AlarmCode() const { return alarm_; }
  bool AlarmSilenced() const { return silenced_; }
  double Rpm() const { return rpm_; }
  uint32_t HourMeterSeconds() const { return static_cast<uint32_t>(runSeconds_); }
  uint16_t StartCount() const { return starts_; }
  uint16_t CoolDownLeft() const;
  double WaterTemperature() const { return waterTemp_; }
  int OilOverride() const { return oilOverride_; }
  int TemperatureOverride() const { return tempOverride_; }
  int BatteryOverride() const { return batteryOverride_; }
  // Noise source for the measurements read from this model.
  SeededRandom &Noise() const { return noise_; }

private:
  void Step(double dt, const ParameterBlock &params);
  void PressKeyNow(Key key, const ParameterBlock &params);
  void Automatic(const ParameterBlock &params);
  void BeginStart();
  void BeginCoolDown(const ParameterBlock &params);
  void BeginStop();
  void Transfer(LoadSwitch target);
  // Compares phase and contactors with what they were and notes the changes as events.
  void NoteChanges();

  OperatingMode mode_ = OperatingMode::Auto;
  EnginePhase phase_ = EnginePhase::Stopped;
  LoadSwitch load_ = LoadSwitch::Mains;
  LoadSwitch pendingLoad_ = LoadSwitch::Mains; // target while the transfer interval runs
  double transferLeft_ = 0;
  bool mainsPresent_ = true;
  double mainsOkFor_ = 1e9; // seconds the mains has been present (since long before start)
  double mainsFailFor_ = 0; // seconds it has been absent
  double phaseTime_ = 0;    // seconds in the current engine phase
  double stableFor_ = 0;    // seconds at nominal speed
  double coolDownLeft_ = 0;
  int attempt_ = 0;
  double rpm_ = 0;
  double runSeconds_ = 4'445'100; // about 1234.7 h on the meter when we arrive
  uint16_t starts_ = 321;
  double waterTemp_ = 32;
  uint8_t alarm_ = 0;
  bool silenced_ = false;
  int oilOverride_ = -1;
  int tempOverride_ = -1;
  int batteryOverride_ = -1;
  bool testOnLoad_ = false; // the operator put the load on the set in mode Test
  double clock_ = 0; // simulated seconds into the current Advance
  EnginePhase seenPhase_ = EnginePhase::Stopped;
  LoadSwitch seenLoad_ = LoadSwitch::Mains;
  std::vector<ModelEvent> events_;
  mutable SeededRandom noise_;
};

} // namespace sim
