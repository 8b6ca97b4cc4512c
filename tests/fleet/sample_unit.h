// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A unit as the line service would hand it over after a valid block: values a hand can check
// (230 V, 60.0 Hz, 4.25 bar, 87 degrees, -12.5 kW, power factor 0.93, 1234.5 h).

#include "controller/live_block.h"
#include "controller/live_registers.h"
#include "fleet/unit/unit_snapshot.h"

namespace fleettest {

inline fleet::TUnitSnapshot SampleUnit(const std::string &id = "gmg-1", int address = 1) {
  fleet::TUnitSnapshot u;
  u.Id = id;
  u.Name = "Gerador principal";
  u.Address = address;
  u.HasState = true;
  auto &r = u.State.Regs;
  r[panel::kRegFirmwareVersion] = 123;
  r[panel::kRegSerialNumber] = 4711;
  r[panel::kRegGenVoltageUN] = 230;
  r[panel::kRegGenVoltageVN] = 231;
  r[panel::kRegGenVoltageWN] = 229;
  r[panel::kRegGenFrequency] = 600;
  r[panel::kRegOilPressure] = 425;
  r[panel::kRegWaterTemperature] = 87;
  r[panel::kRegTotalActivePower] = static_cast<std::uint16_t>(-125);
  r[panel::kRegTotalPowerFactor] = 93;
  r[panel::kRegHourMeterHigh] = 0x0043; // 4444200 s = 1234.5 h
  r[panel::kRegHourMeterLow] = 0xD028;
  r[panel::kRegAlarmCode] = 0x0003;
  r[panel::kRegStatusWord] = panel::kStatusMainsOk | panel::kStatusGenOnLoad | panel::kStatusModeAuto;
  std::vector<std::uint16_t> block(61);
  for (unsigned i = 1; i <= 61; ++i)
    block[i - 1] = r[i];
  panel::DecodeLiveBlock(u.State, 1, block);
  u.Health.State = fleet::TLinkState::lsAnswering;
  u.Health.Requests = 10;
  u.Health.Valid = 8;
  u.Health.NoReply = 1;
  u.Health.Invalid = 1;
  u.Health.MedianResponseMs = 21;
  u.Health.P95ResponseMs = 30;
  return u;
}

} // namespace fleettest
