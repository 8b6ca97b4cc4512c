// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One recorded sample: the decoded values of a live block that matter over time, kept as the
// registers carry them (integers; Channels() gives each one's scale and unit).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "controller/controller_state.h"

namespace recording {

enum TChannel : std::uint8_t {
  chMainsVoltageRN,
  chMainsVoltageSN,
  chMainsVoltageTN,
  chMainsVoltageRS,
  chMainsVoltageST,
  chMainsVoltageTR,
  chMainsFrequency,
  chGenVoltageUN,
  chGenVoltageVN,
  chGenVoltageWN,
  chGenVoltageUV,
  chGenVoltageVW,
  chGenVoltageWU,
  chGenFrequency,
  chCurrentL1,
  chCurrentL2,
  chCurrentL3,
  chActivePower,
  chReactivePower,
  chApparentPower,
  chPowerFactor,
  chBatteryVoltage,
  chOilPressure,
  chWaterTemperature,
  chEngineSpeed,
  chHourMeter,
  chStatusWord,
  chAlarmCode,
  kChannelCount
};

struct TChannelInfo {
  const char *Column; // its name: aggregates' columns are <name>_min, _mean and _max
  double Scale;       // value x Scale = quantity in Unit
  const char *Unit;
  bool Aggregated; // measurements get min/mean/max; the status word and alarm code do not
};

// Returns the table of every channel, indexed by TChannel.
std::span<const TChannelInfo, kChannelCount> Channels();

struct TSample {
  std::int64_t TimeMs = 0; // Unix time, ms
  std::uint8_t Unit = 0;   // address
  std::array<std::int64_t, kChannelCount> Values{};
  bool operator==(const TSample &) const = default;
};

// A sample's values as files before version 4 stored them, one row each (read by the migration
// that moves them into blocks): one zigzag LEB128 varint per channel in TChannel order. A shorter
// blob, from a file written before a channel was added, leaves the channels it lacks at 0; bytes
// past the last channel are ignored.
std::string PackValues(const TSample &sample);
// Returns false (values as far as decoded) when the blob ends inside a varint.
bool UnpackValues(std::span<const std::uint8_t> blob, TSample &sample);

// The sample of a decoded live block (signed registers read as signed, the hour meter as its 32
// bits of seconds, the alarm code from the low byte of its register).
TSample SampleFromState(const panel::TControllerState &state, std::uint8_t unit,
                        std::int64_t timeMs);

// The decoded live block a sample was taken from, as far as the sample holds it: the recorded
// registers set as they were read, every other register 0 (the identity, the counters and the
// maintenance date are not recorded).
panel::TControllerState StateFromSample(const TSample &sample);

} // namespace recording
