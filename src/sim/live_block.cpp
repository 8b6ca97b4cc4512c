// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/live_block.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// Turns the state of a generator model into the 61 register words a controller reports.
// EncodeLiveBlock starts from zeros, fills in identity, measurements and counters, then packs the
// status bits into register 60. Computed quantities pass through the two rounding helpers, which
// clamp to 16 bits so that an extreme value saturates instead of wrapping. Encoding draws from the
// model's own noise source, so reading an unchanged model twice can give different values.
uint16_t Unsigned(double v) {
  if (v <= 0)
    return 0;
  return v >= 65535 ? 65535 : static_cast<uint16_t>(std::lround(v));
}

// Two's complement in 16 bits, as the controller sends signed quantities.
uint16_t Signed(double v) {
  long r = std::lround(v);
  r = r < -32768 ? -32768 : (r > 32767 ? 32767 : r);
  // A power factor of -0.95, scaled to -95, goes out as 65441.
  return static_cast<uint16_t>(static_cast<int16_t>(r));
}

struct Phase {
  double volts; // phase to neutral
  double amps;
  double pf; // negative: leading (capacitive) load
};

} // namespace

uint16_t PackMaintenanceDate(uint8_t year, uint8_t month, uint8_t day) {
  // The masks keep an oversized field from spilling into its neighbour. Year 27, month 6, day 15
  // gives 13824 + 192 + 15 = 14031.
  return static_cast<uint16_t>(((year & 0x7F) << 9) | ((month & 0x0F) << 5) | (day & 0x1F));
}

LiveRegisters EncodeLiveBlock(const GeneratorModel &m, const ControllerIdentity &id) {
  // Registers skipped below, such as the mains group during an outage, read 0 because of this.
  LiveRegisters r{};
  auto reg = [&r](int n) -> uint16_t & { return r[static_cast<size_t>(n - 1)]; };
  SeededRandom &noise = m.Noise();

  reg(1) = id.identNumber;
  reg(2) = id.firmwareVersion;
  reg(3) = id.serialNumber;

  // 220/127 V mains at 60 Hz, phases a volt or so apart.
  if (m.MainsPresent()) {
    const double pn[3] = {127, 126, 128}, pp[3] = {220, 219, 221};
    for (int i = 0; i < 3; ++i) {
      reg(4 + i) = Unsigned(pn[i] + noise.Noise(1));
      reg(7 + i) = Unsigned(pp[i] + noise.Noise(1.5));
    }
    reg(10) = Unsigned(600 + noise.Noise(1));
  }

  // Generator output follows the engine speed (the regulator holds the voltage from ~90 %).
  double speed = m.Rpm() / 1800.0;
  // Below 360 rpm the output registers stay 0; at 900 rpm excitation is 0.56, so 127 V reads about
  // 71 V.
  double excitation = speed < 0.2 ? 0 : std::min(1.0, speed / 0.9);
  if (excitation > 0) {
    const double pn[3] = {127, 127, 126}, pp[3] = {220, 221, 219};
    for (int i = 0; i < 3; ++i) {
      reg(11 + i) = Unsigned(pn[i] * excitation + noise.Noise(1));
      reg(14 + i) = Unsigned(pp[i] * excitation + noise.Noise(1.5));
    }
    reg(17) = Unsigned(speed * 600 + noise.Noise(1));
  }

  // The current transformers sit on the generator output: current only with the load on it.
  if (m.Load() == LoadSwitch::Generator) {
    const Phase phases[3] = {{127, 48, 0.85}, {127, 52, 0.88}, {126, 45, -0.95}};
    double pt = 0, qt = 0, st = 0;
    for (int i = 0; i < 3; ++i) {
      double amps = phases[i].amps + noise.Noise(1);
      double s = phases[i].volts * amps / 1000.0; // kVA
      double pf = std::abs(phases[i].pf);
      double p = s * pf;
      // The sign of the power factor moves to the reactive power, while active power stays
      // positive: phase three gives about 5.4 kW and -1.8 kvar.
      double q = std::copysign(s * std::sqrt(1 - pf * pf), phases[i].pf);
      reg(18 + i) = Unsigned(amps);
      reg(21 + i) = Signed(p * 10);
      reg(24 + i) = Signed(q * 10);
      reg(27 + i) = Unsigned(s * 10);
      reg(30 + i) = Signed(phases[i].pf * 100);
      pt += p;
      qt += q;
      st += s;
    }
    reg(33) = Signed(pt * 10);
    reg(34) = Signed(qt * 10);
    reg(35) = Unsigned(st * 10);
    // Total power over total kVA, not a mean of the phases; without noise 16.38 / 18.37 gives 89.
    reg(36) = Signed(std::copysign(pt / st, qt) * 100);
  }

  bool cranking = m.Phase() == EnginePhase::Cranking;
  // An override of 0 counts as a reading; only negative values select the model.
  reg(37) = m.BatteryOverride() >= 0 ? static_cast<uint16_t>(m.BatteryOverride())
                                     : Unsigned(cranking ? 105 + noise.Noise(3)
                                                         : (m.Rpm() > 250 ? 138 : 126) +
                                                               noise.Noise(1));
  reg(38) = m.OilOverride() >= 0 ? static_cast<uint16_t>(m.OilOverride())
                                 : Unsigned(m.Rpm() > 0 ? 450 * speed + noise.Noise(3) : 0);
  reg(39) = m.TemperatureOverride() >= 0 ? static_cast<uint16_t>(m.TemperatureOverride())
                                         : Unsigned(m.WaterTemperature());
  reg(40) = Unsigned(m.Rpm() > 0 ? m.Rpm() + noise.Noise(3) : 0);
  reg(41) = m.CoolDownLeft();
  uint32_t hours = m.HourMeterSeconds();
  // High word first, in seconds: 4445100 splits into 67 and 54188.
  reg(42) = static_cast<uint16_t>(hours >> 16);
  reg(43) = static_cast<uint16_t>(hours & 0xFFFF);
  reg(44) = m.StartCount();
  reg(47) = id.maintenanceHours;
  reg(58) = PackMaintenanceDate(id.maintYear, id.maintMonth, id.maintDay);
  reg(59) = m.AlarmCode();

  uint16_t status = 0;
  auto bit = [&status](int n, bool on) {
    if (on)
      status = static_cast<uint16_t>(status | (1u << n));
  };
  bit(0, m.MainsPresent());
  bit(1, m.GeneratorOk());
  bit(2, m.Load() == LoadSwitch::Mains);
  bit(3, m.Load() == LoadSwitch::Generator);
  // One bit of 4 to 7 per mode, so the order of OperatingMode is part of the register layout.
  bit(4 + static_cast<int>(m.Mode()), true);
  // Stays set through the rest between start attempts.
  bit(8, cranking || m.Phase() == EnginePhase::Resting);
  bit(9, m.Phase() == EnginePhase::Stopping);
  bit(10, m.Phase() == EnginePhase::CoolingDown);
  reg(60) = status;
  return r;
}

} // namespace sim
