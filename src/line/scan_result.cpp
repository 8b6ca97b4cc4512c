// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/scan_result.h"

#include <cstdio>

namespace line {

// Supplies the wording and number formats for what a scan finds, and the test that recognises a
// Z48Plus by its live block.
const char *const kProbablyDuplicateText = Z48_NOOP("line", "endereço provavelmente duplicado");

z48::TText KindText(TUnitKind kind) {
  switch (kind) {
  case TUnitKind::ukZ48Plus:
    return z48::TText("", "Z48Plus"); // the product's name in every language
  case TUnitKind::ukOtherDevice:
    return Z48_TEXT("line", "outro dispositivo Modbus");
  case TUnitKind::ukNoClearReply:
    return Z48_TEXT("line", "respostas ilegíveis");
  }
  return {};
}

std::string SerialText(modbus::Word serial) {
  char text[16];
  std::snprintf(text, sizeof text, "Z48P%05u", static_cast<unsigned>(serial));
  return text;
}

// The remainder is padded to two digits, so 205 gives "2.05" and not "2.5".
std::string FirmwareText(modbus::Word hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u", static_cast<unsigned>(hundredths / 100),
                static_cast<unsigned>(hundredths % 100));
  return text;
}

bool LooksLikeZ48PlusBlock(std::span<const modbus::Word> block) {
  if (block.size() != 61)
    return false;
  const modbus::Word status = block[59];
  const unsigned modes = (status >> 4) & 0xFu;
  // Clearing the lowest set bit must leave nothing: modes 2 passes (2 & 1 is 0), modes 6 fails (6
  // & 5 is 4).
  const bool oneMode = modes != 0 && (modes & (modes - 1)) == 0;
  return oneMode && (status & 0xF800u) == 0;
}

} // namespace line
