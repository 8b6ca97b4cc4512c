// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/trend_channels.h"

#include <array>
#include <cstdlib>

namespace history {

namespace {

using namespace recording;

constexpr std::array<TTrendChannel, kTrendCount> kTrends{{
    {chGenVoltageUN, "Tensão U-N", "V", 0},
    {chGenVoltageVN, "Tensão V-N", "V", 0},
    {chGenVoltageWN, "Tensão W-N", "V", 0},
    {chGenVoltageUV, "Tensão U-V", "V", 0},
    {chGenVoltageVW, "Tensão V-W", "V", 0},
    {chGenVoltageWU, "Tensão W-U", "V", 0},
    {chCurrentL1, "Corrente L1", "A", 0},
    {chCurrentL2, "Corrente L2", "A", 0},
    {chCurrentL3, "Corrente L3", "A", 0},
    {chActivePower, "Potência ativa", "kW", 1},
    {chReactivePower, "Potência reativa", "kvar", 1},
    {chPowerFactor, "Fator de potência", "", 2},
    {chGenFrequency, "Frequência do gerador", "Hz", 1},
    {chMainsVoltageRN, "Tensão da rede R-N", "V", 0},
    {chMainsVoltageSN, "Tensão da rede S-N", "V", 0},
    {chMainsVoltageTN, "Tensão da rede T-N", "V", 0},
    {chMainsVoltageRS, "Tensão da rede R-S", "V", 0},
    {chMainsVoltageST, "Tensão da rede S-T", "V", 0},
    {chMainsVoltageTR, "Tensão da rede T-R", "V", 0},
    {chMainsFrequency, "Frequência da rede", "Hz", 1},
    {chBatteryVoltage, "Tensão da bateria", "V", 1},
    {chOilPressure, "Pressão do óleo", "bar", 2},
    {chWaterTemperature, "Temperatura da água", "°C", 0},
    {chEngineSpeed, "Rotação", "rpm", 0},
}};

} // namespace

std::span<const TTrendChannel, kTrendCount> TrendChannels() {
  return kTrends;
}

std::string FormatScaled(std::int64_t raw, int decimals) {
  std::string digits =
      std::to_string(raw < 0 ? -static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw));
  if (decimals > 0) {
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  return raw < 0 ? "-" + digits : digits;
}

double Scaled(double raw, int decimals) {
  static constexpr double kDivisors[] = {1, 10, 100, 1000};
  return raw / kDivisors[decimals < 0 ? 0 : decimals > 3 ? 3 : decimals];
}

} // namespace history
