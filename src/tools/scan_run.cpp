// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/scan_run.h"

#include <iostream>

#include "line/own_line_scan.h"
#include "modbus/modbus_connection.h"

namespace z48mb {

// Builds a connection from the command-line options, configures it and hands it to ScanOwnLine,
// whose result is returned unchanged. The connection is local, so it lives just for the one scan,
// and progress and stop are passed straight through.
line::TScanResult RunScan(const TToolOptions &options,
                          const std::function<void(const line::TScanProgress &)> &progress,
                          const std::function<bool()> &stop) {
  modbus::TModbusConnection connection;
  connection.SetPort(options.Device);
  connection.SetBaudRate(options.BaudRate);
  // The custom rate has a meaning only with brCustom; SetBaud leaves it unset for a standard rate.
  if (options.BaudRate == modbus::brCustom)
    connection.SetCustomBaudRate(options.CustomBaudRate);
  connection.SetDataBits(options.DataBits);
  connection.SetParity(options.Parity);
  connection.SetStopBits(options.StopBits);
  connection.SetFlowControl(options.FlowControl);
  connection.SetTransmissionMode(options.Mode);
  connection.SetReceiveTimeout(options.TimeoutMs);
  connection.SetMaxRetries(1);
  // The link's own errors (none expected) go to stderr, away from the table.
  connection.ExceptionHandler = [](modbus::TModbusConnection &, const std::exception_ptr &e) {
    std::cerr << "z48mb: " << modbus::ExceptionMessage(e) << '\n';
  };
  line::TScanOptions scanOptions;
  scanOptions.ProbeSettings = options.ScanSettingsAuto;
  scanOptions.From = options.ScanFrom;
  scanOptions.To = options.ScanTo;
  // The same -o value is also the receive timeout above: -o 0.25 makes both 250 ms.
  scanOptions.TimeoutCeiling = std::chrono::milliseconds(options.TimeoutMs);
  return line::ScanOwnLine(connection, scanOptions, progress, stop);
}

} // namespace z48mb
