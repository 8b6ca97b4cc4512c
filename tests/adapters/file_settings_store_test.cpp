// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "adapters/file_settings_store.h"
#include "panel/settings/fake_panel.h"
#include "panel/settings/settings_registry.h"

using panel::TFileSettingsStore;
using panel::TSettingsLifecycle;
using panel::testing::TFakePanel;

namespace {

const char *const kGroup = "Software\\QOR\\Z48Plus\\P01";

QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &content) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

// What an independent reader of the file finds under the panel's group.
QString Stored(const QString &path, const QString &name) {
  QSettings s(path, QSettings::IniFormat);
  return s.value(QString(kGroup) + "/" + name).toString();
}

ino_t Inode(const QString &path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Limits the size of files this process writes, as a full disk would; writes beyond it fail.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

} // namespace

class FileSettingsStoreTest : public QObject {
  Q_OBJECT

private slots:
  void defaultFileFollowsXdg() {
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QCOMPARE(TFileSettingsStore::DefaultFilePath(), dir.path() + "/QOR/Z48Plus.conf");
    qputenv("XDG_CONFIG_HOME", saved);
  }

  // First run without a file: defaults; at exit every value is written; the next run loads
  // them back, names with commas, accents and trailing blanks included.
  void restartRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/QOR/Z48Plus.conf";
    TFakePanel first;
    TSettingsLifecycle run1(panel::FileSettingsStoreFactory(path), first, first);
    QVERIFY(run1.LoadAtStart());
    QCOMPARE(first.port, std::string("COM1"));
    QCOMPARE(first.generators.Row(1).Name, std::string("Gerador 1"));

    first.port = "/dev/ttyUSB0";
    first.baud = modbus::br19200;
    first.flow = modbus::fcRtsToggle;
    panel::ApplyFullScaleChoice(first.scales, *panel::FindFullScaleItem("N800A1"));
    first.generators.Row(2) = {true, "Bomba, reserva", 17};
    first.generators.Row(3) = {true, "Geração  ", 247};
    first.generators.Row(4).Name = "@fundos";
    QVERIFY(run1.StoreAtClose());

    QVERIFY(ReadAll(path).startsWith("[Software%5CQOR%5CZ48Plus%5CP01]\n"));
    QCOMPARE(Stored(path, "Porta"), QString("/dev/ttyUSB0"));
    QCOMPARE(Stored(path, "Baudrate"), QString("8"));
    QCOMPARE(Stored(path, "Amperimetro"), QString("800"));
    QCOMPARE(Stored(path, "G2CB"), QString("1"));
    QCOMPARE(Stored(path, "G3TXT"), QString("Geração  "));

    TFakePanel second;
    TSettingsLifecycle run2(panel::FileSettingsStoreFactory(path), second, second);
    QVERIFY(run2.LoadAtStart());
    QVERIFY(second.generators == first.generators);
    QVERIFY(second.scales == first.scales);
    QCOMPARE(second.port, first.port);
    QCOMPARE(second.baud, first.baud);
    QCOMPARE(second.flow, first.flow);
    QCOMPARE(*second.serverAddress, 1);
  }

  void handEditedFile_data() {
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("error"); // empty: every value was read
    QTest::addColumn<int>("volts");
    QTest::addColumn<bool>("row3");
    QTest::newRow("voltmeter 400, G3CB true")
        << QByteArray("Voltimetro=400\nG3CB=true\n") << QString() << 600 << false;
    QTest::newRow("G3CB 1") << QByteArray("G3CB=1\n") << QString() << 300 << true;
    QTest::newRow("baud rate abc") << QByteArray("Baudrate=abc\nG3CB=1\n")
                                   << "'abc' is not a valid integer value" << 300 << true;
    QTest::newRow("unquoted list") << QByteArray("G3CB=1\nG1TXT=Gerador 1, sala\n")
                                   << "Invalid data type for 'G1TXT'" << 300 << true;
  }

  void handEditedFile() {
    QFETCH(QByteArray, values);
    QFETCH(QString, error);
    QFETCH(int, volts);
    QFETCH(bool, row3);
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    WriteAll(path, "[Software%5CQOR%5CZ48Plus%5CP01]\n" + values);
    TFakePanel p;
    TSettingsLifecycle life(panel::FileSettingsStoreFactory(path), p, p);
    QCOMPARE(life.LoadAtStart(), error.isEmpty());
    if (!error.isEmpty())
      QCOMPARE(QString::fromStdString(p.calls.back()), "error:" + error);
    QCOMPARE(p.scales.g1.FullScale, double(volts));
    QCOMPARE(p.generators.Row(3).Enabled, row3);
  }

  // A section typed with plain backslashes is the panel's key too; the next store writes it
  // back in the escaped form only.
  void handTypedSectionIsAdopted() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    WriteAll(path, "[Software\\QOR\\Z48Plus\\P01]\nPorta=/dev/ttyUSB3\nG2CB=1\n");
    TFakePanel p;
    TSettingsLifecycle life(panel::FileSettingsStoreFactory(path), p, p);
    QVERIFY(life.LoadAtStart());
    QCOMPARE(p.port, std::string("/dev/ttyUSB3"));
    QVERIFY(p.generators.Row(2).Enabled);
    QVERIFY(life.StoreAtClose());
    const QByteArray text = ReadAll(path);
    QVERIFY(text.startsWith("[Software%5CQOR%5CZ48Plus%5CP01]\n"));
    QCOMPARE(text.count("Porta="), 1);
    QCOMPARE(Stored(path, "Porta"), QString("/dev/ttyUSB3"));
  }

  // The file is replaced by a new one, never rewritten in place: a reader holding the old
  // file (here a second hard link to it) still sees the old content whole.
  void writeReplacesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    const QByteArray old = "[Software%5CQOR%5CZ48Plus%5CP01]\nPorta=COM2\n";
    WriteAll(path, old);
    const QString link = dir.path() + "/held-by-reader";
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
    const ino_t before = Inode(path);
    {
      TFileSettingsStore store(path);
      panel::SetRegistry(store, panel::kSettingsPath, panel::kSettingsProfile);
      store.WriteString("Porta", "/dev/ttyS1");
    }
    QCOMPARE(ReadAll(link), old);
    QVERIFY(Inode(path) != before);
    QCOMPARE(Stored(path, "Porta"), QString("/dev/ttyS1"));
  }

  // A store that fails midway (the disk is full) writes nothing: the file keeps the whole old
  // set and nothing is left half written.
  void failedStoreKeepsTheOldSet() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    TFakePanel p;
    p.port = "/dev/ttyS1";
    {
      TFileSettingsStore store(path);
      panel::SetRegistry(store, panel::kSettingsPath, panel::kSettingsProfile);
      QVERIFY(panel::StoreRegistry(store, p));
    }
    const QByteArray old = ReadAll(path);
    p.port = std::string(400, 'x'); // cannot fit under the limit below
    p.generators.Row(2).Name = "Reserva";
    {
      TFileSizeLimit limit(200);
      TFileSettingsStore store(path);
      panel::SetRegistry(store, panel::kSettingsPath, panel::kSettingsProfile);
      QVERIFY(!panel::StoreRegistry(store, p));
      QVERIFY_THROWS_EXCEPTION(panel::ESettingsError, store.WriteString("Porta", p.port));
    }
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(Stored(path, "Porta"), QString("/dev/ttyS1"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.removeAll("Z48Plus.conf.lock");
    QCOMPARE(left, QStringList{"Z48Plus.conf"});
  }

  // A store replaces the file once with the whole set, however many values it writes.
  void storeReplacesTheFileOnce() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    WriteAll(path, "[General]\n");
    const ino_t before = Inode(path);
    TFakePanel p;
    TFileSettingsStore store(path);
    panel::SetRegistry(store, panel::kSettingsPath, panel::kSettingsProfile);
    store.BeginUpdate();
    store.WriteString("Porta", "/dev/ttyS3");
    store.WriteString("G1TXT", "Principal");
    QCOMPARE(Inode(path), before); // held back until the end of the update
    QCOMPARE(Stored(path, "Porta"), QString());
    store.EndUpdate();
    QVERIFY(Inode(path) != before);
    QCOMPARE(Stored(path, "Porta"), QString("/dev/ttyS3"));
    QCOMPARE(Stored(path, "G1TXT"), QString("Principal"));
  }

  // kill -9 while stores run: the file is always one whole set, old or new; a new file the
  // killed store left beside it is removed by the next store.
  void killDuringStoreLeavesOneWholeSet() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    const auto panelFor = [](char set) {
      TFakePanel p;
      p.port = std::string("/dev/tty") + set;
      for (int n = 1; n <= panel::kGeneratorCount; ++n)
        p.generators.Row(n).Name = std::string(1, set) + std::to_string(n);
      return p;
    };
    const auto store = [&](TFakePanel p) {
      TFileSettingsStore s(path);
      panel::SetRegistry(s, panel::kSettingsPath, panel::kSettingsProfile);
      return panel::StoreRegistry(s, p);
    };
    QVERIFY(store(panelFor('A')));
    for (int delayMs : {3, 11, 23, 37, 51}) {
      const pid_t child = ::fork();
      QVERIFY(child >= 0);
      if (child == 0) {
        TFakePanel a = panelFor('A'), b = panelFor('B');
        for (long i = 0;; ++i)
          store(i % 2 ? a : b);
      }
      ::usleep(static_cast<useconds_t>(delayMs) * 1000);
      ::kill(child, SIGKILL);
      int status = 0;
      QCOMPARE(::waitpid(child, &status, 0), child);
      const QString port = Stored(path, "Porta");
      QVERIFY2(port == "/dev/ttyA" || port == "/dev/ttyB", qPrintable(port));
      const QString set = port.right(1);
      for (int n = 1; n <= panel::kGeneratorCount; ++n)
        QCOMPARE(Stored(path, QString("G%1TXT").arg(n)), set + QString::number(n));
      QCOMPARE(Stored(path, "G5ADD"), QString("5"));
    }
    WriteAll(path + ".Xy12Z9", "left by a killed store"); // whatever the kills left, one more
    QVERIFY(store(panelFor('C')));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("Z48Plus.conf.lock");
    QCOMPARE(left, QStringList{"Z48Plus.conf"});
    QCOMPARE(Stored(path, "Porta"), QString("/dev/ttyC"));
  }

  void failedWriteMessage() {
    QTemporaryDir dir;
    TFileSettingsStore store(dir.path() + "/Z48Plus.conf");
    try {
      store.WriteString("Porta", "COM1"); // no key open yet
      QFAIL("no error");
    } catch (const panel::ESettingsError &e) {
      QCOMPARE(QString(e.what()), QString("Failed to set data for 'Porta'"));
    }
  }

  // A path that cannot be read as a file: no key opens, reads give empty texts, writes fail.
  void unreadableFileOpensNoKey() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    QVERIFY(QDir().mkpath(path));
    TFileSettingsStore store(path);
    QVERIFY(!store.OpenKey(kGroup, true));
    QCOMPARE(store.ReadString("Porta"), std::string());
    QVERIFY_THROWS_EXCEPTION(panel::ESettingsError, store.WriteString("Porta", "COM1"));
  }
};

QTEST_GUILESS_MAIN(FileSettingsStoreTest)
#include "file_settings_store_test.moc"
