// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter page on-line against the simulated controller: the menu reads the block, "Ok"
// writes it back whole on the wire and closes the page once the controller confirmed it,
// "Cancela" sends nothing, a write that is not confirmed keeps the page open, and a controller
// that does not answer never has its (zero) block offered as parameters.
//
// The controller's parameters are ours: the simulator starts from a state file the test writes,
// so what must come back on the wire is known without asking the panel.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "apps/z48plus/parameter_page.h"
#include "panel/params/parameter_write_messages.h"
#include "support/sim_process.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

#ifdef Z48SIM_PATH

namespace {

using TBlock = std::array<std::uint16_t, 47>;

// A block of our own (not the simulator's factory one) that every editor of the page can show
// as it is: inputs 1, 2 and 4 with functions, PT100 and 0-10 bar sensors, the pickup, the choke
// on output 1, a decimal in each hundredths register (2.13 and 1.50 bar).
// clang-format off
constexpr TBlock kShownBlock = {
    // 401 to 423
    187, 253, 15, 190, 6, 240, 4, 45, 55, 7, 65, 8, 120, 95, 33, 12, 3, 9, 213, 600, 11, 2, 90,
    2, 15,              // input 1: "Defeito no carregador", 15 s
    3, 30,              // input 2: "Baixo nível de combustível", 30 s
    0, 45,              // input 3: "Desativada", 45 s
    6, 300,             // input 4: "Partida remota", 300 s
    1, 5, 8,            // outputs "Estrangulador", "Alarme sonoro"; choke 8 s
    3, 98, 40, 12,      // temperature: PT100, 98 and 40 degrees, 12 s
    3, 150, 6,          // pressure: 0-10 bar, 1.50 bar, 6 s
    2, 118,             // speed: pickup, 118 teeth
    13800, 220, 1, 250, // transformer, maintenance warning on, 250 h
};
// clang-format on

// Values the page cannot show, and what comes back for each.
struct TChanged {
  int reg;
  std::uint16_t stored, written;
};
constexpr TChanged kUnshownValues[] = {
    {425, 300, 120},     // input 1's delay accepts up to 120
    {432, 18, 65535},    // no output item 18: no selection
    {442, 0, 0},         // no speed sensor 0: no selection
    {446, 0, 2},         // check box left clear
    {444, 16000, 15000}, // transformer primary up to 15000
};

std::string StateLine(const TBlock &block) {
  std::ostringstream line;
  line << "1:";
  for (std::uint16_t v : block)
    line << ' ' << v;
  return line.str();
}

std::vector<std::string> StateArgs(const QTemporaryDir &dir, const TBlock &block) {
  const std::string path = dir.filePath(QStringLiteral("params.txt")).toStdString();
  std::ofstream(path) << StateLine(block) << '\n';
  return {"--state", path};
}

bool Has(const std::string &line, const char *text) {
  return line.find(text) != std::string::npos;
}

// The request bytes of a log line ("bytes":"01 10 01 91 ...").
std::vector<std::uint8_t> Bytes(const std::string &line) {
  std::vector<std::uint8_t> bytes;
  const std::string key = "\"bytes\":\"";
  const std::size_t from = line.find(key);
  if (from == std::string::npos)
    return bytes;
  std::istringstream hex(
      line.substr(from + key.size(), line.find('"', from + key.size()) - from - key.size()));
  unsigned byte = 0;
  while (hex >> std::hex >> byte)
    bytes.push_back(static_cast<std::uint8_t>(byte));
  return bytes;
}

// The 47 values of a function-16 request from 401, checked field by field; empty when the
// frame is not that request.
std::vector<std::uint16_t> WrittenValues(const std::string &line) {
  const std::vector<std::uint8_t> f = Bytes(line);
  // address, function, start, count, byte count, 47 values, CRC
  if (f.size() != 7 + 94 + 2 || f[0] != 1 || f[1] != 16 || (f[2] << 8 | f[3]) != 401 ||
      (f[4] << 8 | f[5]) != 47 || f[6] != 94 || !Has(line, "\"crc_ok\":true"))
    return {};
  std::vector<std::uint16_t> values;
  for (std::size_t i = 7; i + 1 < 7 + 94; i += 2)
    values.push_back(static_cast<std::uint16_t>(f[i] << 8 | f[i + 1]));
  return values;
}

class TOnlinePage {
public:
  explicit TOnlinePage(const TBlock &block, std::vector<std::string> extra = {})
      : sim(Z48SIM_PATH, Args(block, std::move(extra)), /*withLog=*/true), h({}, sim.LinkPath()) {
    h.Start();
    h.View().botao->setOn(true);
    // A box that bypasses the window's message route would block the test in its event loop:
    // close it and keep its text, so the test fails instead of hanging.
    QObject::connect(&boxGuard, &QTimer::timeout, [this] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        strayBoxes << box->text();
        box->reject();
      }
    });
    boxGuard.start(200);
  }

  z48plus::Panel3 &Page() { return h.window->ParameterPage(); }
  bool Online() { return h.Panel().Cycle.Run().Online; }
  bool WaitOnline(bool online) {
    return QTest::qWaitFor([&] { return Online() == online; }, 30000);
  }

  void OpenFromMenu() { h.window->MenuItem(QStringLiteral("Programao1"))->trigger(); }
  bool WaitShown() {
    return QTest::qWaitFor([&] { return Page().isVisible(); }, 30000);
  }
  void Click(const char *button) {
    auto *b = Page().findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  template <typename T> T *Editor(const char *name) {
    return Page().findChild<T *>(QString::fromLatin1(name));
  }

  std::vector<std::string> Lines(const char *what) {
    std::vector<std::string> lines;
    for (const std::string &line : sim.ReadLog())
      if (Has(line, what))
        lines.push_back(line);
    return lines;
  }
  std::size_t LiveReads() { return Lines("\"function\":3,\"start\":1,\"count\":61").size(); }
  std::size_t ParameterReads() { return Lines("\"function\":3,\"start\":401,\"count\":47").size(); }
  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    for (const std::string &line : sim.ReadLog())
      if (Has(line, "\"function\":16") || Has(line, "\"function\":6,"))
        writes.push_back(line);
    return writes;
  }
  // Requests run one at a time in the order queued: once two more polls of the live block have
  // reached the controller, whatever was queued before them has been sent.
  bool LineSettled() {
    const std::size_t polls = LiveReads();
    return QTest::qWaitFor([&] { return LiveReads() >= polls + 2; }, 30000);
  }

  QTemporaryDir dir;
  testsupport::SimProcess sim;
  z48test::TWindowHarness h;
  QTimer boxGuard;
  QStringList strayBoxes;

private:
  std::vector<std::string> Args(const TBlock &block, std::vector<std::string> extra) {
    std::vector<std::string> args = StateArgs(dir, block);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
};

} // namespace

class ParameterPageOnSimulatorTest : public QObject {
  Q_OBJECT

private slots:
  void okWithNothingChangedWritesTheBlockBack_data() {
    QTest::addColumn<bool>("unshown");
    QTest::newRow("every value shown") << false;
    QTest::newRow("values the editors cannot show") << true;
  }
  void okWithNothingChangedWritesTheBlockBack() {
    QFETCH(bool, unshown);
    TBlock stored = kShownBlock;
    TBlock expected = kShownBlock;
    if (unshown)
      for (const TChanged &c : kUnshownValues) {
        stored[std::size_t(c.reg - 401)] = c.stored;
        expected[std::size_t(c.reg - 401)] = c.written;
      }
    TOnlinePage p(stored);
    QVERIFY(p.WaitOnline(true));
    QVERIFY(!p.Page().isVisible());

    p.OpenFromMenu();
    QVERIFY(p.WaitShown());
    QCOMPARE(p.ParameterReads(), std::size_t(1));
    QVERIFY(p.Writes().empty());
    QVERIFY(p.h.messages.empty());
    // The page shows the controller's block (a few spot checks; the wire below checks all).
    QCOMPARE(p.Editor<QSpinBox>("par1")->value(), 187);
    QVERIFY(p.Editor<QRadioButton>("ea12")->isChecked());
    QVERIFY(p.Editor<QRadioButton>("ea46")->isChecked());

    p.Click("Button4");
    // Shown, disabled, until the controller confirmed the write and the block read back
    // equals it.
    QVERIFY(p.Page().isVisible());
    QVERIFY(p.Page().Writing());
    QVERIFY(QTest::qWaitFor([&] { return !p.Page().isVisible(); }, 30000));
    QVERIFY(!p.Page().Writing());
    QVERIFY(p.LineSettled());
    const auto writes = p.Writes();
    QCOMPARE(writes.size(), std::size_t(1));
    QVERIFY2(Has(writes[0], "\"address\":1,\"function\":16,\"start\":401,\"count\":47"),
             writes[0].c_str());
    const std::vector<std::uint16_t> values = WrittenValues(writes[0]);
    QCOMPARE(values, std::vector<std::uint16_t>(expected.begin(), expected.end()));
    // The write is followed by one read of the block, its check, which opens nothing.
    QCOMPARE(p.ParameterReads(), std::size_t(2));
    QVERIFY(p.h.errors.isEmpty());
    QVERIFY(p.h.messages.empty());
  }

  // "Cancela" after edits sends nothing; the menu then shows the controller's values again.
  void cancelSendsNothingAndReopeningShowsTheControllerValues() {
    TOnlinePage p(kShownBlock);
    p.OpenFromMenu();
    QVERIFY(p.WaitShown());
    p.Editor<QSpinBox>("par1")->setValue(205);
    QTest::mouseClick(p.Editor<QRadioButton>("ea37"), Qt::LeftButton);
    p.Editor<QComboBox>("par35")->setCurrentIndex(1);

    p.Click("Button5");
    QVERIFY(!p.Page().isVisible());
    QVERIFY(p.LineSettled());
    QVERIFY(p.Writes().empty());

    p.OpenFromMenu();
    QVERIFY(QTest::qWaitFor([&] { return p.ParameterReads() == 2; }, 30000));
    QVERIFY(p.WaitShown());
    QVERIFY(QTest::qWaitFor([&] { return p.Editor<QSpinBox>("par1")->value() == 187; }, 30000));
    QVERIFY(p.Editor<QRadioButton>("ea30")->isChecked());
    QCOMPARE(p.Editor<QComboBox>("par35")->currentIndex(), 3);
    QVERIFY(p.Writes().empty());
  }

  // After the line was closed and opened again, a read whose input codes equal the ones the
  // page already shows still writes those codes back.
  void afterReconnectingTheSameInputCodesAreWrittenBack() {
    TOnlinePage p(kShownBlock);
    p.OpenFromMenu();
    QVERIFY(p.WaitShown());
    p.Click("Button4");
    QVERIFY(QTest::qWaitFor([&] { return p.Writes().size() == 1; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return !p.Page().isVisible(); }, 30000));

    QTest::mouseClick(p.h.View().botao, Qt::LeftButton);
    QVERIFY(p.WaitOnline(false));
    QTest::mouseClick(p.h.View().botao, Qt::LeftButton);
    QVERIFY(p.WaitOnline(true));
    p.OpenFromMenu();
    QVERIFY(p.WaitShown());
    p.Click("Button4");
    QVERIFY(QTest::qWaitFor([&] { return p.Writes().size() == 2; }, 30000));
    const std::vector<std::uint16_t> second = WrittenValues(p.Writes()[1]);
    QCOMPARE(second, std::vector<std::uint16_t>(kShownBlock.begin(), kShownBlock.end()));
  }

  // A write the controller does not confirm, or confirms with other values than written, never
  // closes the page: the operator sees why, with the edits (or the values kept) in front of
  // them and the page enabled again.
  void unconfirmedWriteKeepsThePageOpen_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QString>("how"); // "silent", "switch off" or nothing before "Ok"
    QTest::addColumn<int>("par17");   // start attempts written
    QTest::addColumn<int>("shown17"); // start attempts on the page afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("silent during the write")
        << QStringList{} << "silent" << 4 << 4
        << QString::fromUtf8(panel::kWriteNoReplyMessage.data());
    QTest::newRow("switch turned off while writing")
        << QStringList{} << "switch off" << 4 << 4
        << QString::fromUtf8(panel::kWriteConnectionClosedMessage.data());
    QTest::newRow("exception reply")
        << QStringList{"--write-exception", "4"} << "" << 4 << 4
        << QString::fromUtf8("O controlador recusou a gravação dos parâmetros: exceção 4 (falha no "
                             "dispositivo).");
    QTest::newRow("value kept within the controller's range")
        << QStringList{} << "" << 9 << 5
        << QString::fromUtf8("O controlador não aceitou todos os valores gravados. A página mostra "
                             "os valores que ele manteve:\nTentativas de partida: gravado 9, "
                             "mantido 5");
  }
  void unconfirmedWriteKeepsThePageOpen() {
    QFETCH(QStringList, simArgs);
    QFETCH(QString, how);
    QFETCH(int, par17);
    QFETCH(int, shown17);
    QFETCH(QString, message);
    std::vector<std::string> args;
    for (const QString &a : simArgs)
      args.push_back(a.toStdString());
    TOnlinePage p(kShownBlock, args);
    p.OpenFromMenu();
    QVERIFY(p.WaitShown());
    p.Editor<QSpinBox>("par1")->setValue(205);
    p.Editor<QSpinBox>("par17")->setValue(par17);
    if (how == "silent")
      QCOMPARE(QString::fromStdString(p.sim.SendCommand("silent on")), QStringLiteral("ok"));
    p.Click("Button4");
    QVERIFY(p.Page().Writing());
    if (how == "switch off")
      p.h.View().botao->setOn(false);
    QVERIFY(QTest::qWaitFor([&] { return !p.h.messages.empty() || !p.strayBoxes.empty(); }, 30000));
    QCOMPARE(p.strayBoxes, QStringList());
    QCOMPARE(p.h.messages.size(), std::size_t(1));
    QCOMPARE(p.h.messages[0].text, message);
    QVERIFY(p.Page().isVisible());
    QVERIFY(!p.Page().Writing());
    QVERIFY(p.Page().findChild<QPushButton *>(QStringLiteral("Button4"))->isEnabled());
    QCOMPARE(p.Editor<QSpinBox>("par1")->value(), 205);
    QCOMPARE(p.Editor<QSpinBox>("par17")->value(), shown17);
    if (how != "switch off") // closing may come before the write reached the line
      QCOMPARE(p.Writes().size(), std::size_t(1));
    QVERIFY(p.h.errors.isEmpty());
  }

  // "Ok" once the line is closed: the write is refused with the link's own error, the page
  // stays open with what was edited, and nothing reaches the controller.
  void okAfterTheLineClosedKeepsThePageOpen() {
    TOnlinePage p(kShownBlock);
    p.OpenFromMenu();
    QVERIFY(p.WaitShown());
    p.Editor<QSpinBox>("par1")->setValue(205);
    p.h.View().botao->setOn(false);
    QVERIFY(p.WaitOnline(false));
    p.Click("Button4");
    QCOMPARE(p.h.errors, QStringList{QStringLiteral("There is no active connection")});
    QVERIFY(p.Page().isVisible());
    QCOMPARE(p.Editor<QSpinBox>("par1")->value(), 205);
    QVERIFY(p.Writes().empty());
  }

  // A controller that does not answer: the operator is told, the page stays hidden and nothing
  // is written.
  void silentControllerNeverOpensThePage_data() {
    QTest::addColumn<bool>("silentFromStart");
    QTest::newRow("started silent") << true;
    QTest::newRow("falls silent after a poll") << false;
  }
  void silentControllerNeverOpensThePage() {
    QFETCH(bool, silentFromStart);
    TOnlinePage p(kShownBlock, silentFromStart ? std::vector<std::string>{"--silent"}
                                               : std::vector<std::string>{});
    QVERIFY(p.WaitOnline(true));
    if (!silentFromStart) {
      QVERIFY(QTest::qWaitFor([&] { return p.LiveReads() >= 1; }, 30000));
      QCOMPARE(QString::fromStdString(p.sim.SendCommand("silent on")), QStringLiteral("ok"));
    }
    p.OpenFromMenu();
    QVERIFY(QTest::qWaitFor([&] { return !p.h.messages.empty() || !p.strayBoxes.empty(); }, 60000));
    QCOMPARE(p.strayBoxes, QStringList());
    QCOMPARE(p.ParameterReads(), std::size_t(1));
    QCOMPARE(p.h.messages.size(), std::size_t(1));
    QCOMPARE(p.h.messages[0].text,
             QString::fromUtf8("O controlador não respondeu à leitura dos parâmetros."));
    QVERIFY(p.h.messages[0].detail.isEmpty());
    QVERIFY(!p.Page().isVisible());
    QVERIFY(p.LineSettled());
    QVERIFY(!p.Page().isVisible());
    QVERIFY(p.Writes().empty());
    QVERIFY(p.h.errors.isEmpty());
  }
};

QTEST_MAIN(ParameterPageOnSimulatorTest)
#include "parameter_page_on_simulator_test.moc"

#else
QTEST_MAIN(QObject)
#endif
