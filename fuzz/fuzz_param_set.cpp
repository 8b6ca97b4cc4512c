// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter-set files from anywhere: opening one either gives a set or refuses it with the
// operator's message, never another exception, and a set that opened saves and opens again
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "paramset/param_set_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  paramset::TParamSet set;
  try {
    set = paramset::ParamSetFromJson(bytes);
  } catch (const paramset::TParamSetError &) {
    return 0;
  }
  for (const char separator : {',', '.'})
    if (!(paramset::ParamSetFromJson(paramset::ParamSetToJson(set, separator)) == set))
      std::abort();
  return 0;
}
