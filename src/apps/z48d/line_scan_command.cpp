// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48d/line_scan_command.h"

#include <ostream>

#include "line/own_line_scan.h"
#include "line/scan_report.h"
#include "modbus/modbus_error.h"

namespace z48d {

// Scans one configured line in the foreground, over a connection opened for this run alone. The
// line's configured settings are copied into that connection, and ScanOwnLine then does the
// probing and returns the whole result at once. Progress and errors go to `err` and only the final
// table to `out`, so `out` can be redirected by itself. The return value tells the caller how it
// ended.
int RunLineScan(const fleet::TDaemonConfig &config, const std::string &lineId, std::ostream &out,
                std::ostream &err, const std::function<bool()> &stop) {
  const fleet::TLineConfig *line = nullptr;
  std::string ids;
  // The loop has no early exit because the refusal below lists all the ids; if two lines shared an
  // id, the last would be used.
  for (const auto &l : config.Lines) {
    ids += (ids.empty() ? "" : ", ") + l.Id;
    if (l.Id == lineId)
      line = &l;
  }
  if (!line) {
    err << "z48d: no line \"" << lineId << "\" in the configuration (its lines: " << ids << ")\n";
    return 2;
  }
  modbus::TModbusConnection connection;
  connection.SetPort(line->Port);
  const line::TConnectionLine settings = line::ConnectionLineOf(
      {static_cast<std::uint32_t>(line->Baud),
       line->Parity == 'E'   ? modbus::psEven
       : line->Parity == 'O' ? modbus::psOdd
                             : modbus::psNone,
       line->StopBits == 2 ? modbus::sb2 : modbus::sb1});
  if (settings.BaudRate == modbus::brCustom)
    connection.SetCustomBaudRate(settings.CustomBaudRate);
  else
    connection.SetBaudRate(settings.BaudRate);
  connection.SetParity(settings.Parity);
  connection.SetStopBits(settings.StopBits);
  connection.SetDataBits(line->DataBits == 7 ? modbus::db7 : modbus::db8);
  connection.ExceptionHandler = [&err](modbus::TModbusConnection &, const std::exception_ptr &e) {
    err << "z48d: " << modbus::ExceptionMessage(e) << '\n';
  };
  line::TScanOptions options; // the daemon is not on the line: its settings are looked for too
  line::TScanResult result;
  // The callback does not print spDone, so starting from it makes the first real phase count as a
  // change.
  line::TScanPhase lastPhase = line::TScanPhase::spDone;
  line::TScanSetting lastSetting;
  try {
    result = line::ScanOwnLine(
        connection, options,
        [&](const line::TScanProgress &p) {
          // Reports that repeat the phase and setting are dropped, leaving one line of text per
          // step instead of one per report.
          if (p.Phase == line::TScanPhase::spDone ||
              (p.Phase == lastPhase && p.Setting == lastSetting))
            return;
          lastPhase = p.Phase;
          lastSetting = p.Setting;
          err << line::ScanProgressText(p) << '\n';
        },
        stop);
  } catch (const modbus::EModbusError &e) {
    err << "z48d: line \"" << lineId << "\" (" << line->Port << "): " << e.what();
    if (!connection.LastOpenError().empty())
      err << ": " << connection.LastOpenError();
    err << " (a running z48d holds its ports: stop it first)\n";
    return 3;
  }
  out << "line " << line->Id << " (" << line->Port << ")\n" << line::ScanTable(result);
  return result.Units.empty() ? 1 : 0;
}

} // namespace z48d
