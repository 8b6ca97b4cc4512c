// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace sim {

// The controller's configuration, holding registers 401 to 447, indexed from 0 for 401.
// Writes are kept as sent: the controller stores what the panel writes back, including the
// values the panel's editors cannot show; only the start attempts (417) are held to 1..5, as
// a controller that limits a value does.
class ParameterBlock {
public:
  static constexpr uint16_t kFirst = 401;
  static constexpr uint16_t kCount = 47;

  ParameterBlock(); // factory defaults, all within the editors' ranges
  uint16_t Get(uint16_t reg) const { return values_[reg - kFirst]; }
  void Set(uint16_t reg, uint16_t value) { values_[reg - kFirst] = value; }
  const std::array<uint16_t, kCount> &Values() const { return values_; }
  // The value the controller keeps when `value` is written to `reg`.
  static uint16_t Accepted(uint16_t reg, uint16_t value) {
    if (reg == kStartAttemptsRegister)
      return value < 1 ? 1 : value > kMaxStartAttempts ? kMaxStartAttempts : value;
    return value;
  }
  static constexpr uint16_t kStartAttemptsRegister = 417;
  static constexpr uint16_t kMaxStartAttempts = 5;
  std::array<uint16_t, kCount> &Values() { return values_; }

  // The delays the generator model follows, in seconds.
  double MainsSettleSeconds() const { return Get(403); }     // "Estabilização Rede"
  double StartDelaySeconds() const { return Get(416); }      // "Tempo de espera"
  int StartAttempts() const { return Get(417); }             // "Tentativas de partida"
  double CrankSeconds() const { return Get(418); }           // "Tempo de partida"
  double CrankCutRpm() const { return Get(420); }            // "Rotação corte partida"
  double GeneratorSettleSeconds() const { return Get(421); } // "Atraso  estabilização"
  double TransferGapSeconds() const { return Get(422); }     // "Intervalo transferência"
  double CoolDownSeconds() const { return Get(423); }        // "Pré-resfriamento"

private:
  std::array<uint16_t, kCount> values_{};
};

} // namespace sim
