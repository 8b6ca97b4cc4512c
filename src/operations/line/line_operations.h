// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Feeds an operations log from a line service: each unit's registers 47 and 58 and its hour
// meter from every live block, and an update of the log from the recording every `Interval`.
// Runs on the service's owner thread, beside the recording of the same line.

#include <chrono>
#include <functional>
#include <string>

#include "line/line_listener.h"
#include "line/line_service.h"
#include "operations/operations_log.h"

namespace operations {

// The registers of the next service in a decoded live block.
TMaintenanceRegisters MaintenanceRegisters(std::uint8_t unit, const panel::TControllerState &state,
                                           std::int64_t timeMs);

class TLineOperations : public line::TLineListener {
public:
  // Listens to `service` (removed again in the destructor); both outlive it.
  TLineOperations(line::TLineService &service, TOperationsLog &log,
                  std::chrono::milliseconds interval = std::chrono::seconds(5));
  ~TLineOperations() override;
  TLineOperations(const TLineOperations &) = delete;
  TLineOperations &operator=(const TLineOperations &) = delete;

  // Call once a second; updates the log when the interval has passed.
  void Tick(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

  std::function<void(const TOperationsEvent &)> OnEvent;
  // The next service of `unit` whenever it changed (registers, or the hour meter by 10 min).
  std::function<void(std::uint8_t unit, const TMaintenanceStatus &)> OnMaintenance;
  // A failed update or note (a busy or full file); the next one tries again.
  std::function<void(const std::string &)> OnError;

  void LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                 line::TWallClock::time_point when) override;

private:
  void Publish(const std::vector<TOperationsEvent> &events);

  line::TLineService &service_;
  TOperationsLog &log_;
  std::chrono::milliseconds interval_;
  std::chrono::system_clock::time_point last_{};
};

} // namespace operations
