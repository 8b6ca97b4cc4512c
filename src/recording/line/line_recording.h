// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records what the line service learns: every valid live block as a sample, every event,
// every parameter block read, and each unit's health once a minute.

#include <chrono>
#include <cstdint>
#include <map>

#include "line/line_listener.h"
#include "line/line_service.h"
#include "recording/record_sink.h"

namespace recording {

// Converts the service's values into rows (kept apart so the panel can use them as well).
TEventRecord EventRecord(const line::TLineEvent &event);
THealthRecord HealthRecord(std::uint8_t unit, const line::TUnitHealth &health,
                           std::chrono::system_clock::time_point when);
std::int64_t UnixMs(std::chrono::system_clock::time_point when);

class TLineRecording : public line::TLineListener {
public:
  // Listens to `service` (removed again in the destructor) and writes into `recorder`; both
  // outlive it. The units' names go into the units table.
  TLineRecording(line::TLineService &service, TRecordSink &recorder);
  ~TLineRecording() override;
  TLineRecording(const TLineRecording &) = delete;
  TLineRecording &operator=(const TLineRecording &) = delete;

  // Call once a second: a health snapshot per unit when a minute passed, and the recorder's Tick.
  void Tick(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

  void LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                 line::TWallClock::time_point when) override;
  void Event(const line::TLineEvent &event) override;
  void ParameterBlock(std::uint8_t address, std::span<const modbus::Word> values,
                      std::span<const modbus::Word> controller,
                      line::TWallClock::time_point when) override;

private:
  line::TLineService &service_;
  TRecordSink &recorder_;
  std::chrono::system_clock::time_point lastHealth_{};
};

} // namespace recording
