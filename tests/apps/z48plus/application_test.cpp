// SPDX-License-Identifier: GPL-3.0-or-later
// The program around the window: the command line, the hand-over of the link's closures to the
// event loop, the error box for an exception no handler caught, and the demo session.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "apps/z48plus/command_line.h"
#include "apps/z48plus/demo_session.h"
#include "apps/z48plus/message_boxes.h"
#include "apps/z48plus/qt_main_thread.h"
#include "apps/z48plus/z48plus_application.h"

namespace {

// Throws from its event handler, as a slot or timer of the program could.
class TThrower : public QObject {
public:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::User)
      throw std::runtime_error("Falha simulada");
    return QObject::event(e);
  }
};

} // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

private slots:
  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("error");
    QTest::newRow("none") << QStringList{} << "" << false << "" << false << "" << 0 << "";
    QTest::newRow("port and online") << QStringList{"--port", "/dev/ttyUSB0", "--online"}
                                     << "/dev/ttyUSB0" << true << "" << false << "" << 0 << "";
    QTest::newRow("settings and screenshot")
        << QStringList{"--settings", "/tmp/a.conf", "--screenshot", "s.png", "--after", "1500"}
        << "" << false << "/tmp/a.conf" << false << "s.png" << 1500 << "";
    QTest::newRow("demo") << QStringList{"--demo"} << "" << false << "" << true << "" << 0 << "";
    QTest::newRow("missing value")
        << QStringList{"--port"} << "" << false << "" << false << "" << 0 << "--port needs a value";
    QTest::newRow("option as value") << QStringList{"--settings", "--online"} << "" << false << ""
                                     << false << "" << 0 << "--settings needs a value";
    QTest::newRow("bad delay") << QStringList{"--after", "soon"} << "" << false << "" << false << ""
                               << 0 << "--after must be a number of milliseconds, not 'soon'";
    QTest::newRow("negative delay")
        << QStringList{"--after", "-3"} << "" << false << "" << false << "" << 0
        << "--after must be a number of milliseconds, not '-3'";
    QTest::newRow("unknown") << QStringList{"--fast"} << "" << false << "" << false << "" << 0
                             << "unknown option '--fast'";
    QTest::newRow("demo with port")
        << QStringList{"--demo", "--port", "/dev/ttyS0"} << "/dev/ttyS0" << false << "" << true
        << "" << 0 << "--demo chooses its own port; leave out --port";
  }
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, port);
    QFETCH(bool, online);
    QFETCH(QString, settings);
    QFETCH(bool, demo);
    QFETCH(QString, shot);
    QFETCH(int, after);
    QFETCH(QString, error);
    args.prepend(QStringLiteral("z48plus"));
    const z48plus::TCommandLine c = z48plus::ParseCommandLine(args);
    QCOMPARE(c.error, error);
    if (!error.isEmpty())
      return;
    QCOMPARE(c.port, port);
    QCOMPARE(c.online, online);
    QCOMPARE(c.settingsFile, settings);
    QCOMPARE(c.demo, demo);
    QCOMPARE(c.screenshotFile, shot);
    QCOMPARE(c.screenshotAfterMs, after);
    QVERIFY(!c.help);
  }

  // --lang takes one of the three codes, exactly as the settings store them; anything else is
  // a command-line error like the other options' errors, not a silent Portuguese.
  void languageOption_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("error");
    QTest::newRow("none") << QStringList{} << ""
                          << "";
    QTest::newRow("pt_BR") << QStringList{"--lang", "pt_BR"} << "pt_BR"
                           << "";
    QTest::newRow("en") << QStringList{"--lang", "en"} << "en"
                        << "";
    QTest::newRow("es with others")
        << QStringList{"--online", "--lang", "es", "--port", "/dev/ttyS1"} << "es"
        << "";
    QTest::newRow("unknown") << QStringList{"--lang", "fr"} << ""
                             << "--lang must be pt_BR, en or es, not 'fr'";
    QTest::newRow("locale form") << QStringList{"--lang", "pt-BR"} << ""
                                 << "--lang must be pt_BR, en or es, not 'pt-BR'";
    QTest::newRow("wrong case") << QStringList{"--lang", "EN"} << ""
                                << "--lang must be pt_BR, en or es, not 'EN'";
    QTest::newRow("missing value") << QStringList{"--lang"} << ""
                                   << "--lang needs a value";
    QTest::newRow("option as value") << QStringList{"--lang", "--online"} << ""
                                     << "--lang needs a value";
  }
  void languageOption() {
    QFETCH(QStringList, args);
    QFETCH(QString, language);
    QFETCH(QString, error);
    args.prepend(QStringLiteral("z48plus"));
    const z48plus::TCommandLine c = z48plus::ParseCommandLine(args);
    QCOMPARE(c.error, error);
    if (error.isEmpty())
      QCOMPARE(c.language, language);
  }

  void helpListsEveryOption() {
    const z48plus::TCommandLine c = z48plus::ParseCommandLine({"z48plus", "--help"});
    QVERIFY(c.help);
    for (const char *option :
         {"--port PATH", "--online", "--settings FILE", "--demo", "--screenshot FILE", "--after MS",
          "--lang CODE", "pt_BR (Portuguese", "en (English)", "es (Spanish)", "--help", "xvfb-run"})
      QVERIFY2(c.helpText.contains(QLatin1String(option)), option);
  }

  // Closures posted from another thread run on the main thread, all of them, in order.
  // Qt appends a display name, once one is set, to every caption the window system shows
  // ("Z48Plus Zavorora Rirado — ..."); the program's captions stand alone, so none is set and
  // the display name stays the plain application name.
  void identityLeavesTheCaptionsAlone() {
    z48plus::SetApplicationIdentity();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Z48Plus"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("z48plus"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("QOR"));
    // The title is the message boxes' caption, as before.
    QString caption;
    QTimer::singleShot(0, [&] {
      if (QWidget *box = QApplication::activeModalWidget()) {
        caption = box->windowTitle();
        box->close();
      }
    });
    z48plus::ShowPlainMessage(nullptr, QStringLiteral("Teste"));
    QCOMPARE(caption, QStringLiteral("Z48Plus Vorozu Dodarud"));
  }

  void postedClosuresRunInOrderOnTheMainThread() {
    const modbus::TPostFunction post = z48plus::QtPostFunction();
    std::vector<int> seen;
    std::atomic<bool> offMain{false};
    QThread *worker = QThread::create([&] {
      for (int i = 0; i < 500; ++i)
        post([&seen, &offMain, i] {
          offMain = offMain || QThread::currentThread() != qApp->thread();
          seen.push_back(i);
        });
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    QTRY_COMPARE(seen.size(), std::size_t(500));
    for (int i = 0; i < 500; ++i)
      QCOMPARE(seen[std::size_t(i)], i);
    QVERIFY(!offMain);
  }

  // An exception that no handler caught: the error box with its message, and the program
  // goes on handling events.
  void uncaughtExceptionShowsTheErrorBox() {
    QVERIFY(qobject_cast<z48plus::TZ48PlusApplication *>(qApp));
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box runs its own event loop; this timer answers it from inside that loop.
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, [&] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        shown = box->text();
        icon = box->icon();
        answer.stop();
        box->accept();
      }
    });
    answer.start();
    TThrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(shown, QStringLiteral("Falha simulada"));
    QCOMPARE(icon, QMessageBox::Critical);
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    QTRY_VERIFY(later);
  }

  // The demo's settings are a copy: the operator's file keeps its bytes.
  void demoSessionStartsTheSimulatorOnACopyOfTheSettings() {
    if (z48plus::TDemoSession::FindSimulator().isEmpty())
      QSKIP("z48sim is not built");
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("Z48Plus.conf"));
    const QByteArray text = "[Software%5CQOR%5CZ48Plus%5CP01]\nPorta=/dev/ttyS3\n";
    {
      QFile file(user);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text);
    }
    QString copy, port;
    {
      z48plus::TDemoSession demo;
      QCOMPARE(demo.Start(user), QString());
      copy = demo.SettingsFile();
      port = demo.PortPath();
      QVERIFY(copy != user);
      QFile copied(copy);
      QVERIFY(copied.open(QIODevice::ReadOnly));
      QCOMPARE(copied.readAll(), text);
      QVERIFY(QFileInfo::exists(port));
    }
    QVERIFY(!QFileInfo::exists(copy));
    QTRY_VERIFY(!QFileInfo::exists(port)); // the simulator removed its link on the way out
    QFile original(user);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), text);
  }
};

int main(int argc, char **argv) {
  z48plus::TZ48PlusApplication app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
