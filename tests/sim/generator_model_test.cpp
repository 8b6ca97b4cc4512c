// SPDX-License-Identifier: GPL-3.0-or-later
// The generator-set model behind z48sim, stepped directly: the sequences a controller runs.

#include "sim/generator_model.h"
#include "sim/live_block.h"
#include "sim/parameter_block.h"

#include <gtest/gtest.h>

using namespace sim;

namespace {

class GeneratorModelTest : public ::testing::Test {
protected:
  void Run(double seconds) { model.Advance(seconds, params); }
  void Press(Key k) { model.PressKey(k, params); }
  uint16_t Reg(int n) { return EncodeLiveBlock(model, {})[static_cast<size_t>(n - 1)]; }

  ParameterBlock params; // defaults: wait 3 s, crank 5 s, settle 5 s, gap 2 s, cool-down 60 s
  GeneratorModel model{7};
};

TEST_F(GeneratorModelTest, ManualStartLoadStopAndCoolDown) {
  Press(Key::ModeDown);
  ASSERT_EQ(model.Mode(), OperatingMode::Manual);
  Press(Key::Start);
  EXPECT_EQ(model.Phase(), EnginePhase::Cranking);
  EXPECT_EQ(model.StartCount(), 322);
  Run(0.5);
  EXPECT_EQ(Reg(60) & 0x0100, 0x0100); // starting
  Run(4);
  EXPECT_EQ(model.Phase(), EnginePhase::Running);
  EXPECT_FALSE(model.GeneratorOk()); // still settling
  Run(6);
  EXPECT_TRUE(model.GeneratorOk());
  EXPECT_EQ(Reg(17), 600);       // 60.0 Hz
  EXPECT_NEAR(Reg(40), 1800, 3); // rpm
  Press(Key::GeneratorSwitch);   // mains opens, generator closes after the gap
  EXPECT_EQ(model.Load(), LoadSwitch::Open);
  Run(2.1);
  EXPECT_EQ(model.Load(), LoadSwitch::Generator);
  EXPECT_EQ(Reg(60) & 0x000F, 0x000B); // mains OK, generator OK, generator on load
  Press(Key::Stop);
  EXPECT_EQ(model.Phase(), EnginePhase::CoolingDown);
  EXPECT_EQ(model.Load(), LoadSwitch::Open);
  EXPECT_EQ(Reg(41), 60);
  EXPECT_EQ(Reg(60) & 0x0400, 0x0400);
  Run(30.5);
  EXPECT_EQ(Reg(41), 30); // 29.5 s left, counted in whole seconds up
  Run(29.6);
  EXPECT_EQ(model.Phase(), EnginePhase::Stopping);
  EXPECT_EQ(Reg(60) & 0x0200, 0x0200);
  Run(5);
  EXPECT_EQ(model.Phase(), EnginePhase::Stopped);
  EXPECT_EQ(Reg(40), 0);
}

TEST_F(GeneratorModelTest, AutomaticTakesOverOnMainsFailureAndHandsBack) {
  model.SetMains(false);
  EXPECT_EQ(model.Load(), LoadSwitch::Open); // the mains contactor drops with the mains
  Run(2.5);
  EXPECT_EQ(model.Phase(), EnginePhase::Stopped); // waits "Tempo de espera" (3 s)
  Run(1);
  EXPECT_EQ(model.Phase(), EnginePhase::Cranking);
  Run(15);
  EXPECT_EQ(model.Load(), LoadSwitch::Generator);
  EXPECT_EQ(Reg(60), 0x004A); // generator OK, generator on load, Automatic
  model.SetMains(true);
  Run(9);
  EXPECT_EQ(model.Load(), LoadSwitch::Generator); // mains settling (10 s)
  Run(1.5);
  EXPECT_EQ(model.Phase(), EnginePhase::CoolingDown);
  Run(2.5);
  EXPECT_EQ(model.Load(), LoadSwitch::Mains);
  Run(65);
  EXPECT_EQ(model.Phase(), EnginePhase::Stopped);
  EXPECT_EQ(Reg(60), 0x0045);
}

TEST_F(GeneratorModelTest, ResetSilencesFirstAndClearsSecond) {
  model.RaiseAlarm(3);
  EXPECT_EQ(Reg(59), 3);
  Press(Key::Reset);
  EXPECT_TRUE(model.AlarmSilenced());
  EXPECT_EQ(Reg(59), 3);
  Press(Key::Reset);
  EXPECT_EQ(Reg(59), 0);
}

TEST_F(GeneratorModelTest, AlarmShutsDownWithoutCoolDownAndBlocksStart) {
  Press(Key::ModeDown);
  Press(Key::Start);
  Run(12);
  ASSERT_TRUE(model.GeneratorOk());
  model.RaiseAlarm(2);
  EXPECT_EQ(model.Phase(), EnginePhase::Stopping);
  Run(5);
  Press(Key::Start);
  EXPECT_EQ(model.Phase(), EnginePhase::Stopped);
}

TEST_F(GeneratorModelTest, StartFailureAfterTheLastAttempt) {
  params.Set(418, 1); // one second of cranking never reaches the 600 rpm cut-out
  Press(Key::ModeDown);
  Press(Key::Start);
  Run(30);
  EXPECT_EQ(model.AlarmCode(), 1);
  EXPECT_EQ(model.StartCount(), 324); // three attempts
  EXPECT_EQ(model.Phase(), EnginePhase::Stopped);
}

TEST_F(GeneratorModelTest, ModeKeysStepAndStopAtTheEnds) {
  const struct {
    Key key;
    OperatingMode after;
    uint16_t bit;
  } steps[] = {
      {Key::ModeUp, OperatingMode::Test, 0x80},   {Key::ModeUp, OperatingMode::Test, 0x80},
      {Key::ModeDown, OperatingMode::Auto, 0x40}, {Key::ModeDown, OperatingMode::Manual, 0x20},
      {Key::ModeDown, OperatingMode::Off, 0x10},  {Key::ModeDown, OperatingMode::Off, 0x10},
      {Key::Config, OperatingMode::Off, 0x10}};
  for (const auto &s : steps) {
    Press(s.key);
    EXPECT_EQ(model.Mode(), s.after);
    EXPECT_EQ(Reg(60) & 0xF0, s.bit);
  }
}

TEST_F(GeneratorModelTest, TestModeRunsTheEngineWithTheLoadOnTheMains) {
  Press(Key::ModeUp);
  Run(12);
  EXPECT_TRUE(model.GeneratorOk());
  EXPECT_EQ(model.Load(), LoadSwitch::Mains);
  Press(Key::ModeDown); // back to Automatic with the mains present: cool down and stop
  Run(0.1);
  EXPECT_EQ(model.Phase(), EnginePhase::CoolingDown);
}

TEST(LiveBlock, SignedQuantitiesAndPackedFields) {
  ParameterBlock params;
  GeneratorModel model(3);
  model.PressKey(Key::ModeDown, params);
  model.PressKey(Key::Start, params);
  model.Advance(12, params);
  model.PressKey(Key::GeneratorSwitch, params);
  model.Advance(3, params);
  LiveRegisters r = EncodeLiveBlock(model, {});
  auto s = [&r](int n) { return static_cast<int16_t>(r[static_cast<size_t>(n - 1)]); };
  // Phase 3 carries a leading load: negative reactive power and power factor.
  EXPECT_GT(s(21), 0);
  EXPECT_GT(s(24), 0);
  EXPECT_LT(s(26), 0);
  EXPECT_EQ(s(32), -95);
  EXPECT_EQ(s(30), 85);
  EXPECT_NEAR(s(33), s(21) + s(22) + s(23), 2);
  EXPECT_GT(r[17], 40); // current in phase 1
  EXPECT_EQ(PackMaintenanceDate(7, 4, 31), 0x0E9F);
  uint32_t meter = uint32_t(r[41]) << 16 | r[42];
  EXPECT_EQ(meter, model.HourMeterSeconds());
  model.OverrideOil(1001);
  model.OverrideTemperature(251);
  r = EncodeLiveBlock(model, {});
  EXPECT_EQ(r[37], 1001);
  EXPECT_EQ(r[38], 251);
}

} // namespace
