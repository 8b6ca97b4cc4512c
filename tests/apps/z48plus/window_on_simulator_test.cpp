// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on-line against the simulated controller over a pseudo-terminal: page 1, the
// LEDs following the status word, a key press on the wire, the page keys, an alarm, the
// no-reply screen and the rendered window. Poll ticks are driven by the test.
//
// With Z48PLUS_SHOTS=<folder> set, docsScreenshots also saves the pictures of docs/z48plus.md.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/parameter_page.h"
#include "controller/live_registers.h"
#include "support/sim_process.h"
#include "widgets/colour_button.h"
#include "widgets/lcd/lcd.h"
#include "widgets/led.h"
#include "widgets/pixel_helpers.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

#ifdef Z48SIM_PATH

namespace {

class TOnlineWindow {
public:
  explicit TOnlineWindow(std::vector<std::string> simArgs = {})
      : sim(Z48SIM_PATH, std::move(simArgs), /*withLog=*/true), h({}, sim.LinkPath()) {
    h.Start();
    h.Panel().Cycle.Replies().LogSingleRegister = [this](std::uint32_t reg, std::uint16_t, int) {
      blocks += reg == 1;
    };
    h.View().botao->setOn(true);
    // The test drives the poll ticks itself.
    h.window->Timer1().stop();
  }

  // One poll tick, then the link's results until that poll's block (answer or zeros) arrived.
  bool Tick() {
    const int before = blocks;
    h.window->Timer1Timer();
    return QTest::qWaitFor([&] { return blocks > before; }, 5000);
  }

  // Ticks until `done` holds, at most `ticks` times.
  template <typename F> bool TickUntil(F done, int ticks) {
    for (int i = 0; i < ticks && !done(); ++i)
      if (!Tick())
        return false;
    return done();
  }

  std::uint16_t StatusWord() { return h.Panel().Cycle.State().Regs[panel::kRegStatusWord]; }

  // Every status and mode LED against its bit of the status word.
  void ExpectLedsFollowStatus() {
    const std::uint16_t status = StatusWord();
    const std::pair<widgets::TLed *, std::uint16_t> leds[] = {
        {h.View().rok, panel::kStatusMainsOk},     {h.View().gok, panel::kStatusGenOk},
        {h.View().rac, panel::kStatusMainsOnLoad}, {h.View().gac, panel::kStatusGenOnLoad},
        {h.View().desl, panel::kStatusModeOff},    {h.View().man, panel::kStatusModeManual},
        {h.View().autom, panel::kStatusModeAuto},  {h.View().test, panel::kStatusModeTest}};
    for (const auto &[led, bit] : leds)
      QVERIFY2(led->isOn() == ((status & bit) != 0), qPrintable(led->objectName()));
  }

  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    for (const std::string &line : sim.ReadLog())
      if (line.find("\"function\":6") != std::string::npos)
        writes.push_back(line);
    return writes;
  }

  void Save(const char *name) {
    const QString folder = qEnvironmentVariable("Z48PLUS_SHOTS");
    if (!folder.isEmpty())
      QVERIFY(h.window->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
  }

  testsupport::SimProcess sim;
  z48test::TWindowHarness h;
  int blocks = 0;
};

} // namespace

class WindowOnSimulatorTest : public QObject {
  Q_OBJECT

private slots:
  void pageOneWithinTwoTicksAndLedsFollowTheStatusWord() {
    // Simulated time runs faster, so the generator takes the load within a few ticks.
    TOnlineWindow w({"--time-scale", "20"});
    QVERIFY(w.h.Panel().Cycle.Run().Online);
    QVERIFY(w.h.View().OL->isOn());
    QVERIFY(w.Tick());
    QVERIFY(w.Tick());
    QCOMPARE(w.h.View().LCD1->Line1Txt(), std::string("Automatico  12:34:56"));
    w.ExpectLedsFollowStatus();
    QVERIFY(w.h.View().autom->isOn());
    QVERIFY(w.h.View().rok->isOn());

    // Mains failure: the automatic mode starts the generator and moves the load to it; the
    // LEDs follow at every step.
    QCOMPARE(QString::fromStdString(w.sim.SendCommand("mains off")), QStringLiteral("ok"));
    const bool onGenerator = w.TickUntil(
        [&] {
          w.ExpectLedsFollowStatus();
          return (w.StatusWord() & panel::kStatusGenOnLoad) != 0;
        },
        40);
    QVERIFY(onGenerator);
    QVERIFY(!w.h.View().rok->isOn());
    QVERIFY(w.h.View().gac->isOn());
  }

  // A converter on the site's network instead of a serial port: the same page and LEDs.
  void pageOneOverNetworkPorts_data() {
    QTest::addColumn<QString>("server");
    QTest::newRow("tcp://") << QStringLiteral("--tcp");
    QTest::newRow("rtu+tcp://") << QStringLiteral("--rtu-tcp");
  }
  void pageOneOverNetworkPorts() {
    QFETCH(QString, server);
    TOnlineWindow w({server.toStdString(), "0"});
    // On-line once the connect has succeeded, which the link reports after the switch.
    QVERIFY(QTest::qWaitFor([&] { return w.h.Panel().Cycle.Run().Online; }, 5000));
    QVERIFY(w.Tick());
    QVERIFY(w.Tick());
    QCOMPARE(w.h.View().LCD1->Line1Txt(), std::string("Automatico  12:34:56"));
    w.ExpectLedsFollowStatus();
    QVERIFY(w.h.View().rok->isOn());
  }

  // Normal operation on the line, judged by the simulator's request log: the window's own
  // Timer1 sends nothing but the live poll, the same eight bytes each time, once a second.
  void normalOperationSendsTheSamePollOncePerSecond() {
    TOnlineWindow w;
    w.h.window->Timer1().start();
    QVERIFY(QTest::qWaitFor([&] { return w.sim.ReadLog().size() >= 5; }, 8000));
    const auto log = w.sim.ReadLog();
    std::vector<double> times;
    for (const std::string &line : log) {
      QVERIFY2(line.find("\"bytes\":\"01 03 00 01 00 3d d5 db\"") != std::string::npos,
               line.c_str());
      times.push_back(std::stod(line.substr(line.find(':') + 1)));
    }
    for (std::size_t i = 1; i < times.size(); ++i) {
      const double gap = times[i] - times[i - 1];
      QVERIFY2(gap > 850 && gap < 1250, qPrintable(QString::number(gap)));
    }
  }

  // The line's device disappears (its pseudo-terminal closed, as a USB adapter pulled out) and
  // comes back under the same link name: the window goes off-line with the switch on, shows
  // no box, and polls the returned device within 5 s with its own timers.
  void lostPortIsRecoveredWithinFiveSeconds() {
    QTemporaryDir folder;
    const std::string link = folder.filePath(QStringLiteral("ttyZ48")).toStdString();
    auto first = std::make_unique<testsupport::SimProcess>(Z48SIM_PATH, std::vector<std::string>{});
    QCOMPARE(::symlink(first->LinkPath().c_str(), link.c_str()), 0);
    z48test::TWindowHarness h({}, link);
    h.Start();
    h.Panel().Cycle.ModbusConnection1().SetReceiveTimeout(200);
    h.View().botao->setOn(true);
    QVERIFY(h.View().OL->isOn());
    first.reset(); // the simulator ends; its terminal hangs up
    QTRY_VERIFY_WITH_TIMEOUT(h.window->ReconnectTimer().isActive(), 5000);
    QVERIFY(!h.View().OL->isOn());
    QVERIFY(h.View().botao->isOn());
    QVERIFY(h.messages.empty());

    testsupport::SimProcess second(Z48SIM_PATH, {}, /*withLog=*/true);
    QCOMPARE(::unlink(link.c_str()), 0);
    QCOMPARE(::symlink(second.LinkPath().c_str(), link.c_str()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!second.ReadLog().empty(), 5000);
    QVERIFY(h.View().OL->isOn());
    QVERIFY(!h.window->ReconnectTimer().isActive());
    QVERIFY(h.messages.empty());
    QVERIFY(h.errors.isEmpty());
    h.View().botao->setOn(false);
  }

  // The same over Modbus TCP: the simulator (a gateway) restarts; while it is down every retry
  // is refused, and the window goes on polling once it listens again on its port.
  void lostNetworkPeerIsRecovered() {
    auto first = std::make_unique<testsupport::SimProcess>(Z48SIM_PATH,
                                                           std::vector<std::string>{"--tcp", "0"});
    const std::string url = first->LinkPath();
    z48test::TWindowHarness h({}, url);
    h.Start();
    h.Panel().Cycle.ModbusConnection1().SetReceiveTimeout(200);
    h.View().botao->setOn(true);
    QTRY_VERIFY_WITH_TIMEOUT(h.View().OL->isOn(), 5000);
    first.reset();
    QTRY_VERIFY_WITH_TIMEOUT(h.window->ReconnectTimer().isActive(), 5000);
    QVERIFY(!h.View().OL->isOn());
    QVERIFY(h.View().botao->isOn());
    QTest::qWait(2500); // at least one retry refused
    QVERIFY(!h.View().OL->isOn());
    QVERIFY(h.messages.empty());

    testsupport::SimProcess second(Z48SIM_PATH, {"--tcp", url.substr(url.rfind(':') + 1)},
                                   /*withLog=*/true);
    QTRY_VERIFY_WITH_TIMEOUT(!second.ReadLog().empty(), 6000);
    QVERIFY(h.View().OL->isOn());
    QVERIFY(!h.window->ReconnectTimer().isActive());
    QVERIFY(h.messages.empty());
    QVERIFY(h.errors.isEmpty());
    h.View().botao->setOn(false);
  }

  void keyPressIsOneWriteOfItsCodeTo30008() {
    TOnlineWindow w;
    QVERIFY(w.Tick());
    QTest::mouseClick(w.h.View().Key("rst"), Qt::LeftButton);
    QVERIFY(w.Tick());
    QVERIFY(QTest::qWaitFor([&] { return !w.Writes().empty(); }, 5000));
    const auto writes = w.Writes();
    QCOMPARE(writes.size(), std::size_t(1));
    QVERIFY2(writes[0].find("\"address\":1,\"function\":6,\"start\":30008,\"value\":5") !=
                 std::string::npos,
             writes[0].c_str());
    // The page keys stay on this computer.
    QTest::mouseClick(w.h.View().Key("menos"), Qt::LeftButton);
    QTest::mouseClick(w.h.View().Key("mais"), Qt::LeftButton);
    QVERIFY(w.Tick());
    QCOMPARE(w.Writes().size(), std::size_t(1));
  }

  void parameterMenuReadsTheBlockAndShowsThePage() {
    TOnlineWindow w;
    QVERIFY(w.Tick());
    w.h.window->MenuItem(QStringLiteral("Programao1"))->trigger();
    QVERIFY(QTest::qWaitFor([&] { return w.h.window->ParameterPage().isVisible(); }, 5000));
    bool read = false;
    for (const std::string &line : w.sim.ReadLog())
      read = read || line.find("\"function\":3,\"start\":401,\"count\":47") != std::string::npos;
    QVERIFY(read);
    QVERIFY(w.h.errors.isEmpty());
  }

  void pageKeysWrapAround() {
    TOnlineWindow w;
    QVERIFY(w.Tick());
    QVERIFY(w.Tick());
    QTest::mouseClick(w.h.View().Key("mais"), Qt::LeftButton);
    QCOMPARE(int(w.h.Panel().Cycle.Run().Page), 23);
    QVERIFY(w.Tick());
    QCOMPARE(w.h.View().LCD1->Line1Txt().substr(0, 13), std::string("  Serie: Z48P"));
    QTest::mouseClick(w.h.View().Key("menos"), Qt::LeftButton);
    QCOMPARE(int(w.h.Panel().Cycle.Run().Page), 1);
    QTest::mouseClick(w.h.View().Key("menos"), Qt::LeftButton);
    QCOMPARE(int(w.h.Panel().Cycle.Run().Page), 2);
    QVERIFY(w.Tick());
    QCOMPARE(w.h.View().LCD1->Line1Txt(), std::string("V Rede R-N  S-N  T-N"));
  }

  void alarmThenNoReplyThenOffLine() {
    TOnlineWindow w;
    QVERIFY(w.Tick());
    QTest::mouseClick(w.h.View().Key("menos"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(w.sim.SendCommand("alarm 3")), QStringLiteral("ok"));
    QVERIFY(w.TickUntil([&] { return w.h.View().alm->isOn(); }, 4));
    QCOMPARE(int(w.h.Panel().Cycle.Run().Page), 1); // a new alarm brings page 1 back

    QCOMPARE(QString::fromStdString(w.sim.SendCommand("silent on")), QStringLiteral("ok"));
    QVERIFY(w.TickUntil([&] { return w.h.View().LCD2->Line1Txt() == "    Nao Responde    "; }, 6));
    QCOMPARE(w.h.View().LCD1->Line1Txt(), std::string("       Grupo        "));

    QTest::mouseClick(w.h.View().botao, Qt::LeftButton);
    QVERIFY(!w.h.View().OL->isOn());
    QCOMPARE(w.h.View().LCD1->Line1Txt(), std::string("     Z48 System     "));
    QCOMPARE(w.h.View().LCD2->Line1Txt(), std::string("  www.example.com   "));
  }

  // The rendered window, so that a blank one cannot pass: its size, lit LCD dots and the lit
  // colours of two LEDs.
  void renderedWindowShowsLitDotsAndLamps() {
    TOnlineWindow w;
    QVERIFY(w.Tick());
    QVERIFY(w.Tick());
    const QImage shot = w.h.window->grab().toImage();
    QCOMPARE(shot.size(), w.h.window->size());
    QVERIFY(shot.width() >= 799 && shot.height() > 537);

    const QRect lcd(w.h.View().LCD1->mapTo(w.h.window.get(), QPoint(0, 0)),
                    w.h.View().LCD1->size());
    int aqua = 0, teal = 0;
    for (int y = lcd.top(); y <= lcd.bottom(); ++y)
      for (int x = lcd.left(); x <= lcd.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        aqua += c == QColor(0, 255, 255);
        teal += c == QColor(0, 64, 64);
      }
    QVERIFY2(aqua > 200, qPrintable(QString::number(aqua)));
    QVERIFY2(teal > 1000, qPrintable(QString::number(teal)));

    auto lamp = [&](widgets::TLed *led) {
      return shot.pixelColor(led->mapTo(w.h.window.get(), QPoint(3, 7)));
    };
    QVERIFY2(widgettest::near(lamp(w.h.View().OL), QColor(0, 255, 0), 60),
             qPrintable(lamp(w.h.View().OL).name()));
    QVERIFY2(widgettest::near(lamp(w.h.View().autom), QColor(28, 28, 255), 60),
             qPrintable(lamp(w.h.View().autom).name()));
    QVERIFY2(widgettest::near(lamp(w.h.View().man), QColor(0, 0, 85), 40),
             qPrintable(lamp(w.h.View().man).name()));
  }

  void docsScreenshots() {
    if (qEnvironmentVariableIsEmpty("Z48PLUS_SHOTS"))
      QSKIP("set Z48PLUS_SHOTS=<folder> to save the documentation pictures");
    {
      z48test::TWindowHarness offline;
      offline.Start();
      QTest::qWait(200);
      QVERIFY(offline.window->grab().save(
          QDir(qEnvironmentVariable("Z48PLUS_SHOTS")).filePath("z48plus-offline.png")));
    }
    TOnlineWindow w({"--time-scale", "20"});
    QVERIFY(w.Tick());
    QVERIFY(w.Tick());
    w.Save("z48plus-online.png");

    QTimer::singleShot(100, [] {
      auto *form =
          qobject_cast<z48plus::TModbusConnectionEditForm *>(QApplication::activeModalWidget());
      QVERIFY(form);
      QVERIFY(form->grab().save(
          QDir(qEnvironmentVariable("Z48PLUS_SHOTS")).filePath("z48plus-connection.png")));
      form->reject();
    });
    z48plus::EditModbusConnection(w.h.Panel().Cycle.ModbusConnection1(), "Conexão Modbus");

    QCOMPARE(QString::fromStdString(w.sim.SendCommand("mains off")), QStringLiteral("ok"));
    QVERIFY(w.TickUntil([&] { return (w.StatusWord() & panel::kStatusGenOnLoad) != 0; }, 40));
    for (int i = 0; i < 4; ++i)
      QVERIFY(w.Tick());
    for (int page = 1; page < 6; ++page)
      QTest::mouseClick(w.h.View().Key("menos"), Qt::LeftButton);
    QVERIFY(w.Tick());
    QTest::qWait(1500); // needles sweep at their 50 ms steps
    QVERIFY(w.Tick());
    w.Save("z48plus-measurements.png");

    QCOMPARE(QString::fromStdString(w.sim.SendCommand("alarm 3")), QStringLiteral("ok"));
    QVERIFY(w.TickUntil([&] { return w.h.View().alm->isOn(); }, 4));
    QVERIFY(w.Tick());
    QVERIFY(QTest::qWaitFor([&] { return w.h.View().alm->lampLit(); }, 2000));
    w.Save("z48plus-alarm.png");

    QCOMPARE(QString::fromStdString(w.sim.SendCommand("silent on")), QStringLiteral("ok"));
    QVERIFY(w.TickUntil([&] { return w.h.View().LCD2->Line1Txt() == "    Nao Responde    "; }, 6));
    QTest::qWait(1500);
    w.Save("z48plus-noreply.png");
  }
};

QTEST_MAIN(WindowOnSimulatorTest)
#include "window_on_simulator_test.moc"

#else
QTEST_MAIN(QObject)
#endif
