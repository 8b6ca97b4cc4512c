// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/own_line_scan.h"

#include "line/line_service.h"

namespace line {

// Lends the opened connection to a service and a scan that live only in the inner block, and pumps
// the service until the scan stops running or `stop` has it cancelled.
TScanResult ScanOwnLine(modbus::TModbusConnection &connection, const TScanOptions &options,
                        const std::function<void(const TScanProgress &)> &progress,
                        const std::function<bool()> &stop) {
  connection.Open();
  TScanResult result;
  {
    TLineService service(connection, TLineService::TLineUse::luOwn);
    TBusScan scan(service, connection, TScanLine::slOwn);
    scan.OnProgress = progress;
    scan.Start(options, [&result](const TScanResult &r) { result = r; });
    service.RunUntil([&] {
      if (scan.Running() && stop())
        scan.Cancel();
      return !scan.Running();
    });
  }
  // The scan and then the service are destroyed by now, so neither still uses the connection.
  connection.Close();
  return result;
}

} // namespace line
