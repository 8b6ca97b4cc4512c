// SPDX-License-Identifier: GPL-3.0-or-later
// z48d's configuration from any text, and a command from any payload: either a configuration
// whose ids are valid topic levels or a TConfigError; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fleet/config/config_loader.h"
#include "fleet/mqtt/remote_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  try {
    const auto config = fleet::ParseConfig(text, "fuzz.toml");
    if (!fleet::IsValidId(config.Site) || config.Lines.empty())
      std::abort();
    for (const auto &line : config.Lines)
      for (const auto &unit : line.Units)
        if (!fleet::IsValidId(unit.Id) || unit.Address < 1 || unit.Address > 247)
          std::abort();
  } catch (const fleet::TConfigError &) {
  }
  (void)fleet::CheckCommand(text, false, 1700000000000, {true, true});
  return 0;
}
