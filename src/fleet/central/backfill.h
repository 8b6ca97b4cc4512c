// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fills the centre's holes from the site's own recording: for each line and each hour of the
// span, asks the centre which scrape steps of each unit are empty and imports only those, each
// from the latest sample recorded inside the step (or, where the samples have aged out, one
// point a minute from the minute means). Every hour is asked afresh, so a run that stopped half
// way simply resumes when started again, and a second run sends nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "fleet/central/central_client.h"
#include "fleet/config/daemon_config.h"

namespace fleet {

struct TBackfillStats {
  std::uint64_t StepsAsked = 0;    // unit-steps looked at
  std::uint64_t StepsMissing = 0;  // of them empty at the centre
  std::uint64_t StepsFilled = 0;   // of those, filled from the recording
  std::uint64_t Points = 0;        // series points sent
  std::uint64_t Bytes = 0;         // request bodies sent
};

class TBackfill {
public:
  // Called after each hour of each line: the line's port, the hour's end, the span's end.
  using TProgress = std::function<void(const std::string &port, std::int64_t doneS,
                                       std::int64_t toS, const TBackfillStats &)>;

  TBackfill(const TDaemonConfig &config, TCentralClient &client);

  // Fills [fromS, toS). Raises ECentralError when the centre cannot be asked or refuses an
  // import (what was imported before stays). A set `stop` ends the run after the current hour.
  TBackfillStats Run(std::int64_t fromS, std::int64_t toS, const TProgress &progress = {},
                     const std::atomic<bool> *stop = nullptr);

private:
  const TDaemonConfig &Config;
  TCentralClient &Client;
};

} // namespace fleet
