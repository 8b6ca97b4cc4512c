// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter set: one controller's parameter block with where and when it was read, as the
// parameter-set file keeps it.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text.h"
#include "panel/params/parameter_block.h"

namespace paramset {

// The file format this program writes; it reads this version and the older ones.
inline constexpr int kParamSetFormatVersion = 1;

// Registers 1 to 3 of the live block.
struct TControllerIdent {
  std::uint16_t Identification = 0; // register 1
  std::uint16_t Firmware = 0;       // register 2, hundredths (210 = 2.10)
  std::uint16_t Serial = 0;         // register 3

  bool operator==(const TControllerIdent &) const = default;
};

// Takes registers 1 to 3 from a live block delivered from register 1. Throws
// std::invalid_argument when fewer than three values were delivered.
TControllerIdent IdentFromLiveBlock(std::span<const std::uint16_t> fromRegister1);

// The generator the block was read from, as the generator list names it.
struct TParamSetUnit {
  std::string Name;
  int Address = 1; // 1..247

  bool operator==(const TParamSetUnit &) const = default;
};

struct TParamSet {
  int Version = kParamSetFormatVersion;
  std::chrono::sys_seconds Saved{};
  TParamSetUnit Unit;
  TControllerIdent Controller;
  panel::TParamBlock Values{}; // index 0 = register 401; every value one the page can show

  bool operator==(const TParamSet &) const = default;
};

// A parameter-set file or set that cannot be used. Text() is the message for the operator
// (what() its Portuguese); Field() names the field at fault ("parameters[3].raw",
// "unit.name"), empty when the fault is not in one field (a file that cannot be read,
// truncated JSON).
class TParamSetError : public std::runtime_error {
public:
  TParamSetError(std::string field, z48::TText message)
      : std::runtime_error(message.Portuguese()), field_(std::move(field)),
        text_(std::move(message)) {}
  const std::string &Field() const { return field_; }
  const z48::TText &Text() const { return text_; }

private:
  std::string field_;
  z48::TText text_;
};

// A value of the controller's block that the page cannot show, stored in the set as the page
// would write it back (register 425 holding 300 is stored as 120).
struct TParamAdjustment {
  std::uint16_t Register = 0;
  std::uint16_t Read = 0;   // what the controller holds
  std::uint16_t Stored = 0; // what the set keeps

  bool operator==(const TParamAdjustment &) const = default;
};

// Returns the set of a block just read from the controller. Values the page cannot show are
// stored as the page would write them back, so that every saved file opens again and never
// restores a value the page would refuse; each such value is added to `adjusted` (when given)
// for the window to tell the operator. Throws TParamSetError for a unit name that is not UTF-8
// or an address outside 1..247.
TParamSet MakeParamSet(const panel::TParamBlock &block, const TControllerIdent &controller,
                       const TParamSetUnit &unit, std::chrono::sys_seconds saved,
                       std::vector<TParamAdjustment> *adjusted = nullptr);

// Returns the operator's message for the values MakeParamSet() adjusted, empty when none:
// "O controlador tem valores que a página não mostra; foram salvos como a página os gravaria:
// “Entrada auxiliar 1: Tempo de atraso” 300 → 120." (one entry per value, "; " between them).
z48::TText DescribeAdjustments(const std::vector<TParamAdjustment> &adjusted,
                               char decimalSeparator);

// Throws TParamSetError naming `field`.name or `field`.address when the name is not UTF-8 or
// the address is outside 1..247.
void CheckParamSetUnit(const TParamSetUnit &unit, const std::string &field);

// Returns whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

} // namespace paramset
