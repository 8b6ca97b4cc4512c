// SPDX-License-Identifier: GPL-3.0-or-later
// Teklo's transfer of a full 262144-byte image to bootsim, through the real window code and
// Qt SerialPort on a pseudo-terminal.
//
//   build/<dir>/bench/bench_teklo                       both runs
//   build/<dir>/bench/bench_teklo --benchmark_filter=Unpaced
//
// Unpaced: how fast the loader itself turns requests into blocks (target: well under 2 s).
// Paced (bootsim --pace at 56000 baud): the ratio of the measured transfer to the line's own
// limit, i.e. every character of both directions at 10 bits (start, 8 data, stop) / 56000 baud.
// From the start command on, the loader sends "A", 200, N, then 2048 blocks of 130 bytes and an
// empty block of 2; bootsim sends "?", 2048 times "o?" and "$#$":
//   3 + 2048 * 130 + 2 + 1 + 2048 * 2 + 3 = 270345 characters -> 48.276 s. Target: within 3%.
// LineGoneUnderRefusalBox: bootsim announces a processor the image was not built for, and while
// the refusal box is open bootsim goes away (its side of the line hangs up). The figure is the
// CPU time Teklo spends, as a share of one core, while the box stays open for 2 s and during 1 s
// after it was closed. Target: under 1% in both.

#include "apps/teklo/bootloader_window.h"
#include "apps/teklo/teklo_resources.h"
#include "support/sim_process.h"
#include "widgets/led.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr std::size_t ImageSize = 262144;
constexpr double Baud = 56000;
constexpr double LineCharacters = 3 + 2048 * 130 + 2 + 1 + 2048 * 2 + 3;

QString WriteImage(const QTemporaryDir &dir) {
  std::vector<char> image(ImageSize);
  uint32_t x = 12345;
  for (auto &b : image) {
    x = x * 1103515245u + 12345u;
    b = static_cast<char>(x >> 24);
  }
  const std::string name = "M128   ";
  std::copy(name.begin(), name.end(), image.end() - 8);
  const QString path = dir.filePath("image.bin");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(image.data(), static_cast<qint64>(image.size()));
  return path;
}

// Runs the event loop until the "Ok" LED lights; returns false on time-out.
bool RunUntilDone(teklo::TForm1 &window, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (window.ok()->isOn() || clock.elapsed() > timeoutMs)
      loop.quit();
  });
  poll.start(1);
  loop.exec();
  return window.ok()->isOn();
}

// bootsim's own measure, from the start command to its end message.
double BootsimSeconds(const std::string &output) {
  const auto at = output.find("retries, ");
  return at == std::string::npos ? -1 : std::atof(output.c_str() + at + 9);
}

void Transfer(benchmark::State &state, bool paced) {
  QTemporaryDir dir;
  const QString image = WriteImage(dir);
  for (auto _ : state) {
    std::vector<std::string> args = {"--expect", image.toStdString(), "--timeout", "120"};
    if (paced)
      args.push_back("--pace");
    testsupport::SimProcess sim(BOOTSIM_PATH, args);
    teklo::TForm1 window;
    window.SetDialogs({[] { return std::nullopt; }, [](const QString &, const QString &) {},
                       [](const QString &) { return std::nullopt; }});
    window.ComPort1().SetPort(QString::fromStdString(sim.LinkPath()));
    QElapsedTimer clock;
    clock.start();
    window.OpenImageFile(image);
    if (!RunUntilDone(window, 120000)) {
      state.SkipWithError("the transfer did not finish");
      break;
    }
    const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const auto exit = sim.WaitForExit(std::chrono::seconds(10));
    const std::string output = sim.Output();
    if (!exit || *exit != 0 || output.find("image matches") == std::string::npos) {
      state.SkipWithError(("bootsim: " + output).c_str());
      break;
    }
    const double seconds = BootsimSeconds(output);
    state.SetIterationTime(seconds);
    state.counters["open_to_ok_s"] = wall;
    if (paced) {
      const double limit = LineCharacters * 10 / Baud;
      state.counters["line_limit_s"] = limit;
      state.counters["ratio_to_line"] = seconds / limit;
    }
    state.counters["image_bytes_per_s"] = static_cast<double>(ImageSize) / seconds;
  }
}

void BM_TekloTransferUnpaced(benchmark::State &state) {
  Transfer(state, false);
}
void BM_TekloTransferPaced56000(benchmark::State &state) {
  Transfer(state, true);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the event loop for `ms` and returns the CPU share of one core spent meanwhile, in percent.
double CpuPercentOver(int ms) {
  QElapsedTimer clock;
  clock.start();
  const double cpu = ProcessCpuSeconds();
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return (ProcessCpuSeconds() - cpu) * 100.0 / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

void BM_TekloLineGoneUnderRefusalBox(benchmark::State &state) {
  QTemporaryDir dir;
  const QString image = WriteImage(dir);
  for (auto _ : state) {
    testsupport::SimProcess sim(BOOTSIM_PATH, {"--code", "E", "--timeout", "60"});
    teklo::TForm1 window;
    double inBox = -1, after = -1;
    QString lost;
    auto showMessage = [&](const QString &text, const QString &detail) {
      if (inBox >= 0) { // the close message after the box
        lost = text + " " + detail;
        return;
      }
      // The operator reads the refusal (a real box, offscreen); meanwhile the line goes away.
      QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Qor Bootloader"), text, QMessageBox::Ok);
      QTimer::singleShot(0, &box, [&] {
        sim.Stop();
        QTimer::singleShot(100, &box, [&] { // let the hang-up reach the window first
          inBox = CpuPercentOver(2000);
          box.accept();
        });
      });
      box.exec();
    };
    window.SetDialogs({[] { return std::nullopt; }, showMessage,
                       [](const QString &) { return std::nullopt; }});
    window.ComPort1().SetPort(QString::fromStdString(sim.LinkPath()));
    window.OpenImageFile(image);
    QElapsedTimer clock;
    clock.start();
    while (inBox < 0 && clock.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (inBox < 0) {
      state.SkipWithError("no refusal box came");
      break;
    }
    after = CpuPercentOver(1000);
    state.SetIterationTime(3.0);
    state.counters["cpu_percent_box_open"] = inBox;
    state.counters["cpu_percent_after"] = after;
    state.counters["port_closed"] = window.ComPort1().Connected() ? 0 : 1;
    state.counters["close_message"] = lost.startsWith("A porta serial deixou") ? 1 : 0;
  }
}

BENCHMARK(BM_TekloLineGoneUnderRefusalBox)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TekloTransferUnpaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TekloTransferPaced56000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  teklo::InitResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
