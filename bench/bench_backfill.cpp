// SPDX-License-Identifier: GPL-3.0-or-later
// Backfill of one day of five units into an empty central store (a real VictoriaMetrics on
// loopback): the time it takes and the bytes it sends, then the same span asked again when
// nothing is missing (what every check of a complete centre costs).
//   build/bench/bench_backfill

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "fleet/central/backfill.h"
#include "fleet/central/central_client.h"
#include "recording/recorder.h"
#include "support/child_process.h"

namespace {

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
  const int port = ntohs(a.sin_port);
  close(fd);
  return port;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main() {
  const std::string dir = std::filesystem::temp_directory_path() / ("z48-bench-backfill-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  fleet::TDaemonConfig config;
  config.Site = "bench";
  config.StateDirectory = dir;
  fleet::TLineConfig line;
  line.Port = "/dev/ttyBENCH";
  for (int a = 1; a <= 5; ++a)
    line.Units.push_back({"gmg-" + std::to_string(a), "Gerador", a});
  config.Lines.push_back(line);
  config.Central.Instance = "site-box:9848";

  const std::int64_t to = (std::time(nullptr) - 7200) / 3600 * 3600;
  const std::int64_t from = to - 86400;
  auto t = std::chrono::steady_clock::now();
  {
    recording::TRecorder recorder({.Path = config.RecordingPath(line)});
    for (std::int64_t s = from; s < to; ++s) {
      for (int a = 1; a <= 5; ++a) {
        recording::TSample sample;
        sample.TimeMs = s * 1000 + 100 * a;
        sample.Unit = static_cast<std::uint8_t>(a);
        sample.Values[recording::chGenVoltageUN] = 220 + (s % 5);
        sample.Values[recording::chGenFrequency] = 600 + (s % 3);
        sample.Values[recording::chOilPressure] = 400 + (s % 17);
        sample.Values[recording::chWaterTemperature] = 80 + (s / 600) % 10;
        sample.Values[recording::chHourMeter] = 3600000 + (s - from);
        sample.Values[recording::chStatusWord] = 0x0001;
        recorder.AddSample(sample);
      }
      if (s % 3600 == 0)
        recorder.Flush();
    }
    recorder.Flush();
  }
  std::printf("recording of one day of 5 units written in %.1f s\n", Seconds(t));

  const int port = FreePort();
  testsupport::ChildProcess vm({"victoria-metrics", "-storageDataPath=" + dir + "/vm",
                                "-httpListenAddr=127.0.0.1:" + std::to_string(port),
                                "-dedup.minScrapeInterval=10s", "-search.latencyOffset=1s"},
                               dir + "/vm.log");
  config.Central.Url = "http://127.0.0.1:" + std::to_string(port);
  fleet::TCentralEndpoint endpoint;
  endpoint.Url = config.Central.Url;
  fleet::TCentralClient client(endpoint);
  for (int i = 0; i < 100; ++i) {
    try {
      client.QueryRange("up", from, from + 10, 10);
      break;
    } catch (const fleet::ECentralError &) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  fleet::TBackfill backfill(config, client);
  t = std::chrono::steady_clock::now();
  const auto first = backfill.Run(from, to);
  const double firstS = Seconds(t);
  std::printf("backfill of an empty day: %.1f s, %llu steps filled, %llu points, %.1f MB sent "
              "(%.0f bytes per unit-step)\n",
              firstS, static_cast<unsigned long long>(first.StepsFilled),
              static_cast<unsigned long long>(first.Points), first.Bytes / 1e6,
              first.StepsFilled ? static_cast<double>(first.Bytes) / first.StepsFilled : 0.0);
  (void)!system(("curl -s http://127.0.0.1:" + std::to_string(port) + "/internal/force_flush >/dev/null").c_str());
  // This store indexes the label filters of past days a while after an import of them (the
  // hole query does not see them at once; a fill repeated meanwhile is dropped by its dedup):
  // it is restarted on its files so that the second run sees what the first sent.
  vm.Stop();
  testsupport::ChildProcess vm2({"victoria-metrics", "-storageDataPath=" + dir + "/vm",
                                 "-httpListenAddr=127.0.0.1:" + std::to_string(port),
                                 "-dedup.minScrapeInterval=10s", "-search.latencyOffset=1s"},
                                dir + "/vm2.log");
  for (int i = 0; i < 100; ++i) {
    try {
      client.QueryRange("up", from, from + 10, 10);
      break;
    } catch (const fleet::ECentralError &) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  t = std::chrono::steady_clock::now();
  const auto again = backfill.Run(from, to);
  std::printf("the same day asked again: %.2f s, %llu steps missing, %llu bytes sent\n", Seconds(t),
              static_cast<unsigned long long>(again.StepsMissing),
              static_cast<unsigned long long>(again.Bytes));
  vm2.Stop();
  if (!getenv("KEEP"))
    std::filesystem::remove_all(dir);
  else
    std::printf("kept %s\n", dir.c_str());
  return 0;
}
