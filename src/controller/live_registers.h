// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller's live register block (holding registers 1..61) as named constants, so no
// register number appears bare in the code.

#include <cstdint>

namespace panel {

inline constexpr unsigned kLiveFirstReg = 1;
inline constexpr unsigned kLiveLastReg = 61;
inline constexpr unsigned kLiveRegCount = kLiveLastReg - kLiveFirstReg + 1;

// Register numbers of the live block.
inline constexpr unsigned kRegIdentNumber = 1;     // shown plus 60000
inline constexpr unsigned kRegFirmwareVersion = 2; // hundredths: 123 = 1.23
inline constexpr unsigned kRegSerialNumber = 3;
inline constexpr unsigned kRegMainsVoltageRN = 4; // volts
inline constexpr unsigned kRegMainsVoltageSN = 5;
inline constexpr unsigned kRegMainsVoltageTN = 6;
inline constexpr unsigned kRegMainsVoltageRS = 7;
inline constexpr unsigned kRegMainsVoltageST = 8;
inline constexpr unsigned kRegMainsVoltageTR = 9;
inline constexpr unsigned kRegMainsFrequency = 10; // tenths of a hertz
inline constexpr unsigned kRegGenVoltageUN = 11;   // volts
inline constexpr unsigned kRegGenVoltageVN = 12;
inline constexpr unsigned kRegGenVoltageWN = 13;
inline constexpr unsigned kRegGenVoltageUV = 14; // feeds the voltmeter
inline constexpr unsigned kRegGenVoltageVW = 15;
inline constexpr unsigned kRegGenVoltageWU = 16;
inline constexpr unsigned kRegGenFrequency = 17; // tenths of a hertz
inline constexpr unsigned kRegCurrentL1 = 18;    // amperes
inline constexpr unsigned kRegCurrentL2 = 19;
inline constexpr unsigned kRegCurrentL3 = 20;
inline constexpr unsigned kRegActivePowerL1 = 21; // signed, tenths of a kW
inline constexpr unsigned kRegActivePowerL2 = 22;
inline constexpr unsigned kRegActivePowerL3 = 23;
inline constexpr unsigned kRegReactivePowerL1 = 24; // signed, tenths of a kvar
inline constexpr unsigned kRegReactivePowerL2 = 25;
inline constexpr unsigned kRegReactivePowerL3 = 26;
inline constexpr unsigned kRegApparentPowerL1 = 27; // tenths of a kVA
inline constexpr unsigned kRegApparentPowerL2 = 28;
inline constexpr unsigned kRegApparentPowerL3 = 29;
inline constexpr unsigned kRegPowerFactorL1 = 30; // signed, hundredths
inline constexpr unsigned kRegPowerFactorL2 = 31;
inline constexpr unsigned kRegPowerFactorL3 = 32;
inline constexpr unsigned kRegTotalActivePower = 33;   // signed, tenths of a kW
inline constexpr unsigned kRegTotalReactivePower = 34; // signed, tenths of a kvar
inline constexpr unsigned kRegTotalApparentPower = 35; // tenths of a kVA
inline constexpr unsigned kRegTotalPowerFactor = 36;   // signed, hundredths
inline constexpr unsigned kRegBatteryVoltage = 37;     // tenths of a volt
inline constexpr unsigned kRegOilPressure = 38;        // hundredths of a bar
inline constexpr unsigned kRegWaterTemperature = 39;   // degrees Celsius
inline constexpr unsigned kRegEngineSpeed = 40;        // rpm
inline constexpr unsigned kRegCoolDownRemaining = 41;  // seconds
inline constexpr unsigned kRegHourMeterHigh = 42;      // 32-bit seconds, high word
inline constexpr unsigned kRegHourMeterLow = 43;
inline constexpr unsigned kRegEngineStarts = 44;
inline constexpr unsigned kRegMaintenanceHours = 47; // hour-meter reading when maintenance is due
inline constexpr unsigned kRegMaintenanceDate = 58;  // packed year/month/day
inline constexpr unsigned kRegAlarmCode = 59;        // low byte; high byte unused
inline constexpr unsigned kRegStatusWord = 60;

// Sensor readings above these are faults and are replaced by 0.
inline constexpr std::uint16_t kMaxOilPressure = 1000;     // hundredths of a bar
inline constexpr std::uint16_t kMaxWaterTemperature = 250; // degrees Celsius

// Register 58: yyyyyyym mmmddddd.
inline constexpr unsigned kMaintYearShift = 9;
inline constexpr std::uint16_t kMaintYearMask = 0x7F;
inline constexpr unsigned kMaintMonthShift = 5;
inline constexpr std::uint16_t kMaintMonthMask = 0x0F;
inline constexpr std::uint16_t kMaintDayMask = 0x1F;

// Register 60 bits. Bits 0..7 each drive one LED; bits 11..15 are unused.
inline constexpr std::uint16_t kStatusMainsOk = 1u << 0;
inline constexpr std::uint16_t kStatusGenOk = 1u << 1;
inline constexpr std::uint16_t kStatusMainsOnLoad = 1u << 2;
inline constexpr std::uint16_t kStatusGenOnLoad = 1u << 3;
inline constexpr std::uint16_t kStatusModeOff = 1u << 4;
inline constexpr std::uint16_t kStatusModeManual = 1u << 5;
inline constexpr std::uint16_t kStatusModeAuto = 1u << 6;
inline constexpr std::uint16_t kStatusModeTest = 1u << 7;
inline constexpr std::uint16_t kStatusStarting = 1u << 8;
inline constexpr std::uint16_t kStatusStopping = 1u << 9;
inline constexpr std::uint16_t kStatusCoolingDown = 1u << 10;

} // namespace panel
