// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/unit/unit_values.h"

#include <cstdint>

#include "common/text.h"
#include "controller/live_registers.h"

namespace fleet {

namespace {

using panel::TControllerState;

// The register index is a template argument, so each instantiation is an ordinary function that
// fits TValueDef::Read and can stand in the constant table.
template <unsigned Reg> double Plain(const TControllerState &s) { return s.Regs[Reg]; }
// The divisor is a double because an integer division would lose the decimal: a raw 501 reads as
// 50.1.
template <unsigned Reg> double Tenths(const TControllerState &s) { return s.Regs[Reg] / 10.0; }
// Two decimals are kept here: a raw 345 reads as 3.45.
template <unsigned Reg> double Hundredths(const TControllerState &s) {
  return s.Regs[Reg] / 100.0;
}
// Powers and power factors are two's complement: a generator that feeds back reads negative.
template <unsigned Reg> double SignedTenths(const TControllerState &s) {
  // The cast to 16 bits signed must come before the division: 0xFFCE is 65486 unsigned but -50
  // signed, which reads as -5.0.
  return static_cast<std::int16_t>(s.Regs[Reg]) / 10.0;
}
template <unsigned Reg> double SignedHundredths(const TControllerState &s) {
  // Same order as in SignedTenths: 0xFFA1 becomes -95 and then -0.95.
  return static_cast<std::int16_t>(s.Regs[Reg]) / 100.0;
}
// Bit is a mask, not a bit number. The result is 1 or 0 as a double, so that yes/no values share
// the Read signature with the measured ones.
template <std::uint16_t Bit> double Status(const TControllerState &s) {
  return (s.Regs[panel::kRegStatusWord] & Bit) ? 1 : 0;
}
double HourMeterHours(const TControllerState &s) {
  // The high word is widened to unsigned 32 bits before the shift, so its top bit cannot run into
  // the sign of an int. With 1 in the high word and 20864 in the low one, the sum is 65536 + 20864
  // = 86400 seconds, which reads as 24 hours.
  const std::uint32_t secs = (std::uint32_t{s.Regs[panel::kRegHourMeterHigh]} << 16) |
                             s.Regs[panel::kRegHourMeterLow];
  return secs / 3600.0;
}
// Only the low byte is the code; the mask drops whatever the high byte holds, so 0x0105 reads as
// 5.
double AlarmCode(const TControllerState &s) { return s.Regs[panel::kRegAlarmCode] & 0xFF; }
// Built on AlarmCode rather than on the raw register, so the two published values cannot disagree:
// 0x0100 gives code 0 and no alarm.
double AlarmActive(const TControllerState &s) { return AlarmCode(s) != 0 ? 1 : 0; }

using K = TValueKind;
// The state class shared by the measured rows; the two running totals use "total_increasing"
// instead, and the alarm and status rows leave it empty.
constexpr std::string_view kM = "measurement";

// Each row gives key, name, unit, device class, state class, kind and reader, in the field order
// of TValueDef. The reader has to match the unit its key promises, since no scaling happens in
// this file after Read. Keys must stay unique, because FindValue stops at the first match. Active
// power, reactive power and power factor use the signed readers; apparent power is read unsigned.
const TValueDef kValues[] = {
    {"generator_voltage_un_v", Z48_NOOP("fleet", "Tensão do gerador U-N"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegGenVoltageUN>},
    {"generator_voltage_vn_v", Z48_NOOP("fleet", "Tensão do gerador V-N"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegGenVoltageVN>},
    {"generator_voltage_wn_v", Z48_NOOP("fleet", "Tensão do gerador W-N"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegGenVoltageWN>},
    {"generator_voltage_uv_v", Z48_NOOP("fleet", "Tensão do gerador U-V"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegGenVoltageUV>},
    {"generator_voltage_vw_v", Z48_NOOP("fleet", "Tensão do gerador V-W"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegGenVoltageVW>},
    {"generator_voltage_wu_v", Z48_NOOP("fleet", "Tensão do gerador W-U"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegGenVoltageWU>},
    {"generator_frequency_hz", Z48_NOOP("fleet", "Frequência do gerador"), "Hz", "frequency", kM, K::vkSensor, Tenths<panel::kRegGenFrequency>},
    {"mains_voltage_rn_v", Z48_NOOP("fleet", "Tensão da rede R-N"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegMainsVoltageRN>},
    {"mains_voltage_sn_v", Z48_NOOP("fleet", "Tensão da rede S-N"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegMainsVoltageSN>},
    {"mains_voltage_tn_v", Z48_NOOP("fleet", "Tensão da rede T-N"), "V", "voltage", kM, K::vkSensor, Plain<panel::kRegMainsVoltageTN>},
    {"mains_frequency_hz", Z48_NOOP("fleet", "Frequência da rede"), "Hz", "frequency", kM, K::vkSensor, Tenths<panel::kRegMainsFrequency>},
    {"current_l1_a", Z48_NOOP("fleet", "Corrente L1"), "A", "current", kM, K::vkSensor, Plain<panel::kRegCurrentL1>},
    {"current_l2_a", Z48_NOOP("fleet", "Corrente L2"), "A", "current", kM, K::vkSensor, Plain<panel::kRegCurrentL2>},
    {"current_l3_a", Z48_NOOP("fleet", "Corrente L3"), "A", "current", kM, K::vkSensor, Plain<panel::kRegCurrentL3>},
    {"active_power_kw", Z48_NOOP("fleet", "Potência ativa"), "kW", "power", kM, K::vkSensor, SignedTenths<panel::kRegTotalActivePower>},
    {"reactive_power_kvar", Z48_NOOP("fleet", "Potência reativa"), "kvar", "reactive_power", kM, K::vkSensor, SignedTenths<panel::kRegTotalReactivePower>},
    {"apparent_power_kva", Z48_NOOP("fleet", "Potência aparente"), "kVA", "apparent_power", kM, K::vkSensor, Tenths<panel::kRegTotalApparentPower>},
    {"power_factor", Z48_NOOP("fleet", "Fator de potência"), "", "power_factor", kM, K::vkSensor, SignedHundredths<panel::kRegTotalPowerFactor>},
    {"battery_voltage_v", Z48_NOOP("fleet", "Tensão da bateria"), "V", "voltage", kM, K::vkSensor, Tenths<panel::kRegBatteryVoltage>},
    {"oil_pressure_bar", Z48_NOOP("fleet", "Pressão do óleo"), "bar", "pressure", kM, K::vkSensor, Hundredths<panel::kRegOilPressure>},
    {"water_temperature_c", Z48_NOOP("fleet", "Temperatura da água"), "°C", "temperature", kM, K::vkSensor, Plain<panel::kRegWaterTemperature>},
    {"engine_speed_rpm", Z48_NOOP("fleet", "Rotação do motor"), "rpm", "", kM, K::vkSensor, Plain<panel::kRegEngineSpeed>},
    {"hour_meter_h", Z48_NOOP("fleet", "Horímetro"), "h", "duration", "total_increasing", K::vkSensor, HourMeterHours},
    {"engine_starts", Z48_NOOP("fleet", "Partidas do motor"), "", "", "total_increasing", K::vkSensor, Plain<panel::kRegEngineStarts>},
    {"alarm_code", Z48_NOOP("fleet", "Código do alarme"), "", "", "", K::vkSensor, AlarmCode},
    {"alarm", Z48_NOOP("fleet", "Alarme"), "", "problem", "", K::vkBinary, AlarmActive},
    {"mains_ok", Z48_NOOP("fleet", "Rede normal"), "", "power", "", K::vkBinary, Status<panel::kStatusMainsOk>},
    {"generator_ok", Z48_NOOP("fleet", "Gerador normal"), "", "power", "", K::vkBinary, Status<panel::kStatusGenOk>},
    {"mains_on_load", Z48_NOOP("fleet", "Rede em carga"), "", "", "", K::vkBinary, Status<panel::kStatusMainsOnLoad>},
    {"generator_on_load", Z48_NOOP("fleet", "Gerador em carga"), "", "", "", K::vkBinary, Status<panel::kStatusGenOnLoad>},
    {"mode_off", Z48_NOOP("fleet", "Modo desligado"), "", "", "", K::vkBinary, Status<panel::kStatusModeOff>},
    {"mode_manual", Z48_NOOP("fleet", "Modo manual"), "", "", "", K::vkBinary, Status<panel::kStatusModeManual>},
    {"mode_auto", Z48_NOOP("fleet", "Modo automático"), "", "", "", K::vkBinary, Status<panel::kStatusModeAuto>},
    {"mode_test", Z48_NOOP("fleet", "Modo teste"), "", "", "", K::vkBinary, Status<panel::kStatusModeTest>},
};

} // namespace

// The span refers to the static table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const TValueDef> ValueDefs() { return kValues; }

// A linear search with an exact, case-sensitive comparison. The pointer leads into the static
// table, so the caller must not free it, and has to check for nullptr when the key may be unknown.
const TValueDef *FindValue(std::string_view key) {
  for (const auto &v : kValues)
    if (v.Key == key)
      return &v;
  return nullptr;
}

std::string_view ModeName(panel::TOperatingMode mode) {
  // The switch has no default, so a compiler that warns about unhandled enumerators can point here
  // when a mode is added.
  switch (mode) {
  case panel::TOperatingMode::omOff:
    return "off";
  case panel::TOperatingMode::omManual:
    return "manual";
  case panel::TOperatingMode::omAuto:
    return "auto";
  case panel::TOperatingMode::omTest:
    return "test";
  // omNone shares the final return with any value outside the enumerators, so the name is never
  // empty.
  case panel::TOperatingMode::omNone:
    break;
  }
  return "none";
}

} // namespace fleet
