// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line settings a bus scan tries, in the order it tries them, and what they cost on the line.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modbus/line_settings.h"

namespace line {

// Always 8 data bits: a Modbus RTU character has eight.
struct TScanSetting {
  std::uint32_t BaudRate = 9600;
  modbus::TParityScheme Parity = modbus::psNone;
  modbus::TStopBits StopBits = modbus::sb1;
  bool operator==(const TScanSetting &) const = default;
};

// "19200 8E1", "9600 8N2".
std::string SettingText(const TScanSetting &setting);
// Parses SettingText's form; nullopt when it is not one.
std::optional<TScanSetting> ParseSettingText(const std::string &text);

// Every candidate: the rates 1200 to 115200, each with no parity, even, odd, and no parity with
// two stop bits. The rates most used on generator lines come first (9600, 19200, then the
// faster ones, then the slower); within a rate the framings stay together, so that bytes heard
// at one of them lead straight to the others.
std::vector<TScanSetting> ScanCandidates();
// Tried over the whole address range when no candidate got an answer at the likely addresses:
// the panel's own setting and the Modbus default.
std::vector<TScanSetting> FallbackSettings();
// The addresses probed for each candidate, most likely first: 1..5 and 247, those inside
// [from, to]; when none is, the first six of the range.
std::vector<std::uint8_t> LikelyAddresses(std::uint8_t from, std::uint8_t to);

// Time of `characters` characters at `setting` (start, 8 data, parity and stop bits).
std::chrono::microseconds LineTime(const TScanSetting &setting, std::size_t characters);

// The setting a connection is at (8 data bits assumed), or nullopt for a custom rate of 0.
struct TConnectionLine {
  modbus::TBaudRate BaudRate;
  std::uint32_t CustomBaudRate;
  modbus::TParityScheme Parity;
  modbus::TStopBits StopBits;
};
TScanSetting SettingOf(const TConnectionLine &line);
// `setting` as the connection's enumeration (brCustom with the rate when it has no value of
// its own).
TConnectionLine ConnectionLineOf(const TScanSetting &setting);

} // namespace line
