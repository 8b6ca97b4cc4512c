// SPDX-License-Identifier: GPL-3.0-or-later
// The history window on a file filled by the test (two units around the autumn clock change in
// Lisbon): each span decimated with its extremes kept, the events listed and marked, the CSV
// and PNG exports, the empty state, the menu item, and the live view against z48sim.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

#include "apps/z48plus/history_plot.h"
#include "apps/z48plus/history_window.h"
#include "texts/language.h"
#include "history/event_kinds.h"
#include "history/history_fixture.h"
#include "history/trend_channels.h"
#include "recording/temp_dir.h"
#include "support/sim_process.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

Q_DECLARE_METATYPE(history::TSpanKind)

namespace {

std::size_t TrendIndex(recording::TChannel channel) {
  const auto trends = history::TrendChannels();
  for (std::size_t k = 0; k < trends.size(); ++k)
    if (trends[k].Channel == channel)
      return k;
  return trends.size();
}

struct TExtremes {
  double min = INFINITY, max = -INFINITY;
  int points = 0;
};

TExtremes ExtremesOf(const QCPGraph *graph) {
  TExtremes e;
  for (const QCPGraphData &d : *graph->data()) {
    ++e.points;
    if (!std::isnan(d.value)) {
      e.min = std::min(e.min, d.value);
      e.max = std::max(e.max, d.value);
    }
  }
  return e;
}

void Switch(const char *code) {
  QVERIFY(z48test::SwitchPanelLanguage(QString::fromLatin1(code)));
}

int LinesOf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray all = file.readAll();
  return static_cast<int>(all.count("\r\n"));
}

} // namespace

class HistoryWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<recordingtest::TempDir> dir_;
  historytest::TFixtureTimes f_;

  std::unique_ptr<z48plus::THistoryWindow> Open(const std::string &file = "history.sqlite3") {
    z48plus::THistoryWindow::TOptions o;
    o.path = QString::fromStdString(dir_->File(file));
    o.generators = {{1, "Gerador 1"}, {2, "Gerador 2"}, {3, "Gerador 3"}};
    o.now = [now = f_.Now] { return now; };
    auto w = std::make_unique<z48plus::THistoryWindow>(o);
    w->show();
    return w;
  }

private slots:
  void cleanup() {
    if (texts::CurrentLanguage() != texts::DefaultLanguage())
      Switch("pt_BR");
  }

  void initTestCase() {
    historytest::UseZone("Europe/Lisbon");
    f_ = {};
    dir_ = std::make_unique<recordingtest::TempDir>();
    historytest::FillDatabase(dir_->File("history.sqlite3"), f_);
  }

  void eachSpanIsDecimatedAndKeepsItsExtremes_data() {
    QTest::addColumn<history::TSpanKind>("kind");
    QTest::addColumn<bool>("spike");
    QTest::newRow("Última hora") << history::TSpanKind::skLastHour << false;
    QTest::newRow("Hoje") << history::TSpanKind::skToday << false;
    QTest::newRow("7 dias") << history::TSpanKind::skSevenDays << true;
    QTest::newRow("30 dias") << history::TSpanKind::skThirtyDays << true;
  }
  void eachSpanIsDecimatedAndKeepsItsExtremes() {
    QFETCH(history::TSpanKind, kind);
    QFETCH(bool, spike);
    auto w = Open();
    w->SetTrendTicked(TrendIndex(recording::chBatteryVoltage), true);
    w->ShowSpan(kind);
    QVERIFY(!w->ShowingEmpty());
    const int columns = w->Plot().Columns();
    const QCPGraph *water = w->Plot().GraphOf(TrendIndex(recording::chWaterTemperature));
    const QCPGraph *battery = w->Plot().GraphOf(TrendIndex(recording::chBatteryVoltage));
    QVERIFY(water && battery);
    const TExtremes t = ExtremesOf(water);
    const TExtremes b = ExtremesOf(battery);
    QVERIFY2(t.points <= 2 * columns + 20, qPrintable(QString::number(t.points)));
    QVERIFY(t.points > 50);
    QCOMPARE(t.max == historytest::kSpikeWater, spike);
    QCOMPARE(b.min == historytest::kDipBattery / 10.0, spike);
    // Grouped by unit: volts (phase and battery) share an axis, °C and bar have their own.
    QCOMPARE(water->valueAxis()->label(), QString::fromUtf8("°C"));
    QCOMPARE(battery->valueAxis(),
             w->Plot().GraphOf(TrendIndex(recording::chGenVoltageUN))->valueAxis());
  }

  // A quiet stretch: the set stopped, its voltage constant, its current 0, no oil pressure
  // read at all. Redrawn again and again (pans, live ticks), each axis keeps a sensible range
  // around its value, or the channel's usual scale.
  void constantAndEmptySeriesGetSensibleAxes() {
    z48plus::THistoryPlot plot;
    plot.resize(800, 400);
    history::TPlotPoints volts, amps;
    for (int i = 0; i < 100; ++i) {
      volts.Keys.push_back(1.8e9 + i);
      volts.Values.push_back(i == 50 ? std::nan("") : 220.0); // and a gap
      amps.Keys.push_back(1.8e9 + i);
      amps.Values.push_back(0.0);
    }
    plot.AddTrend(TrendIndex(recording::chGenVoltageUN), volts);
    plot.AddTrend(TrendIndex(recording::chCurrentL1), amps);
    plot.AddTrend(TrendIndex(recording::chOilPressure), {});
    for (int redraw = 0; redraw < 50; ++redraw)
      plot.FitValueAxes();
    const QCPRange v = plot.GraphOf(TrendIndex(recording::chGenVoltageUN))->valueAxis()->range();
    QVERIFY2(v.lower >= 190 && v.lower < 220 && v.upper > 220 && v.upper <= 250,
             qPrintable(QStringLiteral("%1 %2").arg(v.lower).arg(v.upper)));
    const QCPRange a = plot.GraphOf(TrendIndex(recording::chCurrentL1))->valueAxis()->range();
    QVERIFY2(a.lower < 0 && a.upper > 0 && a.size() <= 20,
             qPrintable(QStringLiteral("%1 %2").arg(a.lower).arg(a.upper)));
    const QCPRange p = plot.GraphOf(TrendIndex(recording::chOilPressure))->valueAxis()->range();
    QCOMPARE(p.lower, 0.0);
    QCOMPARE(p.upper, 10.0);
  }

  void panningAndZoomingRedrawTheNewSpan() {
    auto w = Open();
    w->ShowSpan(history::TSpanKind::skSevenDays);
    const history::TTimeSpan week = w->Plot().VisibleSpan();
    // A drag is a change of the time axis' range, as QCustomPlot makes it.
    w->Plot().xAxis->moveRange(-2 * 86400.0);
    const QCPGraph *water = w->Plot().GraphOf(TrendIndex(recording::chWaterTemperature));
    QVERIFY(water);
    QVERIFY(water->data()->constBegin()->key < week.FromMs / 1000.0);
    // Zoomed in to two hours around the spike: read again, decimated again, the spike kept.
    w->Plot().xAxis->setRange(f_.Spike / 1000.0 - 3600, f_.Spike / 1000.0 + 3600);
    water = w->Plot().GraphOf(TrendIndex(recording::chWaterTemperature));
    const TExtremes t = ExtremesOf(water);
    QCOMPARE(t.max, double(historytest::kSpikeWater));
    QVERIFY(t.points <= 2 * w->Plot().Columns() + 20 && t.points > 200);
  }

  void eventsAreListedMarkedFilteredAndCentred() {
    auto w = Open();
    w->ShowSpan(history::TSpanKind::skToday);
    QCOMPARE(w->EventTable().rowCount(), 9);
    QCOMPARE(w->Plot().EventMarkCount(), 9);
    QCOMPARE(w->EventTable().horizontalHeaderItem(3)->text(), QStringLiteral("Texto do alarme"));
    int alarmRow = -1;
    for (int r = 0; r < w->EventTable().rowCount(); ++r)
      if (w->EventTable().item(r, 2)->text() == QStringLiteral("Alarme 5"))
        alarmRow = r;
    QVERIFY(alarmRow >= 0);
    QCOMPARE(w->EventTable().item(alarmRow, 3)->text(), QString::fromUtf8(historytest::kAlarmText));
    QCOMPARE(w->EventTable().item(alarmRow, 1)->text(), QStringLiteral("Gerador 1 (1)"));
    QCOMPARE(w->EventTable().item(alarmRow, 0)->text(), QStringLiteral("25/10/2026 16:30:00"));

    w->SetEventFilter(static_cast<int>(history::TEventGroup::egMains));
    QCOMPARE(w->EventTable().rowCount(), 2);
    QCOMPARE(w->EventTable().item(0, 2)->text(), QStringLiteral("Falha da rede"));
    QCOMPARE(w->Plot().EventMarkCount(), 2);

    const std::int64_t width = w->Plot().VisibleSpan().Length();
    QTest::mouseClick(w->EventTable().viewport(), Qt::LeftButton, {},
                      w->EventTable().visualItemRect(w->EventTable().item(1, 0)).center());
    const history::TTimeSpan centred = w->Plot().VisibleSpan();
    QVERIFY(std::abs(centred.Length() - width) <= 1);
    QVERIFY(std::abs((centred.FromMs + centred.ToMs) / 2 - f_.MainsReturned) <= 1);
    w->SetEventFilter(-1);
    QVERIFY(w->EventTable().rowCount() > 2);
  }

  void exportsTheSpanAsCsvAndThePlotAsPng() {
    auto w = Open();
    const QString csv = QString::fromStdString(dir_->File("export.csv"));
    const QString png = QString::fromStdString(dir_->File("plot.png"));
    QString next, filters, chosen;
    w->SetFileChooser([&](const QString &, const QString &offered, QString *filter) {
      filters = offered;
      if (!chosen.isEmpty())
        *filter = chosen;
      return next;
    });
    // 24 hours across the change, then the local day of the change (25 hours).
    w->ShowRange({f_.SamplesFrom + 2 * history::kHourMs, f_.SamplesFrom + 26 * history::kHourMs});
    next = csv;
    QSignalSpy finished(w.get(), &z48plus::THistoryWindow::exportFinished);
    QVERIFY(w->ExportCsv());
    QVERIFY(!w->ExportButton().isEnabled());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.takeFirst(), (QVariantList{true, qint64(86400)}));
    QCOMPARE(LinesOf(csv), 86400 + 1);
    QVERIFY(w->ExportButton().isEnabled());
    // The window goes on while a long span is written: 30 days, two of them one row a second.
    w->ShowSpan(history::TSpanKind::skThirtyDays);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    QVERIFY(w->ExportCsv());
    QVERIFY(finished.wait(30000));
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    w->ShowSpan(history::TSpanKind::skToday);
    QVERIFY(w->ExportCsv());
    QVERIFY(finished.wait(20000));
    QCOMPARE(LinesOf(csv), 90000 + 1);
    // A name without an extension gets the chosen filter's; the picture names the generator
    // and the period above the plot.
    next = png.chopped(4);
    QVERIFY(w->SaveImage());
    QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 400);
    const QString plain = QString::fromStdString(dir_->File("plain.png"));
    QVERIFY(w->Plot().savePng(plain));
    QVERIFY(image != QImage(plain));                 // the title is drawn above the plot
    QCOMPARE(w->Plot().plotLayout()->rowCount(), 1); // the title was for the file only
    QVERIFY2(w->ImageTitle().startsWith(QStringLiteral("Gerador 1 (1) \u2014 ")),
             qPrintable(w->ImageTitle()));
    QVERIFY(w->ImageTitle().contains(QStringLiteral(" a ")));
    // The spreadsheet form: semicolons, decimal commas, and the extension added.
    chosen = QString::fromUtf8("CSV para planilha (ponto e vírgula, vírgula decimal) (*.csv)");
    next = csv.chopped(4) + QStringLiteral("-planilha");
    w->ShowRange({f_.SamplesFrom + 2 * history::kHourMs, f_.SamplesFrom + 3 * history::kHourMs});
    QVERIFY(w->ExportCsv());
    QVERIFY(filters.contains(chosen));
    QVERIFY(finished.wait(20000));
    QFile sheet(next + QStringLiteral(".csv"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QByteArray header = sheet.readLine();
    QVERIFY(header.startsWith("\xEF\xBB\xBFHora;Tens\xC3\xA3o U-N (V);"));
    const QByteArray row = sheet.readLine();
    QVERIFY2(row.count(';') == header.count(';') && !row.contains('.'), row.constData());
    chosen.clear();
    // The operator cancels the dialog: nothing is written.
    next.clear();
    QVERIFY(!w->ExportCsv());
    // Closing the window during an export stops it.
    next = csv;
    w->ShowSpan(history::TSpanKind::skThirtyDays);
    QVERIFY(w->ExportCsv());
    w.reset();
  }

  // Open while the language changes: its buttons, the power factor's axis, the picture's title
  // and the line under the plot (an export's count, then the cursor's reading, never the
  // count again) follow at once; Portuguese again gives each back as it was.
  void aLanguageChangeReachesTheOpenWindow() {
    auto w = Open();
    const std::size_t pf = TrendIndex(recording::chPowerFactor);
    w->SetTrendTicked(pf, true);
    const QString csv = QString::fromStdString(dir_->File("language.csv"));
    w->SetFileChooser([&](const QString &, const QString &, QString *) { return csv; });
    w->ShowRange({f_.SamplesFrom + 2 * history::kHourMs, f_.SamplesFrom + 3 * history::kHourMs});
    QSignalSpy finished(w.get(), &z48plus::THistoryWindow::exportFinished);
    QVERIFY(w->ExportCsv());
    QVERIFY(finished.wait(20000));
    const auto *today = w->findChild<QPushButton *>(
        QStringLiteral("span%1").arg(static_cast<int>(history::TSpanKind::skToday)));
    QVERIFY(today);
    struct {
      const char *code, *title, *today, *axis, *status, *between;
    } const languages[] = {{"en", "History", "Today", "PF", "3600 rows exported.", " to "},
                           {"es", "Historial", "Hoy", "FP", "3600 filas exportadas.", " a "},
                           {"pt_BR", "Histórico", "Hoje", "FP", "3600 linhas exportadas.", " a "}};
    for (const auto &l : languages) {
      Switch(l.code);
      QCOMPARE(w->windowTitle(), QString::fromUtf8(l.title));
      QCOMPARE(today->text(), QString::fromUtf8(l.today));
      QVERIFY(w->Plot().GraphOf(pf));
      QCOMPARE(w->Plot().GraphOf(pf)->valueAxis()->label(), QString::fromUtf8(l.axis));
      QCOMPARE(w->StatusLine().text(), QString::fromUtf8(l.status));
      QVERIFY2(w->ImageTitle().contains(QString::fromUtf8(l.between)), qPrintable(w->ImageTitle()));
    }
    const double key = (f_.SamplesFrom + 2 * history::kHourMs + 1800 * 1000) / 1000.0;
    const QString reading = w->Plot().CursorAt(key);
    QCOMPARE(w->StatusLine().text(), reading);
    Switch("en");
    QCOMPARE(w->StatusLine().text(), w->Plot().CursorAt(key));
    Switch("pt_BR");
    QCOMPARE(w->StatusLine().text(), reading);
  }

  void sayWhatToDoWhenNothingWasRecorded() {
    auto none = Open("nothing-here.sqlite3");
    QVERIFY(none->ShowingEmpty());
    QCOMPARE(none->EmptyLabel().text(),
             QString::fromUtf8("Nenhum dado gravado para este gerador. Ative Ferramentas > "
                               "Gravar histórico."));
    QCOMPARE(none->UnitBox().count(), 3); // the generator list's, before any recording
    // A name is shown as written, a "%1" in it too.
    z48plus::THistoryWindow::TOptions o;
    o.path = QString::fromStdString(dir_->File("nothing-here.sqlite3"));
    o.generators = {{4, "Grupo %1 %2"}};
    o.now = [now = f_.Now] { return now; };
    z48plus::THistoryWindow odd(o);
    QCOMPARE(odd.UnitBox().itemText(0), QStringLiteral("Grupo %1 %2 (4)"));
    auto w = Open();
    QVERIFY(!w->ShowingEmpty());
    w->SelectUnit(3);
    QVERIFY(w->ShowingEmpty());
    w->SelectUnit(2);
    QVERIFY(!w->ShowingEmpty());
  }

  // For the help page: the day of the mains failure, the generator on load, the alarm.
  void screenshot() {
    const QByteArray folder = qgetenv("Z48_DOC_IMAGES");
    if (folder.isEmpty())
      QSKIP("Z48_DOC_IMAGES not set");
    auto w = Open();
    w->resize(1400, 700);
    w->SetTrendTicked(TrendIndex(recording::chEngineSpeed), false);
    w->ShowRange(
        {history::LocalTimeMs(2026, 10, 25, 13, 0), history::LocalTimeMs(2026, 10, 25, 19, 0)});
    w->Plot().CursorAt(history::LocalTimeMs(2026, 10, 25, 16, 35) / 1000.0);
    QTest::qWait(200);
    w->Plot().replot();
    QVERIFY(w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/history-window.png")));
    // The month: the daily test runs as min/max bands, the spike of the 24th kept.
    w->SetTrendTicked(TrendIndex(recording::chOilPressure), false);
    w->ShowSpan(history::TSpanKind::skThirtyDays);
    QTest::qWait(200);
    w->Plot().replot();
    QVERIFY(w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/history-month.png")));
  }

  // "Ferramentas" lies between "Geradores" and "Ajuda"; its item opens one window on the
  // panel's own history file.
  void theMenuOpensTheWindowOnThePanelsFile() {
    z48test::TWindowHarness h;
    QStringList titles;
    for (QAction *a : h.window->menuBar()->actions())
      titles << a->text();
    const auto tools = titles.indexOf(QStringLiteral("&Ferramentas"));
    QVERIFY(tools > 0);
    QCOMPARE(titles.at(tools - 1), QStringLiteral("&Geradores"));
    QCOMPARE(titles.at(tools + 1), QStringLiteral("A&juda"));
    QAction *item = h.window->MenuItem(QStringLiteral("Historico1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QString::fromUtf8("Histórico..."));
    item->trigger();
    z48plus::THistoryWindow *first = h.window->HistoryWindow();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->windowTitle(), QString::fromUtf8("Histórico"));
    item->trigger();
    QCOMPARE(h.window->HistoryWindow(), first);
  }

#ifdef Z48SIM_PATH
  // With the panel recording z48sim, "Ao vivo" follows the samples as they come.
  void liveFollowsNewSamplesFromTheSimulator() {
    historytest::UseZone("UTC");
    testsupport::SimProcess sim(Z48SIM_PATH, {}, /*withLog=*/false);
    z48test::TWindowHarness h({}, sim.LinkPath());
    h.Start();
    h.View().botao->setOn(true);
    h.window->MenuItem(QStringLiteral("Historico1"))->trigger();
    z48plus::THistoryWindow *w = h.window->HistoryWindow();
    QVERIFY(w);
    w->ShowSpan(history::TSpanKind::skLastHour);
    w->LiveBox().setChecked(true);
    const std::size_t volts = TrendIndex(recording::chGenVoltageUN);
    auto points = [&] {
      const QCPGraph *g = w->Plot().GraphOf(volts);
      return g ? g->data()->size() : 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(points() >= 2, 15000);
    QVERIFY(!w->ShowingEmpty());
    const int before = points();
    const double last = (w->Plot().GraphOf(volts)->data()->constEnd() - 1)->key;
    QTRY_VERIFY_WITH_TIMEOUT(points() >= before + 2, 10000);
    QVERIFY((w->Plot().GraphOf(volts)->data()->constEnd() - 1)->key > last);
    // The view follows: its end is now.
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    QVERIFY(std::abs(w->Plot().xAxis->range().upper - now) < 3);
    // A press on the plot (the start of a drag) stops following.
    QTest::mousePress(&w->Plot(), Qt::LeftButton, {}, w->Plot().rect().center());
    QVERIFY(!w->LiveBox().isChecked());
    h.View().botao->setOn(false);
    historytest::UseZone("Europe/Lisbon");
  }
#endif
};

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
