// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of painting the instrument widgets as the panel drives them: every meter is given a new
// value each 50 ms tick and each LCD line a new text each second. Multiply by 8 meters x 20 Hz
// and 2 lines x 1 Hz for the panel's painting load. Renders off-screen (offscreen platform).

#include "widgets/lcd/lcd.h"
#include "widgets/led.h"
#include "widgets/meter180.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Counts the paints a widget receives, so a benchmark can show it measured real repaints.
class PaintCounter : public QObject {
public:
  long paints = 0;

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

widgets::TMeter180 *voltmeter() {
  auto *m = new widgets::TMeter180;
  m->resize(194, 147);
  m->setFullScale(600);
  m->setSteps(6);
  m->setSubSteps(5);
  m->setUnit(QStringLiteral("V"));
  m->setNameLine1(QStringLiteral("Tensão"));
  m->setNameLine2(QStringLiteral("Gerador"));
  return m;
}

// The whole meter rendered anew with a moving needle; the dial face comes from its cache.
void BM_MeterRenderWhole(benchmark::State &state) {
  std::unique_ptr<widgets::TMeter180> m(voltmeter());
  QImage target(m->size(), QImage::Format_ARGB32_Premultiplied);
  double v = 0;
  for (auto _ : state) {
    v = v >= 600 ? 0 : v + 5;
    m->setValue(v);
    m->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_MeterRenderWhole);

// As the panel drives it: a meter on screen whose needle steps 5 V per tick; only the area the
// needle sweeps is repainted, through the window's backing store.
void BM_MeterOnScreenNeedleStep(benchmark::State &state) {
  std::unique_ptr<widgets::TMeter180> m(voltmeter());
  m->show();
  QCoreApplication::processEvents();
  PaintCounter counter;
  m->installEventFilter(&counter);
  double v = 0;
  for (auto _ : state) {
    v = v >= 600 ? 0 : v + 5;
    m->setValue(v);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  state.counters["paints/iter"] =
      benchmark::Counter(static_cast<double>(counter.paints) / state.iterations());
}
BENCHMARK(BM_MeterOnScreenNeedleStep);

// A change of full scale redraws the whole dial face (menu choice, not per tick).
void BM_MeterFaceRebuild(benchmark::State &state) {
  widgets::TMeter180 m;
  m.resize(194, 147);
  m.setSteps(8);
  m.setSubSteps(5);
  QImage target(m.size(), QImage::Format_ARGB32_Premultiplied);
  bool big = false;
  for (auto _ : state) {
    big = !big;
    m.setFullScale(big ? 800 : 400);
    m.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_MeterFaceRebuild);

// One LCD line rewritten with a different text: compose off-screen and blit.
void BM_LcdLineNewText(benchmark::State &state) {
  widgets::TLCD lcd;
  lcd.setCols(20);
  lcd.setTamDOT(2);
  lcd.setPixelOn(panel::clAqua);
  lcd.setPixelOff(4210688);
  lcd.show(); // a line that is not on screen paints only the button face
  QImage target(lcd.size(), QImage::Format_ARGB32_Premultiplied);
  bool first = false;
  for (auto _ : state) {
    first = !first;
    lcd.setLine1Txt(first ? " Tensao  231V| 60Hz " : " Tensao  230V| 60Hz ");
    lcd.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_LcdLineNewText);

void BM_LedToggle(benchmark::State &state) {
  widgets::TLed led(QStringLiteral("Alarme"), QColor(255, 0, 0), QColor(128, 0, 0));
  QImage target(led.size(), QImage::Format_ARGB32_Premultiplied);
  bool on = false;
  for (auto _ : state) {
    on = !on;
    led.setOn(on);
    led.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_LedToggle);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
