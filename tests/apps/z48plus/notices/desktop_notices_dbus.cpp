// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notifications on a session bus of the test's own (dbus-run-session) with a stand-in
// notification service: off by default nothing is sent; on, an alarm raised on another unit,
// a mains failure of the selected one held 10 s, and a unit lost each arrive with the unit's
// name and the texts, and a click on one selects that generator.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "apps/z48plus/window_fixture.h"
#include "support/sim_process.h"
#include "widgets/rocker_switch.h"

namespace {

// Two enabled units at addresses 1 and 2, the same addresses the simulator is started with. The
// G1TXT and G2TXT names are what the expected summaries begin with, as in "Grupo 2: alarme". In
// the section name, %5C is a percent-encoded backslash.
const QByteArray kUnits = "[Software%5CQOR%5CZ48Plus%5CP01]\n"
                          "G1CB=1\nG1ADD=1\nG1TXT=Grupo 1\n"
                          "G2CB=1\nG2ADD=2\nG2TXT=Grupo 2\n";
const QByteArray kTools = "[Software%5CQOR%5CZ48Plus%5CFerramentas]\n"
                          "MonitorarTodos=1\nIntervaloOutros=1\n";

} // namespace

// Both tests share one simulator, one notification service and one log that is never cleared, so
// their order matters: the first expects an empty log, and the second counts notices from zero.
class DesktopNoticesDbusTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::SimProcess> sim_;
  QTemporaryDir dir_;
  QProcess service_;
  QString log_;

  // Reads the whole log afresh on each call. A log that cannot be opened gives an empty list, the
  // same as no notices. A line that does not parse, such as one caught half written, becomes an
  // empty object: it adds to the count but matches no summary.
  QList<QJsonObject> Notices() const {
    QList<QJsonObject> out;
    QFile file(log_);
    if (!file.open(QIODevice::ReadOnly))
      return out;
    for (const QByteArray &line : file.readAll().split('\n'))
      if (!line.isEmpty())
        out << QJsonDocument::fromJson(line).object();
    return out;
  }
  // Searches the whole log, so a notice that arrived before the call also counts. Events keep
  // running between polls, which lets the window go on working meanwhile.
  bool WaitNotice(const QString &summary, int timeoutMs) const {
    return QTest::qWaitFor(
        [&] {
          for (const QJsonObject &n : Notices())
            if (n.value(QStringLiteral("summary")).toString() == summary)
              return true;
          return false;
        },
        timeoutMs);
  }
  // On a reply other than "ok" the test is marked failed, but QCOMPARE returns from this helper
  // only and the caller carries on.
  void Sim(const char *command) {
    QCOMPARE(QString::fromStdString(sim_->SendCommand(command)), QStringLiteral("ok"));
  }

private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
             "run under dbus-run-session");
    log_ = dir_.filePath(QStringLiteral("notices.jsonl"));
    // The service's errors go to the test's own output, while its standard output stays readable
    // for the wait below.
    service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(NOTIFICATION_SERVICE), log_});
    QVERIFY(service_.waitForReadyRead(10000));
    QVERIFY(QTest::qWaitFor(
        [] {
          return QDBusConnection::sessionBus().interface()->isServiceRegistered(
              QStringLiteral("org.freedesktop.Notifications"));
        },
        5000));
    sim_ = std::make_unique<testsupport::SimProcess>(
        Z48SIM_PATH, std::vector<std::string>{"--address", "1,2"});
  }

  void cleanupTestCase() {
    service_.kill();
    service_.waitForFinished();
  }

  void offByDefaultNothingIsSent() {
    z48test::TWindowHarness h(kUnits + kTools, sim_->LinkPath());
    h.Start();
    QVERIFY(!h.window->DesktopNotices());
    QVERIFY(!h.window->MenuItem(QStringLiteral("NotificacoesDesktop1"))->isChecked());
    h.View().botao->setOn(true);
    QVERIFY(QTest::qWaitFor([&] { return h.window->LineWatch().Health(2).Valid >= 2; }, 10000));
    Sim("@2 alarm 3");
    // The alarm must have been noticed before the log is checked; otherwise an empty log could
    // merely mean that it had not been read yet.
    QVERIFY(QTest::qWaitFor([&] { return h.window->LineWatch().Lamp(2) == linewatch::TLampState::lsAlarm; },
                            10000));
    // Leaves time for a late notice to reach the log.
    QTest::qWait(500);
    Sim("@2 alarm 0");
    h.View().botao->setOn(false);
    QCOMPARE(Notices().size(), 0);
  }

  void alarmMainsAndLostUnitArriveAndAClickSelectsTheGenerator() {
    z48test::TWindowHarness h(kUnits + kTools, sim_->LinkPath());
    h.Start();
    h.window->MenuItem(QStringLiteral("NotificacoesDesktop1"))->trigger();
    QVERIFY(h.window->DesktopNotices());
    {
      QFile stored(h.settingsFile);
      QVERIFY(stored.open(QIODevice::ReadOnly));
      QVERIFY(stored.readAll().contains("NotificacoesDesktop=1"));
    }
    h.View().botao->setOn(true);
    QVERIFY(QTest::qWaitFor([&] { return h.window->LineWatch().Health(2).Valid >= 2; }, 10000));
    QCOMPARE(h.Panel().Cycle.SelectedAddress(), 1);

    // Another unit's alarm, through the line service.
    Sim("@2 alarm 3");
    QVERIFY(WaitNotice(QStringLiteral("Grupo 2: alarme"), 10000));
    // The log was empty until now, so its first entry is this alarm. It is kept because its id is
    // needed for the click.
    QJsonObject alarm = Notices().constFirst();
    QCOMPARE(alarm.value(QStringLiteral("body")).toString(), QStringLiteral("Alta Temperatura"));
    QCOMPARE(alarm.value(QStringLiteral("app")).toString(), QStringLiteral("Z48Plus"));
    // Urgency 2 is "critical" in the desktop notification specification.
    QCOMPARE(alarm.value(QStringLiteral("urgency")).toInt(), 2);
    QCOMPARE(alarm.value(QStringLiteral("desktop_entry")).toString(), QStringLiteral("z48plus"));

    // The selected unit's mains, from the panel's own reads: nothing before 10 s.
    Sim("@1 mains off");
    // After 7 s the count must still be 1; the next wait extends to about 15 s, which spans the 10
    // s hold.
    QTest::qWait(7000);
    QCOMPARE(Notices().size(), 1);
    QVERIFY(WaitNotice(QStringLiteral("Grupo 1: falha da rede"), 8000));
    Sim("@1 mains on");

    Sim("@2 mute on");
    QVERIFY(WaitNotice(QStringLiteral("Grupo 2: sem resposta"), 20000));
    Sim("@2 mute off");
    // One alarm, one mains failure and one lost unit: no notice was repeated.
    QCOMPARE(Notices().size(), 3);

    // A click on the alarm's notification: that generator selected.
    QDBusMessage click = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.z48.test.Clicks"),
        QStringLiteral("Click"));
    // D-Bus distinguishes signed from unsigned integers, and notification ids are unsigned, hence
    // the cast.
    click << uint(alarm.value(QStringLiteral("id")).toInt());
    QDBusConnection::sessionBus().call(click);
    QVERIFY(QTest::qWaitFor([&] { return h.Panel().Cycle.SelectedAddress() == 2; },
                            5000));
    Sim("@2 alarm 0");
    h.View().botao->setOn(false);
  }
};

QTEST_MAIN(DesktopNoticesDbusTest)
#include "desktop_notices_dbus.moc"
