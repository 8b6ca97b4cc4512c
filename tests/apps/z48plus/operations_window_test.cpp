// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" > "Operação..." on the panel's own history file: the month's runs, outages and
// tests with their totals, a service registered, the report as CSV and PDF; and "Avisos de
// manutenção", off by default, showing a line under the generator buttons once switched on.
// With Z48_SCREENSHOTS set to a folder, the window and the panel are saved there as PNG.

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include <chrono>
#include <fstream>

#include "apps/z48plus/operations_window.h"
#include "operations/line/line_operations.h"
#include "operations/operations_store.h"
#include "window_fixture.h"

using z48test::TWindowHarness;

namespace {

// Runs two tests, each on a window harness of its own. The first writes made-up samples straight
// into the file the window's operations log names, has the log update from it, and then reads the
// result back through the window's tables and the two report files. The second hands maintenance
// registers to the log directly and toggles a menu item. The flags here are OR-ed into the
// samples' status word, so they must agree with the bits the log reads.
constexpr std::uint16_t kMainsOk = 1, kGenOk = 2, kMainsLoad = 4, kGenLoad = 8, kAuto = 64;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Twenty minutes ago, a mains failure of ten minutes the set covered.
void RecordAnOutage(const std::string &path) {
  recording::TRecorder recorder({.Path = path});
  recorder.SetUnit({1, "Gerador 1"});
  const std::int64_t t0 = NowMs() - 20 * 60000;
  // One sample a second for 15 minutes, so the last lies about five minutes before now.
  for (int s = 0; s < 900; ++s) {
    recording::TSample x;
    x.Unit = 1;
    x.TimeMs = t0 + s * 1000LL;
    // The mains are out for s = 60 to 659, which is 600 s. The engine starts 10 s into the
    // failure, takes the load at s = 80, and runs unloaded from 660 to 779 after the mains return.
    // The tables' "10 min 00 s" and "20 s" (80 - 60) come from these limits, so change them
    // together.
    const bool out = s >= 60 && s < 660, running = s >= 70 && s < 780, load = out && s >= 80;
    // For example, s = 100 gives 2 + 8 + 64 = 74, and s = 700, with the mains back and the engine
    // still running, gives 1 + 4 + 2 + 64 = 71.
    x.Values[recording::chStatusWord] =
        (out ? 0 : kMainsOk | kMainsLoad) | (running ? kGenOk : 0) | (load ? kGenLoad : 0) | kAuto;
    x.Values[recording::chEngineSpeed] = running ? 1800 : 0;
    x.Values[recording::chActivePower] = load ? 160 : 0;
    recorder.AddSample(x);
  }
  // The log reads the same file next, so the samples must be written out by now.
  recorder.Flush();
}

// Does nothing when the variable is unset or empty. The result of the save is not checked, so a
// picture never decides a test.
void Shot(QWidget *w, const char *name) {
  const QByteArray dir = qgetenv("Z48_SCREENSHOTS");
  if (!dir.isEmpty())
    w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

} // namespace

class OperationsWindowTest : public QObject {
  Q_OBJECT

private slots:
  void showsTheMonthAndRegistersAServiceAndWritesTheReport() {
    TWindowHarness h;
    h.Start();
    auto *log = h.window->Operations();
    QVERIFY(log);
    RecordAnOutage(log->Options().Path);
    // Must follow the recording and come before the window opens, as the tables are checked right
    // after the click.
    log->Update(NowMs());
    h.window->Operacao1Click();
    auto *w = h.window->OperationsWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Operação"));
    QStringList tabs;
    for (int i = 0; i < w->Tabs()->count(); ++i)
      tabs << w->Tabs()->tabText(i);
    QCOMPARE(tabs, (QStringList{QString::fromUtf8("Funcionamentos"), QString::fromUtf8("Faltas de rede"),
                                QString::fromUtf8("Testes"), QString::fromUtf8("Manutenção")}));
    QCOMPARE(w->RunsTable()->rowCount(), 1);
    QCOMPARE(w->RunsTable()->item(0, 3)->text(), QString::fromUtf8("Falta de rede"));
    QCOMPARE(w->RunsTable()->item(0, 4)->text(), QString::fromUtf8("Retorno da rede"));
    QCOMPARE(w->OutagesTable()->rowCount(), 1);
    QCOMPARE(w->OutagesTable()->item(0, 2)->text(), QString::fromUtf8("10 min 00 s"));
    QCOMPARE(w->OutagesTable()->item(0, 3)->text(), QString::fromUtf8("20 s"));
    // The one run began in a mains failure, so it counts as an outage run and not as a test.
    QCOMPARE(w->TestsTable()->rowCount(), 0);
    QVERIFY2(w->TotalsLabel()->text().contains(QString::fromUtf8("1 funcionamentos, 1 faltas de rede")),
             qPrintable(w->TotalsLabel()->text()));
    Shot(w, "operacao-funcionamentos");

    w->AddService(QString::fromUtf8("Ana Souza"), QString::fromUtf8("Troca de óleo e filtros"));
    QCOMPARE(w->JournalTable()->rowCount(), 1);
    QCOMPARE(w->JournalTable()->item(0, 4)->text(), QString::fromUtf8("Troca de óleo e filtros"));
    // Index 3 is "Manutenção", the last of the tabs compared above.
    w->Tabs()->setCurrentIndex(3);
    Shot(w, "operacao-manutencao");

    const QString csv = h.dir.filePath(QStringLiteral("mes.csv"));
    // The same call writes both formats; only the file name's extension differs.
    w->WriteReport(csv);
    std::ifstream in(csv.toStdString());
    std::string header;
    std::getline(in, header);
    QVERIFY(QString::fromStdString(header).startsWith(QStringLiteral("Tipo,Unidade,Nome,")));
    const QString pdf = h.dir.filePath(QStringLiteral("mes.pdf"));
    w->WriteReport(pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
  }

  void maintenanceWarningsAreOffByDefaultAndShowUnderTheButtons() {
    TWindowHarness h;
    h.Start();
    auto *log = h.window->Operations();
    QVERIFY(log);
    operations::TMaintenanceRegisters regs;
    regs.Unit = 1;
    regs.TimeMs = NowMs();
    regs.DueHours = 1500;
    // Three fields packed in one register: 27 from bit 9, 6 from bit 5, 15 in the low five bits,
    // 14031 in all.
    regs.DueDate = (27 << 9) | (6 << 5) | 15;
    // The meter is in seconds and the due value in hours: 1500 - 1480 leaves the 20 h expected in
    // the line's text.
    regs.HourMeterS = 1480 * 3600;
    log->NoteMaintenance(regs);
    QAction *item = h.window->MenuItem(QStringLiteral("AvisosManutencao1"));
    QVERIFY(item && item->isCheckable());
    QVERIFY(!item->isChecked());
    QLabel *line = h.View().MaintenanceLine;
    QVERIFY(line);
    QVERIFY(!line->isVisible());
    item->trigger();
    QVERIFY(line->isVisible());
    QVERIFY2(line->text().contains(QString::fromUtf8("manutenção em 20 h")), qPrintable(line->text()));
    Shot(&h.View(), "avisos-manutencao");
    // Read while the item is still on, so the setting must have reached the file by the time the
    // trigger returns. "%5C" is a percent-encoded backslash in the group name.
    QFile stored(h.settingsFile);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray text = stored.readAll();
    QVERIFY2(text.contains("[Software%5CQOR%5CZ48Plus%5CFerramentas]") &&
                 text.contains("AvisosManutencao=1"),
             text.constData());
    item->trigger();
    QVERIFY(!line->isVisible());
  }
};

QTEST_MAIN(OperationsWindowTest)
#include "operations_window_test.moc"
