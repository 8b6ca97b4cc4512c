// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a bus scan found: the line's settings and every unit that answered, with what it said.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/text.h"
#include "line/scan_settings.h"
#include "modbus/modbus_types.h"

namespace line {

enum class TUnitKind : std::uint8_t {
  ukZ48Plus,     // its live block read whole, with a sane status word
  ukOtherDevice, // answered, but not as a Z48Plus controller: "outro dispositivo Modbus"
  ukNoClearReply // only mangled replies: something is there, nothing could be read
};

struct TFoundUnit {
  std::uint8_t Address = 0;
  TUnitKind Kind = TUnitKind::ukOtherDevice;
  // Registers 1..3 (identification, firmware in hundredths, serial) when they could be read.
  std::optional<std::array<modbus::Word, 3>> Identity;
  // The exception code it answered the probe (or the read of registers 1-3) with; 0: none.
  std::uint8_t ExceptionCode = 0;
  // From the request leaving to the reply's end, as the link timed it.
  std::chrono::microseconds ResponseTime{0};
  // Garbled replies where its neighbours answer cleanly, or two serials seen at this address.
  bool ProbablyDuplicate = false;
};

enum class TScanPhase : std::uint8_t {
  spSettings,  // looking for the line's rate and framing at the likely addresses
  spAddresses, // every address at the settings found (or given)
  spIdentify,  // reading a unit's registers
  spDone,
};

struct TScanProgress {
  TScanPhase Phase = TScanPhase::spSettings;
  TScanSetting Setting;
  std::uint8_t Address = 0;
  std::size_t ProbesDone = 0;
  std::size_t ProbesLeft = 0; // as planned now; found units add their identification reads
};

struct TScanResult {
  // The settings the units answered at (the line's own when they were given); nullopt when
  // nothing answered at any setting tried.
  std::optional<TScanSetting> Settings;
  // Whether the scan looked for the settings itself (phase 1 ran).
  bool SettingsProbed = false;
  std::vector<TScanSetting> SettingsTried;
  std::vector<TFoundUnit> Units; // by address
  std::size_t Probes = 0;        // requests sent, identification reads included
  bool Cancelled = false;
  std::chrono::milliseconds Elapsed{0};
  // The per-address time-out the address sweep ended with.
  std::chrono::milliseconds AddressTimeout{0};
};

// "Z48Plus", "outro dispositivo Modbus", "respostas ilegíveis".
z48::TText KindText(TUnitKind kind);
// "endereço provavelmente duplicado", a source in the context "line".
extern const char *const kProbablyDuplicateText;
// The serial number as the panel's LCD shows it: "Z48P" and five digits.
std::string SerialText(modbus::Word serial);
// The firmware version in hundredths as "2.15".
std::string FirmwareText(modbus::Word hundredths);

// True for a live block a Z48Plus controller sends: all 61 registers, exactly one operating
// mode among status bits 4..7 and the unused bits 11..15 clear.
bool LooksLikeZ48PlusBlock(std::span<const modbus::Word> block);

// What one probe's exchange came to.
enum class TProbeOutcome : std::uint8_t {
  poSilence,  // nothing, or only our own request echoed
  poGarbled,  // bytes that made no valid frame: someone is there, the framing is wrong
  poAnswered, // a valid reply or an exception
};

} // namespace line
