// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sample.h"

#include <algorithm>

#include "controller/live_block.h"
#include "controller/live_registers.h"
#include "recording/varint.h"

namespace recording {

namespace {

// Column names are the stored format: never rename one, add new channels at the end.
constexpr std::array<TChannelInfo, kChannelCount> kChannels{{
    {"mains_v_rn", 1, "V", true},
    {"mains_v_sn", 1, "V", true},
    {"mains_v_tn", 1, "V", true},
    {"mains_v_rs", 1, "V", true},
    {"mains_v_st", 1, "V", true},
    {"mains_v_tr", 1, "V", true},
    {"mains_hz", 0.1, "Hz", true},
    {"gen_v_un", 1, "V", true},
    {"gen_v_vn", 1, "V", true},
    {"gen_v_wn", 1, "V", true},
    {"gen_v_uv", 1, "V", true},
    {"gen_v_vw", 1, "V", true},
    {"gen_v_wu", 1, "V", true},
    {"gen_hz", 0.1, "Hz", true},
    {"current_l1", 1, "A", true},
    {"current_l2", 1, "A", true},
    {"current_l3", 1, "A", true},
    {"active_power", 0.1, "kW", true},
    {"reactive_power", 0.1, "kvar", true},
    {"apparent_power", 0.1, "kVA", true},
    {"power_factor", 0.01, "", true},
    {"battery_v", 0.1, "V", true},
    {"oil_pressure", 0.01, "bar", true},
    {"water_temp", 1, "°C", true},
    {"engine_rpm", 1, "rpm", true},
    {"hour_meter_s", 1, "s", true},
    {"status_word", 1, "", false},
    {"alarm_code", 1, "", false},
}};

std::int64_t Signed(std::uint16_t raw) {
  return static_cast<std::int16_t>(raw);
}

} // namespace

// Callers index this by TChannel, so the rows of kChannels must stay in the enum's order. The
// compiler checks neither that nor a missing row: a channel added to the enum alone would get a
// zeroed last entry with a null Column.
std::span<const TChannelInfo, kChannelCount> Channels() {
  return kChannels;
}

// Zigzag keeps small negative values short: -1 becomes 1 and takes one byte, where its plain
// 64-bit pattern would take ten. The reserve allows two bytes per channel, enough for values from
// -8192 to 8191; larger ones, such as a long hour meter, just let the string grow.
std::string PackValues(const TSample &sample) {
  std::string blob;
  blob.reserve(kChannelCount * 2);
  for (const std::int64_t v : sample.Values)
    PutVarint(blob, Zigzag(static_cast<std::uint64_t>(v)));
  return blob;
}

// Only Values is written; TimeMs and Unit are left for the caller to set. On failure the channels
// before the broken varint are decoded and the rest keep what they held before.
bool UnpackValues(std::span<const std::uint8_t> blob, TSample &sample) {
  const std::uint8_t *at = blob.data();
  const std::uint8_t *const end = at + blob.size();
  for (std::size_t c = 0; c < kChannelCount; ++c) {
    // Ending exactly between two varints is the valid short form. A blob of 26 values fills
    // channels 0 to 25 and returns true with the last two at 0.
    if (at == end) {
      // The zeros are written explicitly because the caller's sample may still hold values from an
      // earlier use.
      std::fill(sample.Values.begin() + static_cast<std::ptrdiff_t>(c), sample.Values.end(), 0);
      return true;
    }
    std::uint64_t z;
    if (!GetVarint(at, end, z))
      return false;
    sample.Values[c] = static_cast<std::int64_t>(Unzigzag(z));
  }
  return true;
}

// Copies raw register values without scaling, so StateFromSample can put them back. A register
// that goes through Signed here must be a signed one, as the sign is carried into the stored value
// and its aggregates.
TSample SampleFromState(const panel::TControllerState &state, std::uint8_t unit,
                        std::int64_t timeMs) {
  using namespace panel;
  const TRegisterImage &r = state.Regs;
  TSample s;
  s.TimeMs = timeMs;
  s.Unit = unit;
  auto &v = s.Values;
  v[chMainsVoltageRN] = r[kRegMainsVoltageRN];
  v[chMainsVoltageSN] = r[kRegMainsVoltageSN];
  v[chMainsVoltageTN] = r[kRegMainsVoltageTN];
  v[chMainsVoltageRS] = r[kRegMainsVoltageRS];
  v[chMainsVoltageST] = r[kRegMainsVoltageST];
  v[chMainsVoltageTR] = r[kRegMainsVoltageTR];
  v[chMainsFrequency] = r[kRegMainsFrequency];
  v[chGenVoltageUN] = r[kRegGenVoltageUN];
  v[chGenVoltageVN] = r[kRegGenVoltageVN];
  v[chGenVoltageWN] = r[kRegGenVoltageWN];
  v[chGenVoltageUV] = r[kRegGenVoltageUV];
  v[chGenVoltageVW] = r[kRegGenVoltageVW];
  v[chGenVoltageWU] = r[kRegGenVoltageWU];
  v[chGenFrequency] = r[kRegGenFrequency];
  v[chCurrentL1] = r[kRegCurrentL1];
  v[chCurrentL2] = r[kRegCurrentL2];
  v[chCurrentL3] = r[kRegCurrentL3];
  v[chActivePower] = Signed(r[kRegTotalActivePower]);
  v[chReactivePower] = Signed(r[kRegTotalReactivePower]);
  v[chApparentPower] = r[kRegTotalApparentPower];
  v[chPowerFactor] = Signed(r[kRegTotalPowerFactor]);
  v[chBatteryVoltage] = r[kRegBatteryVoltage];
  v[chOilPressure] = r[kRegOilPressure];
  v[chWaterTemperature] = r[kRegWaterTemperature];
  v[chEngineSpeed] = r[kRegEngineSpeed];
  // The high word is widened to 64 bits before the shift, so a high word of 0x8000 or more stays
  // positive. High 1 and low 2 give 65538 seconds.
  v[chHourMeter] = (std::int64_t{r[kRegHourMeterHigh]} << 16) | r[kRegHourMeterLow];
  v[chStatusWord] = r[kRegStatusWord];
  // Only the low byte is kept, so 0x0105 is recorded as 5 and the high byte can't be restored from
  // the sample.
  v[chAlarmCode] = r[kRegAlarmCode] & 0xFF;
  return s;
}

// Works backwards from SampleFromState: it rebuilds the raw registers and runs them through the
// live block decoder, so that derived fields come from the same decoding as a live reply. A
// channel added to one of the two functions needs its counterpart in the other.
panel::TControllerState StateFromSample(const TSample &sample) {
  using namespace panel;
  const auto &v = sample.Values;
  // Starts at zero, so registers that no channel covers are decoded as 0.
  std::array<std::uint16_t, kLiveRegCount> regs{};
  // The array begins at kLiveFirstReg, hence the subtraction; a register outside the live block
  // would index out of bounds. The cast keeps the low 16 bits, which undoes Signed: -10 goes back
  // to 0xFFF6.
  auto set = [&regs](unsigned reg, std::int64_t value) {
    regs[reg - kLiveFirstReg] = static_cast<std::uint16_t>(value);
  };
  set(kRegMainsVoltageRN, v[chMainsVoltageRN]);
  set(kRegMainsVoltageSN, v[chMainsVoltageSN]);
  set(kRegMainsVoltageTN, v[chMainsVoltageTN]);
  set(kRegMainsVoltageRS, v[chMainsVoltageRS]);
  set(kRegMainsVoltageST, v[chMainsVoltageST]);
  set(kRegMainsVoltageTR, v[chMainsVoltageTR]);
  set(kRegMainsFrequency, v[chMainsFrequency]);
  set(kRegGenVoltageUN, v[chGenVoltageUN]);
  set(kRegGenVoltageVN, v[chGenVoltageVN]);
  set(kRegGenVoltageWN, v[chGenVoltageWN]);
  set(kRegGenVoltageUV, v[chGenVoltageUV]);
  set(kRegGenVoltageVW, v[chGenVoltageVW]);
  set(kRegGenVoltageWU, v[chGenVoltageWU]);
  set(kRegGenFrequency, v[chGenFrequency]);
  set(kRegCurrentL1, v[chCurrentL1]);
  set(kRegCurrentL2, v[chCurrentL2]);
  set(kRegCurrentL3, v[chCurrentL3]);
  set(kRegTotalActivePower, v[chActivePower]);
  set(kRegTotalReactivePower, v[chReactivePower]);
  set(kRegTotalApparentPower, v[chApparentPower]);
  set(kRegTotalPowerFactor, v[chPowerFactor]);
  set(kRegBatteryVoltage, v[chBatteryVoltage]);
  set(kRegOilPressure, v[chOilPressure]);
  set(kRegWaterTemperature, v[chWaterTemperature]);
  set(kRegEngineSpeed, v[chEngineSpeed]);
  set(kRegHourMeterHigh, v[chHourMeter] >> 16);
  set(kRegHourMeterLow, v[chHourMeter] & 0xFFFF);
  set(kRegStatusWord, v[chStatusWord]);
  set(kRegAlarmCode, v[chAlarmCode]);
  TControllerState state;
  DecodeLiveBlock(state, kLiveFirstReg, regs);
  // This takes nothing but the state, so the registers have to be decoded into it first.
  RefreshAlarmCode(state);
  return state;
}

} // namespace recording
