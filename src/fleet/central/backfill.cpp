// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/central/backfill.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "fleet/central/gap_finder.h"
#include "fleet/central/vm_import.h"
#include "recording/history_reader.h"

namespace fleet {

namespace {

// Walks the configured lines hour by hour and imports samples for the steps the centre lacks. In
// Run the centre's answer becomes a list of holes per unit, one reader per line supplies samples
// or minute means, and a batch gathers the points of the line's units for a single import. Nothing
// but the statistics passes from one hour to the next, so an exception leaves the earlier hours
// imported.
constexpr std::int64_t kChunkS = 3600;

// A sample of a minute's means, for a span whose full-resolution samples are gone.
recording::TSample SampleOfMeans(const recording::TAggregate &a, std::int64_t timeMs) {
  recording::TSample s;
  s.TimeMs = timeMs;
  s.Unit = a.Unit;
  const auto channels = recording::Channels();
  // Averaged channels are rounded to the nearest integer (229.6 gives 230); the others take the
  // minute's maximum. Channels() and both Values arrays must share one index order.
  for (std::size_t c = 0; c < s.Values.size(); ++c)
    s.Values[c] = channels[c].Aggregated ? std::llround(a.Values[c].Mean)
                                         : static_cast<std::int64_t>(a.Values[c].Max);
  return s;
}

} // namespace

// Keeps references only: both arguments must outlive this object.
TBackfill::TBackfill(const TDaemonConfig &config, TCentralClient &client)
    : Config(config), Client(client) {}

TBackfillStats TBackfill::Run(std::int64_t fromS, std::int64_t toS, const TProgress &progress,
                              const std::atomic<bool> *stop) {
  TBackfillStats stats;
  const auto &central = Config.Central;
  const int step = central.ScrapeIntervalS;
  const std::uint64_t bytesBefore = Client.BytesSent();
  for (const auto &line : Config.Lines) {
    const std::string path = Config.RecordingPath(line);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
      continue; // nothing recorded on this line yet
    recording::THistoryReader reader(path);
    std::vector<std::string> ids;
    for (const auto &u : line.Units)
      ids.push_back(u.Id);
    TImportBatch batch({central.Job, central.Instance});
    for (std::int64_t chunk = fromS; chunk < toS; chunk += kChunkS) {
      if (stop && stop->load())
        return stats;
      const std::int64_t chunkEnd = std::min(chunk + kChunkS, toS);
      const TStepGrid grid = GridFor(chunk, chunkEnd, step);
      // An hour cut short by `toS` may contain no step.
      if (grid.FirstS > grid.LastS)
        continue;
      const auto answer =
          Client.QueryRange(HoleQuery(central.Job, central.Instance, step), grid.FirstS,
                            grid.LastS, step);
      const auto missing = MissingSteps(answer, ids, grid);
      // Both ends of the grid count: 15 to 3600 by 15 is 3585 / 15 + 1 = 240 steps for each unit.
      stats.StepsAsked += ids.size() * static_cast<std::uint64_t>((grid.LastS - grid.FirstS) / step + 1);
      batch.Clear();
      for (const auto &unit : line.Units) {
        const auto &holes = missing.at(unit.Id);
        stats.StepsMissing += holes.size();
        if (holes.empty())
          continue;
        const auto address = static_cast<std::uint8_t>(unit.Address);
        // A step t holds (t - step, t]; the reader's spans are half-open [from, to).
        const std::int64_t fromMs = (holes.front() - step) * 1000 + 1;
        const std::int64_t toMs = holes.back() * 1000 + 1;
        const auto samples = reader.Samples(address, fromMs, toMs);
        std::vector<recording::TAggregate> minutes;
        bool minutesRead = false;
        // No minute starts at -1, so the first comparison never matches.
        std::int64_t lastMinuteSent = -1;
        auto at = samples.begin();
        for (const std::int64_t t : holes) {
          const std::int64_t lo = (t - step) * 1000, hi = t * 1000;
          // `at` only moves forward, which needs holes and samples in ascending time.
          while (at != samples.end() && at->TimeMs <= lo)
            ++at;
          const recording::TSample *latest = nullptr;
          for (auto it = at; it != samples.end() && it->TimeMs <= hi; ++it)
            latest = &*it;
          if (latest) {
            batch.Add(unit, *latest);
            ++stats.StepsFilled;
            continue;
          }
          // Older than the samples' retention: one point a minute from the minute's means.
          const std::int64_t minuteMs = (hi - 1) / 60000 * 60000;
          // With a step of 15, the holes at 75, 90, 105 and 120 s all fall in the minute starting
          // at 60000 ms: once one of them is filled the rest are skipped, so StepsFilled can stay
          // below StepsMissing.
          if (minuteMs == lastMinuteSent)
            continue;
          if (!minutesRead) {
            // Starts a minute early, since the minute holding the first hole may begin before
            // `fromMs`.
            minutes = reader.Aggregates(address, fromMs - 60000, toMs);
            minutesRead = true;
          }
          const auto m = std::find_if(minutes.begin(), minutes.end(), [&](const auto &a) {
            return a.MinuteMs == minuteMs && a.Count > 0;
          });
          if (m != minutes.end()) {
            // The time must lie inside the step: for t = 120 and step 15 the minute starts at
            // 60000, before the step, so the point goes to 105001.
            batch.Add(unit, SampleOfMeans(*m, std::max(minuteMs, lo + 1)));
            lastMinuteSent = minuteMs;
            ++stats.StepsFilled;
          }
        }
      }
      if (batch.Points() > 0) {
        Client.Import(batch.Lines());
        stats.Points += batch.Points();
      }
      // Includes the bodies of the queries, not just the imports.
      stats.Bytes = Client.BytesSent() - bytesBefore;
      if (progress)
        progress(line.Port, chunkEnd, toS, stats);
    }
  }
  stats.Bytes = Client.BytesSent() - bytesBefore;
  return stats;
}

} // namespace fleet
