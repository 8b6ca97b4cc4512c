// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel's own client reads, into the recording: each valid live block as a sample and
// the events it makes (the service's rules), each parameter block, and a unit lost after three
// failed reads in a row and back at its next answer. It only looks at replies: nothing is sent.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "controller/controller_state.h"
#include "line/unit_health.h"
#include "modbus/modbus_types.h"
#include "modbus/transaction.h"
#include "recording/record_sink.h"

namespace recording {

class TPanelRecording {
public:
  explicit TPanelRecording(TRecordSink &recorder) : recorder_(recorder) {}

  // A finished holding-register read, as the client delivered it (values are zeros when it
  // failed).
  void HoldingRegistersRead(
      const modbus::TTransactionInfo &info, modbus::Word start, modbus::Word count,
      const modbus::TRegValues &values,
      std::chrono::system_clock::time_point when = std::chrono::system_clock::now());
  // The name the units table gets for `address`.
  void SetUnitName(std::uint8_t address, const std::string &name);
  // From the owner's one-second timer: the recorder's batch.
  void Tick(std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) {
    recorder_.Tick(now);
  }
  TRecordSink &Recorder() { return recorder_; }

private:
  struct TUnitTrack {
    panel::TControllerState State;
    bool HasState = false;
    line::THealthTracker Health;
  };
  TRecordSink &recorder_;
  std::map<std::uint8_t, TUnitTrack> units_;
};

} // namespace recording
