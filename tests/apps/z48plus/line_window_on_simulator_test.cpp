// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" against one z48sim with units 1, 2 and 3: with "Monitorar todos os geradores"
// off only the selected unit is polled, as before; on, the others are polled too and the
// selected one still every second, the LCD and meters follow only it, the line window's rows
// and counts match what the simulator logged, a silenced unit turns failing then lost, frames
// show, the filters work and a capture holds every frame shown, and the buttons' lamps show
// answering, failing and alarm.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cmath>
#include <map>

#include "apps/z48plus/line_window.h"
#include "apps/z48plus/param_set_tools.h"
#include "apps/z48plus/unit_lamp_colours.h"
#include "controller/live_registers.h"
#include "support/sim_process.h"
#include "widgets/led.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

#ifdef Z48SIM_PATH

namespace {

const QByteArray kUnits = "[Software%5CQOR%5CZ48Plus%5CP01]\n"
                          "G1CB=1\nG1ADD=1\nG1TXT=Grupo 1\n"
                          "G2CB=1\nG2ADD=2\nG2TXT=Grupo 2\n"
                          "G3CB=1\nG3ADD=3\nG3TXT=Grupo 3\n";
const QByteArray kMonitorAll = "[Software%5CQOR%5CZ48Plus%5CFerramentas]\n"
                               "MonitorarTodos=1\nIntervaloOutros=1\n";

std::string Field(const std::string &line, const std::string &key) {
  const auto at = line.find("\"" + key + "\":");
  if (at == std::string::npos)
    return {};
  const auto from = at + key.size() + 3;
  return line.substr(from, line.find_first_of(",}", from) - from);
}

struct TRequest {
  int address;
  double ms;
};

// The requests the simulator logged from entry `from` on.
std::vector<TRequest> Requests(const testsupport::SimProcess &sim, std::size_t from) {
  std::vector<TRequest> out;
  const auto log = sim.ReadLog();
  for (std::size_t i = from; i < log.size(); ++i)
    out.push_back({std::stoi(Field(log[i], "address")), std::stod(Field(log[i], "t_ms"))});
  return out;
}

// Waits until unit 1 has `first` valid answers and units 2 and 3 `others` each.
bool UnitsAnswered(const linewatch::TLineWatch &watch, std::uint64_t first, std::uint64_t others,
                   int timeoutMs) {
  return QTest::qWaitFor(
      [&] {
        return watch.Health(1).Valid >= first && watch.Health(2).Valid >= others &&
               watch.Health(3).Valid >= others;
      },
      timeoutMs);
}

} // namespace

class LineWindowOnSimulatorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::SimProcess> sim_;

private slots:
  void initTestCase() {
    sim_ = std::make_unique<testsupport::SimProcess>(
        Z48SIM_PATH, std::vector<std::string>{"--address", "1,2,3"}, /*withLog=*/true);
  }

  void monitoringOffPollsOnlyTheSelectedUnit() {
    const std::size_t from = sim_->ReadLog().size();
    z48test::TWindowHarness h(kUnits, sim_->LinkPath());
    h.Start();
    QVERIFY(!h.window->MonitoringAll());
    QVERIFY(!h.window->MenuItem(QStringLiteral("MonitorarTodos1"))->isChecked());
    QVERIFY(h.window->MenuItem(QStringLiteral("GravarHistorico1"))->isChecked());
    int valid = 0;
    h.Panel().Cycle.Replies().LogSingleRegister = [&](std::uint32_t reg, std::uint16_t, int) {
      valid += reg == 1;
    };
    h.View().botao->setOn(true);
    QVERIFY(QTest::qWaitFor([&] { return valid >= 3; }, 8000));
    h.View().botao->setOn(false);
    const auto log = sim_->ReadLog();
    QVERIFY(log.size() >= from + 3);
    for (std::size_t i = from; i < log.size(); ++i)
      QCOMPARE(QString::fromStdString(Field(log[i], "bytes")),
               QStringLiteral("\"01 03 00 01 00 3d d5 db\""));
    for (int n = 1; n <= 3; ++n)
      QVERIFY(!h.window->GeneratorLamp(n).isVisible());
  }

  void monitoringAllPollsEveryUnitAndTheWindowFollows() {
    QCOMPARE(QString::fromStdString(sim_->SendCommand("@2 alarm 5")), QStringLiteral("ok"));
    const std::size_t from = sim_->ReadLog().size();
    z48test::TWindowHarness h(kUnits + kMonitorAll, sim_->LinkPath());
    h.Start();
    QVERIFY(h.window->MonitoringAll());
    QVERIFY(h.window->MenuItem(QStringLiteral("MonitorarTodos1"))->isChecked());
    h.window->LinhaModbusClick();
    z48plus::TLineWindow *window = h.window->LineWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->HealthTable()->rowCount(), 3);
    QCOMPARE(window->IntervalBox()->value(), 1);
    h.View().botao->setOn(true);
    linewatch::TLineWatch &watch = h.window->LineWatch();
    QVERIFY(UnitsAnswered(watch, 4, 3, 10000));

    // The LCD and the meters follow unit 1 only: unit 2's alarm never reaches them.
    QCOMPARE(int(h.Panel().Cycle.State().Regs[panel::kRegAlarmCode] & 0xff), 0);
    QCOMPARE(int(watch.Service().State(2).Regs[panel::kRegAlarmCode] & 0xff), 5);
    for (int n = 1; n <= 3; ++n)
      QVERIFY(h.window->GeneratorLamp(n).isVisible());
    QCOMPARE(h.window->GeneratorLamp(1).litColour(), z48plus::kAnsweringLampColour);
    QVERIFY(h.window->GeneratorLamp(1).isOn());
    QCOMPARE(h.window->GeneratorLamp(2).litColour(), z48plus::kAlarmLampColour);
    QCOMPARE(h.window->GeneratorLamp(3).litColour(), z48plus::kAnsweringLampColour);

    // The selected unit kept its one-second poll beside the others' (a live-block reply of
    // another unit on the line delays it by 140 ms at most at 9600 baud).
    std::vector<double> unit1;
    for (const TRequest &r : Requests(*sim_, from))
      if (r.address == 1)
        unit1.push_back(r.ms);
    QVERIFY(unit1.size() >= 4);
    for (std::size_t i = 1; i < unit1.size(); ++i)
      QVERIFY2(std::abs(unit1[i] - unit1[i - 1] - 1000) < 300, qPrintable(QString::number(i)));

    // Unit 3 falls silent: with it selected, the panel's one-second poll finds it failing,
    // then lost (three in a row).
    QCOMPARE(QString::fromStdString(sim_->SendCommand("@3 mute on")), QStringLiteral("ok"));
    h.window->ggClick(3);
    QCOMPARE(watch.Selected(), std::uint8_t(3));
    QTableWidget *table = window->HealthTable();
    QTRY_COMPARE_WITH_TIMEOUT(table->item(2, 2)->text().trimmed(), QStringLiteral("falhando"),
                              5000);
    QCOMPARE(h.window->GeneratorLamp(3).litColour(), z48plus::kFailingLampColour);
    QVERIFY(h.window->GeneratorLamp(3).isOn());
    QTRY_COMPARE_WITH_TIMEOUT(table->item(2, 2)->text().trimmed(), QStringLiteral("perdido"), 8000);
    QVERIFY(table->item(2, 6)->text().startsWith(QStringLiteral("sem resposta ")));
    QCOMPARE(h.window->GeneratorLamp(3).litColour(), z48plus::kFailingLampColour);
    QCOMPARE(sim_->SendCommand("@3 mute off"), std::string("ok"));
    QCOMPARE(sim_->SendCommand("@2 alarm 0"), std::string("ok"));
    h.window->ggClick(1);
    QVERIFY(QTest::qWaitFor([&] { return watch.Health(1).Valid >= 6; }, 4000));

    // Closed, the window draws nothing; shown again, it shows what came meanwhile at once.
    window->close();
    const int refreshes = window->Refreshes();
    const std::size_t closedWith = watch.Frames().ShownCount();
    QTRY_VERIFY(watch.Frames().ShownCount() > closedWith + 2);
    QCOMPARE(window->Refreshes(), refreshes);
    h.window->LinhaModbusClick();
    QCOMPARE(std::size_t(window->FrameView()->model()->rowCount()), watch.Frames().ShownCount());
    QCOMPARE(table->item(0, 4)->text(), QString::number(watch.Health(1).Valid));

    // Off-line: the counts against what the simulator heard. Unit 2 was the service's all
    // along and answered every request; units 1 and 3 were the panel's for a while and the
    // service's for a while, each counting its own exchanges.
    h.View().botao->setOn(false);
    std::map<int, int> heard;
    QTRY_VERIFY([&] {
      heard.clear();
      for (const TRequest &r : Requests(*sim_, from))
        ++heard[r.address];
      return int(watch.Health(2).Sends) == heard[2];
    }());
    QCOMPARE(watch.Health(2).Valid, watch.Health(2).Sends);
    QVERIFY(int(watch.Health(1).Sends) <= heard[1]);
    QVERIFY(int(watch.Health(3).Sends) <= heard[3]);
    QTRY_COMPARE(table->item(0, 0)->text(), QStringLiteral("Grupo 1"));
    for (int row = 0; row < 3; ++row) {
      const int address = row + 1;
      QCOMPARE(table->item(row, 1)->text(), QString::number(address));
      QTRY_COMPARE(table->item(row, 4)->text(), QString::number(watch.Health(address).Valid));
    }
    // Off-line, no unit's last state holds: every row and lamp says so.
    for (int row = 0; row < 3; ++row) {
      QTRY_COMPARE(table->item(row, 2)->text().trimmed(), QStringLiteral("fora de linha"));
      QVERIFY(!h.window->GeneratorLamp(row + 1).isOn());
    }

    // Frames: every unit, filters, capture.
    QTableView *frames = window->FrameView();
    QTRY_VERIFY(frames->model()->rowCount() > 10);
    window->UnitFilter()->setCurrentIndex(window->UnitFilter()->findData(2));
    QTRY_VERIFY(frames->model()->rowCount() > 0);
    for (int r = 0; r < frames->model()->rowCount(); ++r)
      QCOMPARE(frames->model()->index(r, 2).data().toInt(), 2);
    window->UnitFilter()->setCurrentIndex(0);
    window->VerdictFilter()->setCurrentIndex(
        window->VerdictFilter()->findData(int(linewatch::TFrameKind::fkNoReply)));
    QTRY_VERIFY(frames->model()->rowCount() >= 3);
    for (int r = 0; r < frames->model()->rowCount(); ++r) {
      QCOMPARE(frames->model()->index(r, 2).data().toInt(), 3);
      QCOMPARE(frames->model()->index(r, 5).data().toString(), QStringLiteral("sem resposta"));
    }
    window->VerdictFilter()->setCurrentIndex(0);
    QTRY_COMPARE(std::size_t(frames->model()->rowCount()), watch.Frames().Size());
    const QString path = h.dir.filePath(QStringLiteral("quadros.csv"));
    window->AskSavePath = [&](bool *csv) {
      *csv = true;
      return path;
    };
    window->findChild<QPushButton *>(QStringLiteral("Salvar"))->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size() - 2, frames->model()->rowCount()); // header, final line feed
    for (int r = 0; r < frames->model()->rowCount(); ++r)
      QVERIFY(lines[r + 1].contains(frames->model()->index(r, 4).data().toString().toUtf8()));

    window->ClearButton()->click();
    QTRY_COMPARE(frames->model()->rowCount(), 0);
    window->ResetButton()->click();
    QTRY_COMPARE(table->item(0, 4)->text(), QStringLiteral("0"));
  }

  // "Configurar Porta Serial" with a port that does not exist, while every unit answers and
  // the selected one has an alarm: the menu's error box with the system's reason as its
  // detail, then the panel is off-line: every row and lamp says so and the Alarme LED is out,
  // also a while later.
  void aFailedPortTrialLeavesEveryUnitOffline() {
    QCOMPARE(QString::fromStdString(sim_->SendCommand("@1 alarm 3")), QStringLiteral("ok"));
    z48test::TWindowHarness h(kUnits + kMonitorAll, sim_->LinkPath());
    h.Start();
    h.window->LinhaModbusClick();
    QTableWidget *table = h.window->LineWindow()->HealthTable();
    h.View().botao->setOn(true);
    linewatch::TLineWatch &watch = h.window->LineWatch();
    QVERIFY(UnitsAnswered(watch, 2, 1, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(h.View().alm->isOn(), 5000);
    QTRY_COMPARE(table->item(1, 2)->text().trimmed(), QStringLiteral("respondendo"));

    z48plus::TForm1::TDialogs d;
    d.editConnection = [](modbus::TModbusConnection &c, const std::string &) {
      // As the dialog does for a new port: close, then open under the new name.
      c.Close();
      c.SetPort("/dev/ttyZ48-nao-existe");
      c.Open();
      return true;
    };
    h.window->SetDialogs(d);
    h.window->MenuItem(QStringLiteral("Configport"))->trigger();
    QCOMPARE(h.errors, QStringList{QStringLiteral("Could not open serial port")});
    QCOMPARE(h.errorDetails.size(), 1);
    QVERIFY2(h.errorDetails[0].contains(QStringLiteral("porta inexistente")),
             qPrintable(h.errorDetails[0]));
    QVERIFY(!h.View().botao->isOn());
    for (int pass = 0; pass < 2; ++pass) {
      QVERIFY(!h.View().alm->isOn());
      for (int row = 0; row < 3; ++row) {
        QTRY_COMPARE(table->item(row, 2)->text().trimmed(), QStringLiteral("fora de linha"));
        QVERIFY(!h.window->GeneratorLamp(row + 1).isOn());
      }
      QTest::qWait(1500);
    }
    QCOMPARE(QString::fromStdString(sim_->SendCommand("@1 alarm 0")), QStringLiteral("ok"));
  }

  // The adapter is pulled (the simulator's terminal hangs up): every row and lamp turns lost
  // at once, not only the selected unit's; plugged back under the same name, every unit is
  // asked at once and answers again.
  void aLostLineLosesEveryUnitAndTheReopenedLineAsksThemAll() {
    QTemporaryDir folder;
    const std::string link = folder.filePath(QStringLiteral("ttyZ48")).toStdString();
    auto first = std::make_unique<testsupport::SimProcess>(
        Z48SIM_PATH, std::vector<std::string>{"--address", "1,2,3"});
    QCOMPARE(::symlink(first->LinkPath().c_str(), link.c_str()), 0);
    z48test::TWindowHarness h(kUnits + kMonitorAll, link);
    h.Start();
    h.Panel().Cycle.ModbusConnection1().SetReceiveTimeout(200);
    h.window->LinhaModbusClick();
    QTableWidget *table = h.window->LineWindow()->HealthTable();
    h.View().botao->setOn(true);
    linewatch::TLineWatch &watch = h.window->LineWatch();
    QVERIFY(UnitsAnswered(watch, 1, 1, 8000));

    first.reset();
    QTRY_VERIFY_WITH_TIMEOUT(h.window->ReconnectTimer().isActive(), 5000);
    for (int row = 0; row < 3; ++row) {
      QTRY_COMPARE(table->item(row, 2)->text().trimmed(), QStringLiteral("perdido"));
      QCOMPARE(h.window->GeneratorLamp(row + 1).litColour(), z48plus::kFailingLampColour);
    }
    // The switch is on and the panel reopens the port: the hint says so, not "switch it on".
    QVERIFY(h.View().botao->isOn());
    h.window->MenuItem(QStringLiteral("SalvarParametros1"))->trigger();
    QVERIFY(!h.messages.empty());
    QCOMPARE(h.messages.back().text, QString::fromUtf8(z48plus::kToolsLineLostMessage));

    testsupport::SimProcess second(Z48SIM_PATH, {"--address", "1,2,3"});
    QCOMPARE(::unlink(link.c_str()), 0);
    QCOMPARE(::symlink(second.LinkPath().c_str(), link.c_str()), 0);
    for (int row = 0; row < 3; ++row)
      QTRY_COMPARE_WITH_TIMEOUT(table->item(row, 2)->text().trimmed(),
                                QStringLiteral("respondendo"), 6000);
    h.View().botao->setOn(false);
  }

  // Through a Modbus TCP gateway the frames carry an MBAP header and no CRC: the window still
  // tells the panel's exchanges from the service's, counts the selected unit's, and judges
  // every reply sound, with the unit it came from.
  void monitoringAllOverModbusTcp() {
    testsupport::SimProcess sim(Z48SIM_PATH, {"--tcp", "0", "--address", "1,2,3"},
                                /*withLog=*/true);
    z48test::TWindowHarness h(kUnits + kMonitorAll, sim.LinkPath());
    h.Start();
    h.View().botao->setOn(true);
    linewatch::TLineWatch &watch = h.window->LineWatch();
    QVERIFY(UnitsAnswered(watch, 3, 2, 10000));
    h.View().botao->setOn(false);
    const linewatch::TFrameLog &log = watch.Frames();
    std::map<int, int> replies;
    for (std::size_t i = 0; i < log.ShownCount(); ++i) {
      const linewatch::TFrameEntry &entry = log.Shown(i);
      QCOMPARE(entry.Framing, modbus::TWireFraming::wfModbusTcp);
      QCOMPARE(int(entry.Function), 3);
      if (entry.Sent)
        continue;
      QVERIFY2(entry.Kind == linewatch::TFrameKind::fkOk,
               linewatch::VerdictText(entry).Portuguese().c_str());
      QCOMPARE(QString::fromStdString(linewatch::DecodeText(entry).Portuguese()),
               QStringLiteral("61 registros lidos"));
      ++replies[entry.Unit];
    }
    for (int unit = 1; unit <= 3; ++unit)
      QVERIFY2(replies[unit] >= 2, qPrintable(QString::number(unit)));
    QCOMPARE(watch.Health(1).Invalid + watch.Health(2).Invalid + watch.Health(3).Invalid,
             std::uint64_t(0));
  }

  // Saves pictures of the line window and of the lamps when Z48_SCREENSHOTS names a folder.
  void screenshots() {
    const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS");
    if (folder.isEmpty())
      QSKIP("Z48_SCREENSHOTS not set");
    z48test::TWindowHarness h(kUnits + kMonitorAll, sim_->LinkPath());
    h.Start();
    QCOMPARE(sim_->SendCommand("@2 alarm 5"), std::string("ok"));
    h.window->LinhaModbusClick();
    z48plus::TLineWindow *window = h.window->LineWindow();
    window->resize(1100, 640);
    h.View().botao->setOn(true);
    linewatch::TLineWatch &watch = h.window->LineWatch();
    QVERIFY(QTest::qWaitFor([&] { return watch.Health(3).Valid >= 2; }, 8000));
    QCOMPARE(sim_->SendCommand("@3 mute on"), std::string("ok"));
    QVERIFY(QTest::qWaitFor([&] { return watch.Health(3).NoReply >= 1; }, 8000));
    QTest::qWait(1500);
    QVERIFY(window->grab().save(folder + "/z48plus-line-window.png"));
    QVERIFY(h.View().GeneratorBar->grab().save(folder + "/z48plus-lamps.png"));
    QVERIFY(h.window->grab().save(folder + "/z48plus-monitoring-all.png"));
    QCOMPARE(sim_->SendCommand("@3 mute off"), std::string("ok"));
    QCOMPARE(sim_->SendCommand("@2 alarm 0"), std::string("ok"));
    h.View().botao->setOn(false);
  }

  // Every picture the help page shows is in the program.
  void theHelpPicturesAreThere() {
    z48plus::InitResources();
    QFile page(QStringLiteral(":/help/z48plus/z48plus.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (auto it = img.globalMatch(html); it.hasNext(); ++pictures) {
      const QString src = it.next().captured(1);
      QVERIFY2(!QImage(QStringLiteral(":/help/z48plus/") + src).isNull(), qPrintable(src));
    }
    QVERIFY(pictures >= 2);
  }

  void theChoicesAreStored() {
    z48test::TWindowHarness h(kUnits);
    h.Start();
    h.window->MenuItem(QStringLiteral("MonitorarTodos1"))->trigger();
    h.window->MenuItem(QStringLiteral("GravarHistorico1"))->trigger();
    QVERIFY(h.window->MonitoringAll());
    QVERIFY(!h.window->RecordingHistory());
    h.window->LinhaModbusClick();
    h.window->LineWindow()->IntervalBox()->setValue(7);
    h.window->LineWindow()->setGeometry(120, 130, 960, 620);
    h.window->LineWindow()->close();
    QFile file(h.settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    for (const char *line : {"MonitorarTodos=1\n", "GravarHistorico=0\n", "IntervaloOutros=7\n"})
      QVERIFY2(stored.contains(line), line);
    QVERIFY(stored.contains("JanelaLinha="));
    QVERIFY(stored.contains("G3TXT=Grupo 3"));

    z48test::TWindowHarness again(stored);
    again.Start();
    QVERIFY(again.window->MonitoringAll());
    QVERIFY(!again.window->RecordingHistory());
    QCOMPARE(again.window->LineWatch().OthersInterval(), std::chrono::milliseconds(7000));
    again.window->LinhaModbusClick();
    QCOMPARE(again.window->LineWindow()->size(), QSize(960, 620));
  }
};

QTEST_MAIN(LineWindowOnSimulatorTest)
#include "line_window_on_simulator_test.moc"

#else
QTEST_MAIN(QObject)
#endif
