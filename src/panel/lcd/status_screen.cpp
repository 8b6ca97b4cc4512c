// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/status_screen.h"

#include "controller/alarm_texts.h"
#include "panel/lcd/lcd_number_format.h"

namespace panel {
namespace {

// Every word is padded to 12 columns, so the time appended to it starts at column 13 and an
// eight-character HH:MM:SS ends exactly at column 20.
std::string_view ModeWord(TOperatingMode mode) {
  switch (mode) {
  case TOperatingMode::omOff:
    return "Inibido     ";
  case TOperatingMode::omManual:
    return "Manual      ";
  case TOperatingMode::omAuto:
    return "Automatico  ";
  case TOperatingMode::omTest:
    return "Teste       ";
  case TOperatingMode::omNone:
    break;
  }
  return "            ";
}

// The 15-column caption plus MM:SS fills the 20 cells: 125 seconds read 02:05, while 15360 seconds
// are 256 minutes and read 00:00.
std::string CoolDownLine(std::uint16_t seconds) {
  // The firmware keeps the minutes in a byte, so they wrap after 255.
  const auto minutes = static_cast<std::uint8_t>(seconds / 60);
  return "Resfriamento   " + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60U);
}

} // namespace

TStatusScreen ComposeStatusScreen(const TControllerState &state, std::string_view timeText) {
  TStatusScreen screen;
  screen.Lines.Line1 = std::string(ModeWord(state.Mode)) + std::string(timeText);
  if (state.AlarmCode != 0) {
    screen.ShowsAlarm = true;
    // A code without a text leaves Line2 empty, so the composer keeps the old line but still turns
    // it yellow.
    if (const auto text = AlarmText(state.AlarmCode)) {
      screen.Lines.Line2 = std::string(*text);
    }
  } else if (state.Stopping) {
    screen.Lines.Line2 = "       Parada       ";
  } else if (state.Starting) {
    screen.Lines.Line2 = "      Partida       ";
  } else if (state.CoolingDown) {
    screen.Lines.Line2 = CoolDownLine(state.Regs[kRegCoolDownRemaining]);
  } else if (state.MainsOnLoad) {
    screen.Lines.Line2 = "  Rede Alimentando  ";
  } else if (state.GenOnLoad) {
    screen.Lines.Line2 = " Grupo  Alimentando ";
  } else {
    // Spaces are written out because a line without a value would leave the previous status on the
    // display.
    screen.Lines.Line2 = std::string(20, ' ');
  }
  return screen;
}

} // namespace panel
