// SPDX-License-Identifier: GPL-3.0-or-later
// The bus scan dialog off-line against z48sim: the units it finds are listed, and the ticked
// ones are added to the generator list after the operator's confirmation. On-line, through the
// panel's line service, it finds the selected generator too.
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

#include "apps/z48plus/bus_scan_dialog.h"
#include "modbus/modbus_connection.h"
#include "support/sim_process.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

class BusScanDialogTest : public QObject {
  Q_OBJECT

private slots:
  void AddsTheTwoUnitsFoundAfterTheConfirmation();
  void OnLineFindsTheSelectedGeneratorBesideTheOthers();
};

void BusScanDialogTest::OnLineFindsTheSelectedGeneratorBesideTheOthers() {
#ifdef Z48SIM_PATH
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2"}, /*withLog=*/false);
  z48test::TWindowHarness h({}, sim.LinkPath());
  h.Start();
  h.View().botao->setOn(true); // on line: the panel polls generator 1, its selected one
  h.window->ProcurarControladores1Click();
  auto *dialog = h.window->findChild<z48plus::TBusScanDialog *>();
  QVERIFY(dialog);
  dialog->FromBox()->setValue(1);
  dialog->ToBox()->setValue(3);
  dialog->StartScan();
  QVERIFY(dialog->Scanning());
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->Scanning(), 30000);
  QVERIFY(dialog->Result().has_value());
  std::vector<int> found;
  for (const auto &unit : dialog->Result()->Units)
    found.push_back(unit.Address);
  QCOMPARE(found, (std::vector<int>{1, 2}));
  // The panel kept its generator through the scan.
  QVERIFY(h.window->Panel().Cycle.Run().Online);
  dialog->close();
#else
  QSKIP("no simulator");
#endif
}

void BusScanDialogTest::AddsTheTwoUnitsFoundAfterTheConfirmation() {
#ifdef Z48SIM_PATH
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "2,3", "--pace"});
  modbus::TModbusConnection panelConnection; // closed: the panel is off-line
  panelConnection.SetPort(sim.LinkPath());
  panelConnection.SetBaudRate(modbus::br9600);
  panelConnection.SetParity(modbus::psNone);
  panel::TGeneratorList list; // row 1 at address 1, rows 2..5 free
  QStringList questions;
  bool answer = false;
  int changes = 0;
  z48plus::TBusScanDialog::THost host;
  host.PanelConnection = &panelConnection;
  host.Online = [] { return false; };
  host.List = &list;
  host.ListChanged = [&] { ++changes; };
  host.Ask = [&](const QString &, const QString &text) {
    questions << text;
    return answer;
  };
  z48plus::TBusScanDialog dialog(host);
  dialog.SettingsChoice()->setCurrentIndex(1); // the port's settings
  dialog.FromBox()->setValue(1);
  dialog.ToBox()->setValue(4);
  dialog.show();
  dialog.StartScan();
  QVERIFY(dialog.Scanning());
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.Scanning(), 30000);
  QVERIFY(dialog.Result().has_value());
  QCOMPARE(dialog.Result()->Units.size(), std::size_t(2));
  QVERIFY(!panelConnection.Active());
  if (qEnvironmentVariableIsSet("Z48_SCREENSHOT_DIR"))
    dialog.grab().save(qEnvironmentVariable("Z48_SCREENSHOT_DIR") + "/bus-scan-dialog.png");

  // Nothing changes without the operator's yes.
  dialog.AddTicked();
  QCOMPARE(questions.size(), 1);
  QVERIFY(questions[0].contains(QStringLiteral("Gerador 2, endereço 2")));
  QVERIFY(questions[0].contains(QStringLiteral("Gerador 3, endereço 3")));
  QVERIFY(!list.Row(2).Enabled);
  QCOMPARE(changes, 0);

  answer = true;
  dialog.AddTicked();
  QCOMPARE(changes, 1);
  for (int n : {2, 3}) {
    QVERIFY(list.Row(n).Enabled);
    QCOMPARE(list.Row(n).Address, n);
    QCOMPARE(QString::fromStdString(list.Row(n).Name), QStringLiteral("Gerador %1").arg(n));
  }
  QVERIFY(!list.Row(4).Enabled);
  // Asked again, both are on the list already: nothing to add.
  dialog.AddTicked();
  QCOMPARE(changes, 1);
  QVERIFY(questions.last().contains(QStringLiteral("Já na lista: endereço 2 e 3")));
#else
  QSKIP("no simulator");
#endif
}

QTEST_MAIN(BusScanDialogTest)
#include "bus_scan_dialog_test.moc"
