// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/trend_channels.h"

#include <array>
#include <cstdlib>

#include "common/text.h"

namespace history {

namespace {

using namespace recording;

// Defines which recorded channels are shown as trends and how their raw integers become readable
// numbers. A trend is known elsewhere by its index in this table, so the row order is also the
// column order of the CSV, and header and values match because both walk the same table. A row's
// Decimals says how many digits of the raw value lie after the point; FormatScaled applies it to
// text, Scaled to a double.
constexpr std::array<TTrendChannel, kTrendCount> kTrends{{
    {chGenVoltageUN, Z48_NOOP("history", "Tensão U-N"), "V", 0},
    {chGenVoltageVN, Z48_NOOP("history", "Tensão V-N"), "V", 0},
    {chGenVoltageWN, Z48_NOOP("history", "Tensão W-N"), "V", 0},
    {chGenVoltageUV, Z48_NOOP("history", "Tensão U-V"), "V", 0},
    {chGenVoltageVW, Z48_NOOP("history", "Tensão V-W"), "V", 0},
    {chGenVoltageWU, Z48_NOOP("history", "Tensão W-U"), "V", 0},
    {chCurrentL1, Z48_NOOP("history", "Corrente L1"), "A", 0},
    {chCurrentL2, Z48_NOOP("history", "Corrente L2"), "A", 0},
    {chCurrentL3, Z48_NOOP("history", "Corrente L3"), "A", 0},
    {chActivePower, Z48_NOOP("history", "Potência ativa"), "kW", 1},
    {chReactivePower, Z48_NOOP("history", "Potência reativa"), "kvar", 1},
    {chPowerFactor, Z48_NOOP("history", "Fator de potência"), "", 2},
    {chGenFrequency, Z48_NOOP("history", "Frequência do gerador"), "Hz", 1},
    {chMainsVoltageRN, Z48_NOOP("history", "Tensão da rede R-N"), "V", 0},
    {chMainsVoltageSN, Z48_NOOP("history", "Tensão da rede S-N"), "V", 0},
    {chMainsVoltageTN, Z48_NOOP("history", "Tensão da rede T-N"), "V", 0},
    {chMainsVoltageRS, Z48_NOOP("history", "Tensão da rede R-S"), "V", 0},
    {chMainsVoltageST, Z48_NOOP("history", "Tensão da rede S-T"), "V", 0},
    {chMainsVoltageTR, Z48_NOOP("history", "Tensão da rede T-R"), "V", 0},
    {chMainsFrequency, Z48_NOOP("history", "Frequência da rede"), "Hz", 1},
    {chBatteryVoltage, Z48_NOOP("history", "Tensão da bateria"), "V", 1},
    {chOilPressure, Z48_NOOP("history", "Pressão do óleo"), "bar", 2},
    {chWaterTemperature, Z48_NOOP("history", "Temperatura da água"), "°C", 0},
    {chEngineSpeed, Z48_NOOP("history", "Rotação"), "rpm", 0},
}};

} // namespace

std::span<const TTrendChannel, kTrendCount> TrendChannels() {
  return kTrends;
}

std::string FormatScaled(std::int64_t raw, int decimals) {
  // The magnitude is taken in unsigned arithmetic, because the lowest int64 has no positive
  // counterpart and negating it as signed would overflow.
  std::string digits =
      std::to_string(raw < 0 ? -static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw));
  if (decimals > 0) {
    // Pads with zeros so that a digit is left before the point: raw 5 with 2 decimals becomes
    // "005", then "0.05". The sign is added last, so it does not count as a digit here.
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  return raw < 0 ? "-" + digits : digits;
}

double Scaled(double raw, int decimals) {
  static constexpr double kDivisors[] = {1, 10, 100, 1000};
  // The index is held to 0 to 3, the bounds of the table: -1 divides by 1, and 5 divides by 1000.
  return raw / kDivisors[decimals < 0 ? 0 : decimals > 3 ? 3 : decimals];
}

} // namespace history
