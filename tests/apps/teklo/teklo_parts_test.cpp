// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/about_box.h"
#include "apps/teklo/command_line.h"
#include "apps/teklo/port_setup_dialog.h"
#include "apps/teklo/teklo_resources.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using teklo::TAboutBox;

// Checks the parts of Teklo that need no serial line: the about box, the port setup dialog and the
// command-line parser. The dialogs are built but never shown; the tests drive them through their
// own methods, direct mouse events and child lookups, and then read back texts and state. Opener,
// the about box's hook for opening links, is replaced in the link tests so that no browser or mail
// program starts. The parser is tested from a table, one row for each set of arguments.
class TekloPartsTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once before the other slots, so it precedes the first dialog, the same order
  // the window harness keeps.
  void initTestCase() { teklo::InitResources(); }

  void aboutBoxCyclesItsFourPages() {
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QString("Qor Bootloader"));
    QVERIFY(box.Cycling()); // from creation on, shown or not
    const QStringList captions = {
        "Nome do Programa:", "Versão:", "Autor:", "Direitos reservados:", "Nome do Programa:"};
    const QStringList values = {"Qor Bootloader", "1.01", "Equipe de Firmware Example",
                                "Example Automação Ltda.", "Qor Bootloader"};
    // Five steps for four pages: at i = 4 the expected page is 4 % 4 + 1 = 1, which proves the
    // wrap to the first. Timer1Timer is called by hand, and no event loop runs in between, so the
    // box's own timer cannot turn a page between the checks.
    for (int i = 0; i < captions.size(); ++i) {
      QCOMPARE(box.Page(), i % 4 + 1);
      QCOMPARE(box.PageCaption(), captions[i]);
      QCOMPARE(box.PageValue(), values[i]);
      box.Timer1Timer();
    }
  }

  void aboutBoxLinksGoThroughGoFor() {
    TAboutBox box;
    QList<QUrl> opened;
    // Returning true reports success; false would bring up a message box, as the next test shows,
    // and block this one.
    box.Opener = [&](const QUrl &url) {
      opened << url;
      return true;
    };
    auto *web = box.findChild<QLabel *>("Label6");
    auto *mail = box.findChild<QLabel *>("Label9");
    // The labels are found by object name, so a renamed label gives null and has to stop the test
    // before it is used.
    QVERIFY(web && mail);
    QCOMPARE(web->toolTip(), QString("Página da Qor na internet"));
    QCOMPARE(mail->toolTip(), QString("Suporte técnico via e-mail"));
    QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0], QUrl("http://www.example.com"));
    // Compared as text because toString() gives the decoded form, with ç and õ as letters instead
    // of percent codes.
    QCOMPARE(opened[1].toString(),
             QString("mailto:suporte@example.com?subject=Suporte/Informações"));
  }

  void aboutBoxSaysWhenTheDesktopRefuses() {
    TAboutBox box;
    box.Opener = [](const QUrl &) { return false; };
    QString shown;
    // Has to be armed before Label6Click, which does not return while its modal box is up. The
    // timer fires inside the box's event loop, copies the text and accepts the box; without that
    // the test would hang. If no box appears, shown stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
      if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        shown = m->text();
        m->accept();
      }
    });
    box.Label6Click();
    QCOMPARE(shown, QString("O sistema não conseguiu abrir \"www.example.com\"."));
  }

  void setupDialogChangesOnlyThePort() {
    teklo::TPortSetupDialog dialog("COM1", {"/dev/ttyS0", "/dev/ttyUSB0"});
    QCOMPARE(dialog.windowTitle(), QString("Setup"));
    auto *group = dialog.findChild<QGroupBox *>();
    QVERIFY(group);
    QCOMPARE(group->title(), QString("Configuração"));
    auto boxes = dialog.findChildren<QComboBox *>();
    QCOMPARE(boxes.size(), 6);
    int enabled = 0;
    QStringList fixed;
    // Splits the six boxes into the one that can be changed and the five fixed ones. The fixed
    // texts are compared in the order findChildren returns them, so rearranging the boxes in the
    // dialog can break this test.
    for (auto *b : boxes) {
      if (b->isEnabled())
        ++enabled;
      else
        fixed << b->currentText();
    }
    QCOMPARE(enabled, 1);
    QCOMPARE(fixed, (QStringList{"56000", "8", "1", "Nenhuma", "Nenhum"}));
    QComboBox *port = dialog.PortList();
    QCOMPARE(port->count(), 3); // the name in use, then the machine's ports
    QCOMPARE(port->currentText(), QString("COM1"));
    // Index 0 is COM1, the name in use, so index 2 is the second of the machine's ports.
    port->setCurrentIndex(2);
    QCOMPARE(dialog.ChosenPort(), QString("/dev/ttyUSB0"));
    // A typed name need not be in the list, and the spaces around it are dropped.
    port->setEditText("  /tmp/bootsim-link ");
    QCOMPARE(dialog.ChosenPort(), QString("/tmp/bootsim-link"));
    QStringList buttons;
    for (auto *b : dialog.findChildren<QPushButton *>())
      buttons << b->text();
    QCOMPARE(buttons, (QStringList{"OK", "Cancelar"}));
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << ""
                             << ""
                             << "" << 0 << false << "";
    QTest::newRow("image and port") << QStringList{"a.bin", "--port", "/dev/ttyUSB0"} << "a.bin"
                                    << "/dev/ttyUSB0"
                                    << "" << 0 << false << "";
    QTest::newRow("screenshot") << QStringList{"--screenshot", "x.png", "--after", "500"} << ""
                                << ""
                                << "x.png" << 500 << false << "";
    QTest::newRow("help") << QStringList{"--help"} << ""
                          << ""
                          << "" << 0 << true << "";
    // In rows that expect an error only the error text is compared; commandLine returns before it
    // reaches the other columns.
    QTest::newRow("bad after") << QStringList{"--screenshot", "x.png", "--after", "soon"} << ""
                               << ""
                               << "x.png" << 0 << false
                               << "--after espera um número de milissegundos.";
    // The number itself is valid here; it is refused because no screenshot is asked for.
    QTest::newRow("after alone") << QStringList{"--after", "5"} << ""
                                 << ""
                                 << "" << 5 << false << "--after só vale com --screenshot.";
    QTest::newRow("two images") << QStringList{"a.bin", "b.bin"} << ""
                                << ""
                                << "" << 0 << false << "Apenas uma imagem pode ser aberta.";
    QTest::newRow("unknown") << QStringList{"--baud", "9600"} << ""
                             << ""
                             << "" << 0 << false << "Unknown option 'baud'.";
  }
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, image);
    QFETCH(QString, port);
    QFETCH(QString, shot);
    QFETCH(int, after);
    QFETCH(bool, help);
    QFETCH(QString, error);
    // The first entry stands for the program name, as in argv; without it "a.bin" would take that
    // place and not count as an image.
    const auto c = teklo::ParseCommandLine(QStringList{"teklo"} + args);
    QCOMPARE(c.error, error);
    if (!error.isEmpty())
      return;
    QCOMPARE(c.imageFile, image);
    QCOMPARE(c.port, port);
    QCOMPARE(c.screenshotFile, shot);
    QCOMPARE(c.screenshotAfterMs, after);
    QCOMPARE(c.help, help);
    // Checked in every row without an error, so the help text has to be filled in even when --help
    // was not given.
    QVERIFY(c.helpText.startsWith("Usage: teklo [options] [FILE.bin]"));
    QVERIFY(c.helpText.contains("--screenshot <FILE>"));
  }
};

QTEST_MAIN(TekloPartsTest)
#include "teklo_parts_test.moc"
