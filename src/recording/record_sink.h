// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the panel's and the line service's rows go: the recorder itself, or the recorder on a
// writer thread of its own (TRecorderThread). Adding only gathers a row; Tick, from the owner's
// one-second timer, has the gathered rows written.

#include <chrono>

#include "recording/records.h"
#include "recording/sample.h"

namespace recording {

class TRecordSink {
public:
  virtual ~TRecordSink() = default;
  virtual void SetUnit(const TUnitRecord &unit) = 0;
  virtual void AddSample(const TSample &sample) = 0;
  virtual void AddEvent(const TEventRecord &event) = 0;
  virtual void AddHealth(const THealthRecord &health) = 0;
  virtual void AddParameterSnapshot(const TParameterSnapshot &snapshot) = 0;
  virtual void Tick(std::chrono::system_clock::time_point now) = 0;
};

} // namespace recording
