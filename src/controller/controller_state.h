// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller state: what the panel knows of the selected controller, decoded from its
// live register block. Read by the LCD composer, the needles and the status LEDs.

#include <array>
#include <cstdint>
#include <stdexcept>

#include "controller/live_registers.h"

namespace panel {

// Fixed codes: the LCD composer and the stored state rely on these numbers.
enum class TOperatingMode : std::uint8_t {
  omNone = 0, // no mode bit set: the sign that the controller does not answer
  omOff = 1,
  omManual = 2,
  omAuto = 3,
  omTest = 4,
};

// Image of the live block, indexed by register number 1..61 (the numbers the requests carry),
// so code reads Regs[kRegAlarmCode] and never shifts by one.
class TRegisterImage {
public:
  // Returns the held value of register `reg`; raises std::out_of_range outside 1..61.
  std::uint16_t operator[](unsigned reg) const { return Values[Index(reg)]; }
  // Returns a reference to register `reg`; raises std::out_of_range outside 1..61.
  std::uint16_t &operator[](unsigned reg) { return Values[Index(reg)]; }
  // Sets every register to 0.
  void Clear() { Values.fill(0); }
  bool operator==(const TRegisterImage &) const = default;

private:
  static std::size_t Index(unsigned reg) {
    if (reg < kLiveFirstReg || reg > kLiveLastReg)
      throw std::out_of_range("live register out of range");
    return reg - kLiveFirstReg;
  }
  std::array<std::uint16_t, kLiveRegCount> Values{};
};

struct TControllerState {
  TRegisterImage Regs;               // last block read from register 1
  std::uint16_t IdentNumber = 0;     // register 1
  std::uint16_t FirmwareVersion = 0; // register 2, hundredths
  std::uint16_t SerialNumber = 0;    // register 3
  TOperatingMode Mode = TOperatingMode::omNone;
  bool MainsOnLoad = false;    // status bit 2
  bool GenOnLoad = false;      // status bit 3
  bool Starting = false;       // status bit 8
  bool Stopping = false;       // status bit 9
  bool CoolingDown = false;    // status bit 10
  std::uint8_t MaintDay = 0;   // register 58 bits 4..0
  std::uint8_t MaintMonth = 0; // register 58 bits 8..5
  std::uint8_t MaintYear = 0;  // register 58 bits 15..9
  std::uint8_t AlarmCode = 0;  // low byte of register 59, copied at each on-line LCD redraw

  bool operator==(const TControllerState &) const = default;
};

// The rules other parts of the panel apply to the state, kept here so they exist once.

// Copies the low byte of register 59 into AlarmCode (the LCD composer, at each on-line redraw).
void RefreshAlarmCode(TControllerState &state);

// An oil pressure above 1000 hundredths of a bar is a sensor fault: replaced by 0 in the image.
// Returns true when the value was replaced. Exactly 1000 stays.
bool ReplaceOutOfRangeOilPressure(TControllerState &state);

// A water temperature above 250 degrees is a sensor fault: replaced by 0 in the image.
// Returns true when the value was replaced. Exactly 250 stays.
bool ReplaceOutOfRangeWaterTemperature(TControllerState &state);

// Closing the connection: registers 1..61 become 0; every decoded field keeps its value
// until the next block.
void ClearImage(TControllerState &state);

} // namespace panel
