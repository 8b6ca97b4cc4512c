// SPDX-License-Identifier: GPL-3.0-or-later
// The panel records what it polls without a byte more on the line: against z48sim with default
// settings, the simulator's log holds only the live-block read, once a second, and the history
// file holds a sample per answered poll and a snapshot per parameter block read.
#include <QTest>

#include <cmath>

#include "panel/params/parameter_block.h"
#include "panel/settings/generator_list.h"
#include "recording/history_reader.h"
#include "recording/recorder.h"
#include "support/sim_process.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

#ifdef Z48SIM_PATH

namespace {

// Returns the raw text after `"key":` up to the next comma or closing brace: `"t_ms":1500,` gives
// 1500. The 3 stands for the two quotes and the colon. A string value keeps its quotes, a value
// holding a comma would be cut there, and a missing key gives an empty string.
std::string Field(const std::string &line, const std::string &key) {
  const auto at = line.find("\"" + key + "\":");
  if (at == std::string::npos)
    return {};
  const auto from = at + key.size() + 3;
  return line.substr(from, line.find_first_of(",}", from) - from);
}

} // namespace

// Both tests destroy the window before they open the history file with a reader of their own,
// because the recorder may still hold rows in memory until then.
class WindowHistoryTest : public QObject {
  Q_OBJECT

private slots:
  void defaultPanelSendsOnlyItsPollOnceASecondAndRecordsEachAnswer() {
    testsupport::SimProcess sim(Z48SIM_PATH, {}, /*withLog=*/true);
    // Declared after the simulator and so destroyed before it: the panel never outlives the line
    // it talks on.
    z48test::TWindowHarness h({}, sim.LinkPath());
    const QString path = h.dir.filePath(QStringLiteral("history.sqlite3"));
    h.Start();
    int valid = 0;
    // Counts answers by register 1 alone, so a reply that carries many registers adds one, not one
    // per register.
    h.Panel().Cycle.Replies().LogSingleRegister = [&](std::uint32_t reg, std::uint16_t, int) {
      valid += reg == 1;
    };
    h.View().botao->setOn(true);
    QVERIFY(h.Panel().Cycle.Run().Online);
    QVERIFY(QTest::qWaitFor([&] { return valid >= 4; }, 8000));
    // Switched off before the log is read, so no further poll can make the samples outnumber the
    // logged requests compared below.
    h.View().botao->setOn(false);
    const auto log = sim.ReadLog();
    QVERIFY(log.size() >= 4);
    double previous = -1;
    for (const std::string &line : log) {
      // The expected text includes the quotes because `Field` leaves them on.
      QCOMPARE(QString::fromStdString(Field(line, "bytes")),
               QStringLiteral("\"01 03 00 01 00 3d d5 db\""));
      const double t = std::stod(Field(line, "t_ms"));
      // -1 marks the first line, which has no gap to check. Later gaps must lie within 150 ms of a
      // second: 1100 ms passes, 1150 ms fails.
      if (previous >= 0)
        QVERIFY2(std::abs(t - previous - 1000) < 150, line.c_str());
      previous = t;
    }
    QVERIFY(h.window->History());
    QCOMPARE(QString::fromStdString(h.window->History()->Path()), path);
    h.window.reset(); // the last batch goes in on the way out

    recording::THistoryReader reader(path.toStdString());
    const auto samples = reader.Samples(1, 0, INT64_MAX);
    // One sample for each request on the line: a lost answer or one stored twice would break the
    // equality.
    QCOMPARE(samples.size(), log.size());
    QVERIFY(samples.back().Values[recording::chStatusWord] != 0);
    const auto units = reader.Units();
    QCOMPARE(units.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(units[0].Name),
             QString::fromStdString(panel::DefaultGeneratorName(1)));
  }

  void aParameterBlockReadIsKeptAsASnapshot() {
    testsupport::SimProcess sim(Z48SIM_PATH, {}, /*withLog=*/false);
    z48test::TWindowHarness h({}, sim.LinkPath());
    h.Start();
    h.View().botao->setOn(true);
    h.window->Timer1().stop();
    bool read = false;
    h.Panel().Cycle.Replies().OnParameterBlock = [&](std::uint16_t, std::span<const std::uint16_t>,
                                                     bool) { read = true; };
    panel::TPollingCycle &cycle = h.Panel().Cycle;
    line::TRequest request;
    request.Start = panel::kParamFirstRegister;
    request.Count = panel::kParamCount;
    // The reply is handed to `RegistersRead` by the test itself; the wait below ends once that
    // reports a parameter block through the callback set above.
    cycle.SubmitToSelected(request, [&cycle](const line::TReply &reply) {
      cycle.RegistersRead(reply.Info, reply.Start, reply.Count, reply.Values);
    });
    QVERIFY(QTest::qWaitFor([&] { return read; }, 5000));
    // Copied while the window exists, since the history it is asked from goes with the window.
    const std::string path = h.window->History()->Path();
    h.window.reset();
    recording::THistoryReader reader(path);
    const auto snapshots = reader.ParameterSnapshots(1, 0, INT64_MAX);
    QCOMPARE(snapshots.size(), std::size_t(1));
    QCOMPARE(snapshots[0].StartReg, panel::kParamFirstRegister);
    QCOMPARE(snapshots[0].Values.size(), panel::kParamCount);
  }
};

QTEST_MAIN(WindowHistoryTest)
#include "window_history_test.moc"

#else
QTEST_MAIN(QObject)
#endif
