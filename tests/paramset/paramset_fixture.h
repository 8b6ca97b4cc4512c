// SPDX-License-Identifier: GPL-3.0-or-later
// Sets and blocks shared by the parameter-set tests.
#pragma once

#include <chrono>

#include "panel/params/parameter_block.h"
#include "paramset/param_set.h"

namespace paramset::test {

// A block the page shows as it is, with distinct values in the registers the tests change.
inline panel::TParamBlock TypicalBlock() {
  panel::TParamBlock b{};
  for (std::size_t i = 0; i < panel::kParamCount; ++i)
    b[i] = static_cast<std::uint16_t>(20 + i);
  b[panel::ParamIndex(401)] = 180;
  b[panel::ParamIndex(402)] = 250;
  b[panel::ParamIndex(419)] = 213;
  b[panel::ParamIndex(440)] = 150;
  b[panel::ParamIndex(424)] = 1;
  b[panel::ParamIndex(426)] = 2;
  b[panel::ParamIndex(428)] = 0;
  b[panel::ParamIndex(430)] = 0;
  b[panel::ParamIndex(432)] = 5;
  b[panel::ParamIndex(433)] = 0;
  b[panel::ParamIndex(435)] = 1; // "Termostato Aberto": temperature limits disabled
  b[panel::ParamIndex(439)] = 3; // "Sensor 0-10 Bar"
  b[panel::ParamIndex(442)] = 2; // "Pickup magnético"
  b[panel::ParamIndex(446)] = 1;
  return b;
}

inline TParamSet TypicalSet() {
  TParamSet set;
  set.Saved = std::chrono::sys_days{std::chrono::year{2026} / 12 / 21} + std::chrono::hours{4} +
              std::chrono::minutes{30};
  set.Unit = {"Gerador São José", 7};
  set.Controller = {123, 210, 4567};
  set.Values = TypicalBlock();
  return set;
}

} // namespace paramset::test
