// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/scan_report.h"

#include <cstdio>
#include <sstream>

namespace line {





namespace {

// Turns a scan's result into a table, JSON, CSV or TOML, and one progress step into a line of
// text. The helpers in the unnamed namespace hold the pieces the formats share: fixed kind and
// parity names, milliseconds, a unit's description and the settings line. Each format builds its
// text in a local stream from a result it only reads, so nothing is kept between calls and their
// order does not matter.
const char *KindKey(TUnitKind kind) {
  switch (kind) {
  case TUnitKind::ukZ48Plus:
    return "z48plus";
  case TUnitKind::ukOtherDevice:
    return "other";
  case TUnitKind::ukNoClearReply:
    return "unreadable";
  }
  return "";
}

const char *ParityName(modbus::TParityScheme p) {
  return p == modbus::psNone ? "none" : p == modbus::psEven ? "even" : "odd";
}

// Keeps one decimal: 12340 µs comes out as "12.3".
std::string Ms(std::chrono::microseconds us) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(us.count()) / 1000.0);
  return text;
}

// JSON string escaping for our own texts (UTF-8 passes as it is).
std::string Quoted(const std::string &s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

// Starts with the kind and adds only what applies, so a unit that answered with code 2 reads
// "outro dispositivo Modbus, exception 2". Table, JSON and TOML share this wording.
std::string Description(const TFoundUnit &u) {
  std::string text = line::KindText(u.Kind).Portuguese();
  if (u.ExceptionCode != 0)
    text += ", exception " + std::to_string(u.ExceptionCode);
  if (u.ProbablyDuplicate)
    text += std::string(", ") + line::kProbablyDuplicateText;
  return text;
}

std::string SettingsLine(const TScanResult &r) {
  if (!r.Settings)
    return "settings: none found";
  return "settings: " + line::SettingText(*r.Settings) +
         (r.SettingsProbed ? " (found by the scan)" : " (as given)");
}

} // namespace

std::string ScanTable(const TScanResult &r) {
  std::ostringstream out;
  out << SettingsLine(r) << '\n';
  if (!r.Units.empty()) {
    char row[160];
    // The column widths must match the row format below; "response" takes 8 places because a row
    // prints 5 for the number and 3 for " ms".
    std::snprintf(row, sizeof row, "%7s  %-6s  %-8s  %-9s  %8s  %s\n", "address", "ident",
                  "firmware", "serial", "response", "device");
    out << row;
    for (const TFoundUnit &u : r.Units) {
      // The table adds 60000 to the first word (5 shows as 60005), while JSON and CSV give the
      // word as it was read.
      const std::string ident = u.Identity ? std::to_string(u.Identity->at(0) + 60000u) : "-";
      const std::string firmware = u.Identity ? line::FirmwareText(u.Identity->at(1)) : "-";
      const std::string serial = u.Identity ? line::SerialText(u.Identity->at(2)) : "-";
      std::snprintf(row, sizeof row, "%7u  %-6s  %-8s  %-9s  %5s ms  ", u.Address, ident.c_str(),
                    firmware.c_str(), serial.c_str(), Ms(u.ResponseTime).c_str());
      // The description is streamed instead of formatted into `row`, so its length is not bound by
      // the buffer.
      out << row << Description(u) << '\n';
    }
  }
  // The summary comes even when no unit was found. Elapsed is in milliseconds and is widened to
  // the microseconds Ms takes.
  out << r.Units.size() << (r.Units.size() == 1 ? " unit" : " units") << ", " << r.Probes
      << " probes in " << Ms(std::chrono::duration_cast<std::chrono::microseconds>(r.Elapsed))
      << " ms" << (r.Cancelled ? " (interrupted)" : "") << '\n';
  return out.str();
}

std::string ScanJson(const TScanResult &r) {
  std::ostringstream out;
  out << "{\"settings\":";
  if (r.Settings)
    out << "{\"text\":" << Quoted(line::SettingText(*r.Settings))
        << ",\"baud\":" << r.Settings->BaudRate << ",\"parity\":\""
        << ParityName(r.Settings->Parity) << "\",\"data_bits\":8,\"stop_bits\":"
        << (r.Settings->StopBits == modbus::sb2 ? 2 : 1) << "}";
  else
    out << "null";
  out << ",\"settings_probed\":" << (r.SettingsProbed ? "true" : "false") << ",\"units\":[";
  for (std::size_t i = 0; i < r.Units.size(); ++i) {
    const TFoundUnit &u = r.Units[i];
    // Without unsigned() the stream would write the 8-bit address as a character instead of a
    // number.
    out << (i ? "," : "") << "{\"address\":" << unsigned(u.Address) << ",\"kind\":\""
        << KindKey(u.Kind) << "\",\"description\":" << Quoted(Description(u));
    // A unit whose registers were not read lacks these three keys altogether; readers must not
    // expect them as null.
    if (u.Identity)
      out << ",\"ident\":" << u.Identity->at(0) << ",\"firmware\":" << u.Identity->at(1)
          << ",\"serial\":" << u.Identity->at(2);
    out << ",\"exception\":" << unsigned(u.ExceptionCode) << ",\"response_ms\":"
        << Ms(u.ResponseTime) << ",\"probably_duplicate\":"
        << (u.ProbablyDuplicate ? "true" : "false") << "}";
  }
  out << "],\"probes\":" << r.Probes << ",\"elapsed_ms\":" << r.Elapsed.count()
      << ",\"cancelled\":" << (r.Cancelled ? "true" : "false") << "}";
  return out.str();
}

std::string ScanCsv(const TScanResult &r) {
  std::ostringstream out;
  out << "address,kind,ident,firmware,serial,exception,response_ms,probably_duplicate,settings\n";
  const std::string settings = r.Settings ? line::SettingText(*r.Settings) : "";
  for (const TFoundUnit &u : r.Units) {
    out << unsigned(u.Address) << ',' << KindKey(u.Kind) << ',';
    // Both branches fill three columns, the second with empty ones, so the fields after them stay
    // under their headings.
    if (u.Identity)
      out << u.Identity->at(0) << ',' << u.Identity->at(1) << ',' << u.Identity->at(2);
    else
      out << ",,";
    out << ',' << unsigned(u.ExceptionCode) << ',' << Ms(u.ResponseTime) << ','
        << (u.ProbablyDuplicate ? 1 : 0) << ',' << settings << '\n';
  }
  return out.str();
}

std::string ScanToml(const TScanResult &r, const std::string &device) {
  std::ostringstream out;
  out << "# " << device << ": " << SettingsLine(r) << '\n';
  // The [[line]] part stays commented out, so the unit blocks can be pasted under a [[line]] the
  // configuration already has.
  if (r.Settings)
    out << "# [[line]] port = \"" << device << "\", baud = " << r.Settings->BaudRate
        << ", parity = \"" << ParityName(r.Settings->Parity) << "\", data_bits = 8, stop_bits = "
        << (r.Settings->StopBits == modbus::sb2 ? 2 : 1) << '\n';
  int n = 0;
  for (const TFoundUnit &u : r.Units) {
    // Only a Z48Plus with no sign of a duplicate becomes a block; the rest stay visible as
    // comments.
    if (u.Kind != TUnitKind::ukZ48Plus || u.ProbablyDuplicate) {
      out << "# address " << unsigned(u.Address) << ": " << Description(u) << '\n';
      continue;
    }
    // Names count the blocks written while ids use the address: controllers at 1 and 5 become
    // "Gerador 1" with id gerador-1 and "Gerador 2" with id gerador-5.
    ++n;
    out << "\n[[line.unit]]\nid = \"gerador-" << unsigned(u.Address) << "\"\nname = \"Gerador "
        << n << "\"\naddress = " << unsigned(u.Address) << '\n';
  }
  return out.str();
}

std::string ScanProgressText(const line::TScanProgress &p) {
  std::string what;
  switch (p.Phase) {
  case line::TScanPhase::spSettings:
    what = "settings " + line::SettingText(p.Setting);
    break;
  case line::TScanPhase::spAddresses:
    what = "addresses at " + line::SettingText(p.Setting);
    break;
  case line::TScanPhase::spIdentify:
    what = "reading unit";
    break;
  case line::TScanPhase::spDone:
    what = "done";
    break;
  }
  // Address 0 means the step concerns no single address, so none is named.
  if (p.Address != 0)
    what += ", address " + std::to_string(p.Address);
  return "scan: " + what + ": " + std::to_string(p.ProbesDone) + " probes, " +
         std::to_string(p.ProbesLeft) + " left";
}

} // namespace line
