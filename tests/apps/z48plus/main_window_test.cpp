// SPDX-License-Identifier: GPL-3.0-or-later
// The main window off-line: layout, menus, the on-line switch with a missing port, scale
// choices, generator buttons, the settings file between runs, errors, F1 and the LCD repaint
// rule.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTableView>
#include <QScrollBar>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QFileInfo>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>

#include "apps/z48plus/about_box.h"
#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/front_panel_art.h"
#include "apps/z48plus/generator_dialog.h"
#include "apps/z48plus/line_window.h"
#include "apps/z48plus/parameter_page.h"
#include "helpview/help_viewer.h"
#include "linewatch/frame_log.h"
#include "widgets/colour_button.h"
#include "widgets/lcd/lcd.h"
#include "widgets/led.h"
#include "widgets/meter180.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

using z48test::TWindowHarness;

namespace {

// Section header that the tests put in front of their key=value lines. %5C is the escaped
// backslash of a QSettings INI file, so the group is Software\QOR\Z48Plus\P01. The closing line
// feed is needed: keys are appended straight after it.
const QByteArray kGroup = "[Software%5CQOR%5CZ48Plus%5CP01]\n";

// Gives an empty array when the file cannot be opened, so a settings file that was not written
// shows up as a failed content check in the caller.
QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next modal connection dialog: records its caption and presses OK or Cancel.
void AnswerDialog(QString *caption, bool ok) {
  // Call this before the click that opens the dialog. That click does not return until the modal
  // dialog closes, so the queued zero timer gets its turn inside the dialog's own event loop. The
  // caption must outlive that loop, as it is filled through the pointer.
  QTimer::singleShot(0, [caption, ok] {
    auto *form =
        qobject_cast<z48plus::TModbusConnectionEditForm *>(QApplication::activeModalWidget());
    // QVERIFY returns from the lambda only: without the expected dialog the failure is recorded
    // and the calling test carries on with an empty or old caption.
    QVERIFY(form);
    *caption = form->windowTitle();
    // The click ends the dialog, so the caption is read before it.
    QTest::mouseClick(ok ? form->OKButton : form->CancelButton, Qt::LeftButton);
  });
}

// Event filter that counts the paint events delivered to the widget it is installed on.
class PaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    // The comparison adds 1 for a paint event and 0 for another kind. Returning false passes the
    // event on, so the watched widget still paints itself.
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is not a test but supplies the
// rows for the slot of the same name, which then runs once per row. Each test builds its own
// window harness, so settings, messages and errors do not carry over from one test to the next.
// Tests that need loaded settings or timers running call Start, others look at the window as
// constructed.
class MainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void windowAndPanelsHaveTheirSizes() {
    TWindowHarness h;
    h.Start();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Z48Plus Zavorora Rirado"));
    QCOMPARE(h.View().geometry(), QRect(1, 0, 798, 537));
    // The view begins at x = 1 and is 798 wide, which makes the central widget 799 wide.
    QCOMPARE(h.window->centralWidget()->size(), QSize(799, 537));
    QCOMPARE(h.View().Panel1->geometry(), QRect(131, 55, 371, 64));
    QCOMPARE(h.View().LCD1->geometry(), QRect(3, 5, 364, 25));
    QCOMPARE(h.View().LCD2->geometry(), QRect(3, 34, 364, 25));
    QCOMPARE(h.View().FrontPanel->geometry(), QRect(4, 3, 789, 173));
    QCOMPARE(h.View().StatusImage->geometry(), QRect(35, 49, 80, 100));
    QCOMPARE(h.View().botao->geometry(), QRect(718, 88, 53, 63));
    QCOMPARE(h.View().GeneratorBar->geometry(), QRect(4, 486, 788, 41));
    QCOMPARE(h.View().gg[0]->geometry(), QRect(10, 8, 150, 25));
    QCOMPARE(h.View().LCD1->Line1Txt(), std::string("     Z48 System"));
    QCOMPARE(h.View().LCD2->Line1Txt(), std::string("   www.example.com "));
    // 4210688 is 0x404000.
    QCOMPARE(h.View().LCD2->PixelOff(), 4210688u);
    QCOMPARE(h.window->Timer1().interval(), 1000);
    QCOMPARE(h.window->Timer3().interval(), 50);
    QVERIFY(h.window->Timer1().isActive() && h.window->Timer3().isActive());
  }

  // The eight keys of the lower row lie 68 pixels apart: 60 of key width and 8 of gap, so x runs
  // 131, 199, 267 up to 607. The two arrow keys stand above the last one at y = 55 and 91, and
  // with a height of 26 they end before the row at 125.
  void keysSitWhereThePanelHasThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("hint");
    // One text shared by three rows: rst, mais and menos are all expected to show it as their
    // hint.
    const QString reset = QString::fromUtf8(
        "Em caso de falhas, o primeiro click desativa o alame sonoro e o segundo click cancela "
        "o aviso e rearma o comando");
    const QString mode = QStringLiteral("Altera modo de funcionamento do Grupo Gerador");
    QTest::newRow("pt") << "pt"
                        << "Parada" << QPoint(131, 125) << "Partida Manual do Gerador";
    QTest::newRow("pr") << "pr"
                        << "Partida" << QPoint(199, 125) << "Parada Manual do Gerador";
    QTest::newRow("lr") << "lr"
                        << "Grupo I/0" << QPoint(267, 125) << "Liga a chave de carga da rede";
    QTest::newRow("dsl") << "dsl"
                         << "Rede I/0" << QPoint(335, 125)
                         << "Desliga a chave que estiver em carga";
    QTest::newRow("lg") << "lg"
                        << "Config" << QPoint(403, 125) << "Liga a chave de carga do gerador";
    QTest::newRow("rst") << "rst"
                         << "Rearme" << QPoint(471, 125) << reset;
    QTest::newRow("mais") << "mais"
                          << "<<" << QPoint(539, 125) << reset;
    QTest::newRow("menos") << "menos"
                           << ">>" << QPoint(607, 125) << reset;
    // The arrow keys have an empty caption; their glyph is what tells them apart, and the test
    // checks it for these two rows.
    QTest::newRow("sobe") << "sobe"
                          << "" << QPoint(607, 55) << mode;
    QTest::newRow("desce") << "desce"
                           << "" << QPoint(607, 91) << mode;
  }
  void keysSitWhereThePanelHasThem() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QPoint, at);
    QFETCH(QString, hint);
    TWindowHarness h;
    widgets::TColourButton *key = h.View().Key(name.toStdString());
    // Stops the row here if no key has that name, before the pointer is used.
    QVERIFY(key);
    QCOMPARE(key->geometry(), QRect(at, QSize(60, 26)));
    QCOMPARE(key->caption(), caption);
    QCOMPARE(key->hint(), hint);
    if (name == "sobe" || name == "desce")
      QCOMPARE(key->glyph(), name == "sobe" ? widgets::TColourButton::Glyph::ArrowUp
                                            : widgets::TColourButton::Glyph::ArrowDown);
  }

  void ledsHaveTheirCaptionsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("lit");
    QTest::addColumn<QColor>("dark");
    const QColor blue(28, 28, 255), darkBlue(0, 0, 85);
    // These four carry no caption of their own, so they share one loop and differ only by name.
    for (const char *name : {"rok", "gok", "rac", "gac"})
      QTest::newRow(name) << name << "" << blue << darkBlue;
    QTest::newRow("desl") << "desl"
                          << "Desligado" << blue << darkBlue;
    QTest::newRow("man") << "man"
                         << "Manual" << blue << darkBlue;
    QTest::newRow("auto") << "auto" << QString::fromUtf8("Automático") << blue << darkBlue;
    QTest::newRow("test") << "test"
                          << "Teste" << blue << darkBlue;
    QTest::newRow("OL") << "OL"
                        << "On line" << QColor(0, 255, 0) << QColor(0, 128, 0);
    QTest::newRow("alm") << "alm"
                         << "Alarme" << QColor(255, 0, 0) << QColor(128, 0, 0);
  }
  void ledsHaveTheirCaptionsAndColours() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QColor, lit);
    QFETCH(QColor, dark);
    TWindowHarness h;
    // The lookup goes by Qt object name. That lets the table use "auto", which is a C++ keyword
    // and could not be a member's name; the panel's member is autom.
    auto *led = h.View().findChild<widgets::TLed *>(name);
    QVERIFY(led);
    QCOMPARE(led->caption(), caption);
    QCOMPARE(led->litColour(), lit);
    QCOMPARE(led->darkColour(), dark);
    // The alarm LED is the one expected to flash, at a rate of 1.0; the others must stay steady at
    // 0.
    QCOMPARE(led->flashRate(), name == "alm" ? 1.0 : 0.0);
  }

  void statusLedsStandInTheirColumns() {
    TWindowHarness h;
    z48plus::TMonitoringPanel &v = h.View();
    // Status column top to bottom rok, rac, gac, gok, left of the LCD over the picture.
    QVERIFY(v.rok->y() < v.rac->y() && v.rac->y() < v.gac->y() && v.gac->y() < v.gok->y());
    // Only the top and bottom LEDs are tested against the picture. The order checked above puts
    // the tops of the other two between them.
    QVERIFY(v.StatusImage->geometry().contains(v.rok->geometry()));
    QVERIFY(v.StatusImage->geometry().contains(v.gok->geometry()));
    // Mode column right of the LCD: test, auto, man, desl.
    QVERIFY(v.test->x() > v.Panel1->geometry().right());
    QVERIFY(v.test->y() < v.autom->y() && v.autom->y() < v.man->y() && v.man->y() < v.desl->y());
    // Alarm over on-line over the switch.
    QVERIFY(v.alm->y() < v.OL->y() && v.OL->geometry().bottom() < v.botao->y());
  }

  // Places are given as a top and a column number. The test turns the column into x = 5 + column *
  // 197, so columns 0 to 3 start at 5, 202, 399 and 596, which leaves 3 pixels between meters 194
  // wide.
  void metersHaveTheirNamesAndPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("subSteps");
    auto u = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("g1") << "g1" << u("Tensão") << u("Gerador") << u("V") << 182 << 0 << 600.0 << 6
                        << 5;
    // The space after "Potência" belongs to the expected text, because the comparison is exact.
    QTest::newRow("Pativa") << "Pativa" << u("Potência ") << u("Ativa") << u("kW") << 182 << 1
                            << 200.0 << 5 << 5;
    QTest::newRow("Preativa") << "Preativa" << u("Potência ") << u("Reativa") << u("kVAr") << 182
                              << 2 << 200.0 << 5 << 5;
    QTest::newRow("temp") << "temp" << u("Temperatura") << u("da Água") << u("°C") << 182 << 3
                          << 125.0 << 5 << 5;
    QTest::newRow("aa1") << "aa1" << u("Corrente") << u("Fase - 1") << u("A") << 334 << 0 << 600.0
                         << 6 << 5;
    QTest::newRow("aa2") << "aa2" << u("Corrente") << u("Fase - 2") << u("A") << 334 << 1 << 600.0
                         << 6 << 5;
    QTest::newRow("aa3") << "aa3" << u("Corrente") << u("Fase - 3") << u("A") << 334 << 2 << 600.0
                         << 6 << 5;
    QTest::newRow("pres") << "pres" << u("Pressão") << u("do Óleo") << u("BAR") << 334 << 3 << 12.0
                          << 4 << 6;
  }
  void metersHaveTheirNamesAndPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, unit);
    QFETCH(int, top);
    QFETCH(int, column);
    QFETCH(double, fullScale);
    QFETCH(int, steps);
    QFETCH(int, subSteps);
    TWindowHarness h; // not started: the scales as the window creates them
    auto *meter = h.View().findChild<widgets::TMeter180 *>(name);
    // Guards the uses below against a name that finds no meter.
    QVERIFY(meter);
    QCOMPARE(meter->nameLine1(), line1);
    QCOMPARE(meter->nameLine2(), line2);
    QCOMPARE(meter->unit(), unit);
    QCOMPARE(meter->size(), QSize(194, 147));
    QCOMPARE(meter->y(), top);
    QCOMPARE(meter->x(), 5 + column * 197);
    // Holds only before Start: with empty settings Start brings the voltmeter from 600 to 300 and
    // the ammeters from 600 to 100, as the first-run test shows.
    QCOMPARE(meter->fullScale(), fullScale);
    QCOMPARE(meter->steps(), steps);
    QCOMPARE(meter->subSteps(), subSteps);
    QCOMPARE(meter->needleColour(), QColor(255, 128, 0));
    // Only the voltmeter carries a hint: its own text, then its two name lines.
    QCOMPARE(meter->toolTip(),
             name == "g1"
                 ? QString::fromUtf8("Tensão entre as fases 1 e 2 do gerador\nTensão\nGerador")
                 : QString());
  }

  // The ampersand in a caption marks the mnemonic letter. QAction::text() returns it unchanged, so
  // the expected captions must contain it.
  void menusHoldEveryItem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    auto u = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("Sair1") << "Sair1" << u("Sai&r");
    QTest::newRow("Escala1") << "Escala1" << u("Voltímetro (Fundo de escala)");
    QTest::newRow("Ampermetros1") << "Ampermetros1" << u("Amperímetros (Fundo de escala)");
    // Here the row's label is shorter than the item's object name; the lookup uses the column, not
    // the label.
    QTest::newRow("Kilowatmetro") << "KilowatmetroFundodeescala1"
                                  << u("Kilowatímetro (Fundo de escala)");
    QTest::newRow("Programao1") << "Programao1" << u("&Parametrização do Z48Plus");
    QTest::newRow("Configport") << "Configport" << u("Configurar Porta Serial");
    QTest::newRow("Cadastro1") << "Cadastro1" << u("Cadastrar Geradores");
    QTest::newRow("Contedo1") << "Contedo1" << u("Tópicos de ajuda");
    QTest::newRow("Sobre1") << "Sobre1" << u("Sobre o Z48Plus Zavorora Rirado");
    QTest::newRow("N300V1") << "N300V1" << u("300 V");
    QTest::newRow("N2500A1") << "N2500A1" << u("2500 A");
    QTest::newRow("N3001") << "N3001" << u("300 kW");
    QTest::newRow("N1000kW1") << "N1000kW1" << u("1000 kW");
  }
  void menusHoldEveryItem() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TWindowHarness h;
    QAction *item = h.window->MenuItem(name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    if (name == "Contedo1")
      QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));
    if (name == "Sair1")
      QCOMPARE(item->toolTip(), QStringLiteral("Fechar programa"));
    // The hint sits on the menu that holds the item, so the test goes from the item to its menu
    // and on to that menu's own action. An item that is in no menu yields an empty string and
    // fails the comparison, instead of calling first() on an empty list.
    if (name == "Cadastro1")
      QCOMPARE(
          item->associatedObjects().isEmpty()
              ? QString()
              : qobject_cast<QMenu *>(item->associatedObjects().first())->menuAction()->toolTip(),
          QStringLiteral("Geradores a serem monitorados"));
  }

  void switchOnWithMissingPortOpensTheDialog() {
    // The second argument is the port as given on the command line; it names a device that does
    // not exist, so opening it must fail.
    TWindowHarness h({}, "/nonexistent/ttyZ48");
    h.Start();
    QString caption;
    // Queued before the click, since the click blocks until the dialog has been answered.
    AnswerDialog(&caption, false);
    QTest::mouseClick(h.View().botao, Qt::LeftButton);
    QCOMPARE(caption, QString::fromUtf8("Configurações Modbus"));
    // Cancel: the switch stays on, the port closed, nothing polled.
    QVERIFY(h.View().botao->isOn());
    QVERIFY(!h.View().OL->isOn());
    QVERIFY(!h.Panel().Cycle.Run().Online);
    // Cancelling is not an error: no message box may follow it.
    QVERIFY(h.messages.empty());

    // Off and on again retries; OK with the same missing port gives the refusal, with the
    // system's reason in Portuguese as its detail, and the switch goes off.
    QTest::mouseClick(h.View().botao, Qt::LeftButton);
    // A fresh answer is needed for each dialog, as the timer fires once. The click before this one
    // only switches off and opens nothing.
    AnswerDialog(&caption, true);
    QTest::mouseClick(h.View().botao, Qt::LeftButton);
    QCOMPARE(caption, QString::fromUtf8("Configurações Modbus"));
    // The count covers the whole test, so it also shows that the cancelled first try added no
    // message. It must hold before element 0 is read.
    QCOMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text, QString::fromUtf8("Porta selecionada não pode ser aberta."));
    QCOMPARE(h.messages[0].detail,
             QString::fromUtf8("/nonexistent/ttyZ48: porta inexistente; confira o nome e se o "
                               "adaptador está conectado"));
    QVERIFY(!h.View().botao->isOn());
    QVERIFY(!h.View().OL->isOn());
  }

  void scaleChoicesChangeTheirMeters_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("meters");
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<int>("steps");
    QTest::newRow("400 A") << QStringList{"N400A1"} << QStringList{"aa1", "aa2", "aa3"} << 400.0
                           << 8;
    QTest::newRow("2500 A") << QStringList{"N2500A1"} << QStringList{"aa1", "aa2", "aa3"} << 2500.0
                            << 5;
    QTest::newRow("300 kW") << QStringList{"N3001"} << QStringList{"Pativa", "Preativa"} << 300.0
                            << 6;
    // A window that was not started already has its voltmeter at 600, so choosing 600 V alone
    // would prove nothing. Going to 300 first makes the second choice a real change.
    QTest::newRow("600 V after 300 V")
        << QStringList{"N300V1", "N600V1"} << QStringList{"g1"} << 600.0 << 6;
  }
  void scaleChoicesChangeTheirMeters() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, meters);
    QFETCH(double, fullScale);
    QFETCH(int, steps);
    TWindowHarness h;
    // The items are triggered in list order and the last choice is the one that must stand.
    for (const QString &item : items)
      h.window->MenuItem(item)->trigger();
    for (const QString &name : meters) {
      auto *meter = h.View().findChild<widgets::TMeter180 *>(name);
      QCOMPARE(meter->fullScale(), fullScale);
      QCOMPARE(meter->steps(), steps);
    }
    // The temperature meter has no scale menu here; its 125 must survive the choices made for the
    // others.
    QCOMPARE(h.View().temp->fullScale(), 125.0);
  }

  void firstRunDefaultsAreWrittenAtExitAndReadBack() {
    TWindowHarness first;
    first.Start();
    // With empty settings, Start puts the defaults in place: 100 A, 300 V, 200 kW and port COM1,
    // with the first generator alone visible and selected.
    QCOMPARE(first.View().aa1->fullScale(), 100.0);
    QCOMPARE(first.View().g1->fullScale(), 300.0);
    QCOMPARE(first.View().Pativa->fullScale(), 200.0);
    QCOMPARE(first.Panel().Cycle.ModbusConnection1().Port(), std::string("COM1"));
    QVERIFY(first.View().gg[0]->isVisible() && first.View().gg[0]->isChecked());
    QCOMPARE(first.View().gg[0]->caption(), QStringLiteral("Gerador 1"));
    QVERIFY(!first.View().gg[1]->isVisible());
    // Changes one value away from its default, so that the file and the second window can show
    // that a choice is kept and not just a default repeated.
    first.window->MenuItem(QStringLiteral("N400A1"))->trigger();
    first.window->MenuItem(QStringLiteral("Sair1"))->trigger();
    // Read only after Sair1, because the settings are written on the way out.
    const QByteArray stored = ReadFile(first.settingsFile);
    QVERIFY(stored.startsWith(kGroup));
    // Defaults are written out too, even for generators that are switched off (G2CB=0, G5ADD=5).
    // The line feed at the end of each text keeps a longer number from matching: "Voltimetro=300"
    // alone would also be found in 3000.
    for (const char *line : {"Voltimetro=300\n", "Amperimetro=400\n", "kilowatimetro=200\n",
                             "Porta=COM1\n", "Baudrate=6\n", "Paridade=0\n", "Flow=0\n", "G1CB=1\n",
                             "G2CB=0\n", "G1TXT=Gerador 1\n", "G5ADD=5\n"})
      QVERIFY2(stored.contains(line), line);

    // The second window starts from the very bytes the first one wrote, which closes the round
    // trip.
    TWindowHarness second(stored);
    second.Start();
    QCOMPARE(second.View().aa2->fullScale(), 400.0);
    QCOMPARE(second.View().aa3->steps(), 8);
    QVERIFY(second.errors.isEmpty());
  }

  void commandLinePortIsUsedAndStored() {
    // The file and the command line name different ports. The command line wins, and closing the
    // window stores its port over the one in the file.
    TWindowHarness h(kGroup + "Porta=/dev/ttyS7\n", "/tmp/z48-elsewhere");
    h.Start();
    QCOMPARE(h.Panel().Cycle.ModbusConnection1().Port(), std::string("/tmp/z48-elsewhere"));
    h.window->close();
    QVERIFY(ReadFile(h.settingsFile).contains("Porta=/tmp/z48-elsewhere\n"));
  }

  // A bad value takes its default; every other value is loaded, and the error shows once.
  void handEditedBadValueKeepsEveryOtherValue() {
    // The bad value stands in the middle on purpose: Amperimetro and Porta come before it,
    // Paridade and G1ADD after it, so values on both sides must be seen to load.
    TWindowHarness h(kGroup + "Amperimetro=800\nPorta=/dev/ttyUSB1\nBaudrate=abc\n"
                              "Paridade=2\nG1ADD=9\n");
    h.Start();
    QCOMPARE(h.errors, QStringList{QStringLiteral("'abc' is not a valid integer value")});
    modbus::TModbusConnection &c = h.Panel().Cycle.ModbusConnection1();
    QCOMPARE(c.Port(), std::string("/dev/ttyUSB1"));
    // "abc" gives way to the default, br9600, while Paridade=2 on the next line is still taken as
    // psEven.
    QCOMPARE(c.BaudRate(), modbus::br9600);
    QCOMPARE(c.Parity(), modbus::psEven);
    QCOMPARE(h.View().aa1->fullScale(), 800.0);
    QVERIFY(h.View().gg[0]->isChecked());
    // The text has no G1CB, yet generator 1 is selected at start, with the address 9 from the
    // file.
    QCOMPARE(h.Panel().Cycle.SelectedAddress(), 9);
  }

  void generatorButtonsSelectTheirAddress() {
    // The addresses 3 and 7 differ from the button numbers 1 and 2, so a mix-up between number and
    // address would show. G1ADD comes last to show that the order of the keys does not matter.
    TWindowHarness h(kGroup + "G2CB=1\nG2TXT=Reserva\nG2ADD=7\nG1ADD=3\n");
    h.Start();
    z48plus::TMonitoringPanel &v = h.View();
    QVERIFY(v.gg[1]->isVisible());
    QCOMPARE(v.gg[1]->caption(), QStringLiteral("Reserva"));
    // The first button starts at 10 and is 150 wide; with a gap of 3 the next one starts at 163.
    QCOMPARE(v.gg[1]->x(), 163);
    QCOMPARE(h.Panel().Cycle.SelectedAddress(), 3);
    QTest::mouseClick(v.gg[1], Qt::LeftButton);
    QVERIFY(v.gg[1]->isChecked() && !v.gg[0]->isChecked());
    QCOMPARE(h.Panel().Cycle.SelectedAddress(), 7);
    // The checked button stays checked when clicked again.
    QTest::mouseClick(v.gg[1], Qt::LeftButton);
    QVERIFY(v.gg[1]->isChecked() && !v.gg[0]->isChecked());
    QCOMPARE(h.Panel().Cycle.SelectedAddress(), 7);
  }

  // An error in a handler goes to the error box and the window goes on.
  void portMenuErrorIsReportedAndLogged() {
    TWindowHarness h;
    h.Start();
    z48plus::TForm1::TDialogs d;
    // Stands in for the connection dialog and throws, as a failing port would. It must be set
    // before the menu item is triggered, or the real modal dialog would open and wait.
    d.editConnection = [](modbus::TModbusConnection &, const std::string &) -> bool {
      throw std::runtime_error("Porta em uso");
    };
    h.window->SetDialogs(d);
    // The switch starts off, so it is put on here; otherwise finding it off at the end would say
    // nothing.
    h.View().botao->setOn(true);
    h.window->MenuItem(QStringLiteral("Configport"))->trigger();
    QCOMPARE(h.errors, QStringList{QStringLiteral("Porta em uso")});
    // The log gets the text with a prefix and a line end, while the error box gets the bare text
    // of the exception. The comparison is with the whole log, so a second entry would fail it too.
    QCOMPARE(h.Panel().Cycle.LogMemo(),
             std::vector<std::string>{"Failed to open Modbus connection. Porta em uso\r\n"});
    QVERIFY(!h.View().botao->isOn());
    QVERIFY(h.window->isVisible());
  }

  void offlineKeysSendNothingAndPageKeysStay() {
    TWindowHarness h;
    h.Start();
    QTest::mouseClick(h.View().Key("menos"), Qt::LeftButton);
    QTest::mouseClick(h.View().Key("rst"), Qt::LeftButton);
    // Both keys are pressed off-line: the page must still be 1, and neither key may raise an
    // error.
    QCOMPARE(int(h.Panel().Cycle.Run().Page), 1);
    QVERIFY(h.errors.isEmpty());
  }

  void f1OpensTheHelpTopic() {
    TWindowHarness h;
    h.Start();
    // F1 is the shortcut of the help item, and Qt matches a window's shortcut only while that
    // window is active. Without the activation and the wait, the key press would not reach the
    // menu.
    QApplication::setActiveWindow(h.window.get());
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    // Sent to a button rather than to the window, to show that help opens while a child widget
    // takes the keys.
    QTest::keyClick(h.View().Key("pt"), Qt::Key_F1);
    helpview::THelpViewer *viewer = nullptr;
    // The help viewer is a window of its own, so it is searched for among the top-level widgets.
    // Hidden ones are passed over, as they would not prove that F1 opened anything.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *v = qobject_cast<helpview::THelpViewer *>(w); v && v->isVisible())
        viewer = v;
    QVERIFY(viewer);
    QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
    QVERIFY(!viewer->Browser()->toPlainText().isEmpty());
    // Text alone is not enough: a page saying that the topic was not found would also be
    // non-empty.
    QVERIFY(!viewer->Browser()->toPlainText().contains(QString::fromUtf8("não foi encontrado")));
  }

  // The class names include the namespace, because that is how QMetaObject::className() reports
  // them.
  void menusOpenTheirDialogs_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Cadastrar Geradores") << "Cadastro1"
                                         << "z48plus::TCadGer";
    QTest::newRow("Sobre") << "Sobre1"
                           << "z48plus::TAboutBox";
  }
  void menusOpenTheirDialogs() {
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    TWindowHarness h;
    h.Start();
    QString shown;
    // Runs inside the dialog's modal loop. It notes the class and closes the dialog, without which
    // trigger() below would not return. Capturing shown by reference is sound, as the variable is
    // still in scope while trigger() waits.
    QTimer::singleShot(0, [&shown] {
      QWidget *modal = QApplication::activeModalWidget();
      QVERIFY(modal);
      shown = QString::fromLatin1(modal->metaObject()->className());
      modal->close();
    });
    h.window->MenuItem(item)->trigger();
    QCOMPARE(shown, dialog);
    QCOMPARE(h.window->AboutBox().windowTitle(), QStringLiteral("Sobre O Z48Plus CR"));
  }

  // The generator dialog's OK step rebuilds the buttons from the list it edited.
  void generatorDialogOkRebuildsTheButtons() {
    TWindowHarness h;
    h.Start();
    // Rows count from 1 and the buttons from 0, so row 3 is gg[2].
    h.Panel().GeneratorList.Row(3).Enabled = true;
    h.Panel().GeneratorList.Row(3).Name = "Hospital";
    // Replaces the modal run of the dialog: it is shown without blocking, OK is pressed directly,
    // and control returns to the menu handler, which then does its usual work after the dialog.
    h.window->SetGeneratorDialog([&h] {
      h.window->GeneratorDialog().show();
      auto *ok = h.window->GeneratorDialog().findChild<QPushButton *>(QStringLiteral("OKButton"));
      QVERIFY(ok);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    h.window->MenuItem(QStringLiteral("Cadastro1"))->trigger();
    QVERIFY(h.View().gg[2]->isVisible());
    QCOMPARE(h.View().gg[2]->caption(), QStringLiteral("Hospital"));
    // Generator 2 is off, so the third button takes the second place, x = 163: visible buttons
    // close up and leave no hole.
    QCOMPARE(h.View().gg[2]->x(), 163);
  }

  // The dialog edits the list at once, but the line and the recording take it only when the
  // dialog closes: an address typed on the way (45 on the way to 3) is never polled.
  void generatorListReachesTheLineWhenTheDialogCloses_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("close box") << false;
  }
  void generatorListReachesTheLineWhenTheDialogCloses() {
    QFETCH(bool, ok);
    TWindowHarness h;
    h.Start();
    // With monitoring of all units on, the watch lists each enabled generator; that list is what
    // the test compares.
    h.window->SetMonitorAll(true);
    // Reads the list anew at each call, so the same helper serves before, during and after the
    // dialog.
    const auto addresses = [&h] {
      QList<int> a;
      for (const auto &unit : h.window->LineWatch().Units())
        a << unit.Address;
      return a;
    };
    QCOMPARE(addresses(), QList<int>({1}));
    QList<int> whileOpen;
    h.window->SetGeneratorDialog([&] {
      z48plus::TCadGer &dialog = h.window->GeneratorDialog();
      dialog.show();
      QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("cb3")), Qt::LeftButton);
      auto *address = dialog.findChild<QSpinBox *>(QStringLiteral("add3"));
      address->setFocus();
      // Selects the old number so that the typed digits replace it instead of being added to it.
      address->selectAll();
      QTest::keyClicks(address, "45");
      h.window->Timer1Timer(); // a poll tick while the dialog is open
      // Only stored here and compared after the dialog has closed, because a QVERIFY or QCOMPARE
      // inside the lambda would leave the lambda and not the test.
      whileOpen = addresses();
      address->selectAll();
      QTest::keyClicks(address, "7");
      if (ok)
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKButton")),
                          Qt::LeftButton);
      else
        dialog.close();
    });
    h.window->MenuItem(QStringLiteral("Cadastro1"))->trigger();
    QCOMPARE(whileOpen, QList<int>({1}));
    // The list keeps 7 in both rows: the close box ends the dialog but does not undo the edits.
    QCOMPARE(h.Panel().GeneratorList.Row(3).Address, 7);
    QCOMPARE(addresses(), QList<int>({1, 7}));
    // Only OK rebuilds the buttons.
    QCOMPARE(h.View().gg[2]->isVisible(), ok);
  }

  // The one-second poll is a precise timer (a coarse one drifts by up to 5 %), as the LEDs'
  // flash timer is.
  void pollTimerIsPrecise() {
    TWindowHarness h;
    QCOMPARE(h.window->Timer1().interval(), 1000);
    QCOMPARE(h.window->Timer1().timerType(), Qt::PreciseTimer);
  }

  // The history's size in the line window counts the write-ahead log, where the recent rows
  // are until a checkpoint (a file of 4 KiB beside a log of a megabyte).
  void lineWindowsHistorySizeCountsTheWriteAheadLog() {
    TWindowHarness h;
    h.Start();
    recording::TRecorderThread *history = h.window->History();
    QVERIFY(history);
    // Gives the recorder something to store, and Flush must succeed before the file sizes are
    // read.
    history->SetUnit({1, "Gerador 1"});
    QVERIFY(history->Flush());
    const QString path = QString::fromStdString(history->Path());
    // QFileInfo reports 0 for a file that does not exist, so the check below makes sure the log
    // really adds to the sum. With 0 the test would pass on the main file's size alone.
    const qint64 wal = QFileInfo(path + QStringLiteral("-wal")).size();
    QVERIFY(wal > 0);
    h.window->LinhaModbusClick();
    const QString size = QLocale().formattedDataSize(QFileInfo(path).size() + wal);
    // The parentheses are part of the search, so that the size cannot match as the tail of a
    // longer number, such as 1.5 within 11.5.
    QVERIFY2(h.window->LineWindow()->RecordingLabel()->text().contains(QStringLiteral("(") + size +
                                                                      QStringLiteral(")")),
             qPrintable(h.window->LineWindow()->RecordingLabel()->text()));
  }

  // Settings that cannot be written are said once at exit, in Portuguese, with the reason:
  // here the settings path is a folder.
  void settingsThatCannotBeWrittenAreSaidAtExit() {
    TWindowHarness h;
    // Makes a folder at the path of the settings file before Start, so that writing to it at exit
    // fails with EISDIR.
    QVERIFY(QDir().mkpath(h.settingsFile));
    h.Start();
    h.window->close();
    h.window->close(); // a second close says nothing more
    QCOMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text,
             QString::fromUtf8("As configurações não puderam ser gravadas em %1; as mudanças "
                               "desta sessão se perdem.")
                 .arg(h.settingsFile));
    QCOMPARE(h.messages[0].detail, QString::fromUtf8("é uma pasta, não um arquivo (EISDIR)"));
  }

  // The line window opens with every column of both tables in view, and its frame list
  // keeps following new frames after a resize unless the operator scrolled up.
  void lineWindowShowsEveryColumnAndFollowsNewFrames() {
    // Generators 2 and 3 are enabled by the text and generator 1 by default, which gives the three
    // rows expected below.
    TWindowHarness h(kGroup + "G2CB=1\nG2ADD=2\nG3CB=1\nG3ADD=3\n");
    h.Start();
    h.window->SetMonitorAll(true);
    h.window->LinhaModbusClick();
    z48plus::TLineWindow *w = h.window->LineWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->HealthTable()->rowCount(), 3);
    // The test screen is 800 pixels wide, less than the window needs: the window takes the
    // screen, and the size it asks for shows every column.
    QCOMPARE(w->width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    w->resize(w->OpeningSize());
    // A maximum of 0 means there is nothing to scroll sideways, so no column is cut off. The check
    // retries because the layout follows the resize with some delay.
    QTRY_COMPARE(w->HealthTable()->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(w->FrameView()->horizontalScrollBar()->maximum(), 0);
    linewatch::TLineWatch &watch = h.window->LineWatch();
    // A complete Modbus RTU request: unit 1, function 3, start 1, count 0x3d = 61, then the CRC.
    // The 1 and 3 passed to MakeEntry repeat its first two bytes.
    const std::uint8_t request[] = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3d, 0xd5, 0xdb};
    // Puts entries straight into the log, as the line is off and no frames arrive by themselves.
    // The window does not learn of them that way, hence the call to WatchChanged after each batch.
    const auto add = [&](int n) {
      for (int i = 0; i < n; ++i)
        watch.Frames().Add(linewatch::MakeEntry(1'800'000'000'000 + i, true, 1, 3, request));
      w->WatchChanged();
    };
    QScrollBar *bar = w->FrameView()->verticalScrollBar();
    add(200);
    // The maximum must be above 0 as well: with a list that fits the view, value and maximum are
    // both 0 and the comparison would hold without any scrolling.
    QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
    w->resize(w->width(), w->height() - 150); // the list's end moves away from the bar's value
    QTest::qWait(50);
    add(5);
    QTRY_COMPARE(bar->value(), bar->maximum());
    bar->setValue(bar->maximum() / 2); // the operator scrolls up: the list stays there
    const int kept = bar->value();
    add(5);
    // Gives the window time to take in the five new frames; checked at once, the bar could be
    // unmoved just because nothing had been redrawn yet.
    QTest::qWait(400);
    QCOMPARE(bar->value(), kept);
  }

  void parameterPageLiesOverTheMonitoringView() {
    TWindowHarness h;
    h.Start();
    // The same rectangle as the monitoring view, so the page covers it completely when shown.
    QCOMPARE(h.window->ParameterPage().geometry(), QRect(1, 0, 798, 537));
    QVERIFY(!h.window->ParameterPage().isVisible());
    // Off-line the menu item reads nothing and the page stays hidden.
    h.window->MenuItem(QStringLiteral("Programao1"))->trigger();
    QVERIFY(!h.window->ParameterPage().isVisible());
    QVERIFY(h.errors.isEmpty());
  }

  void sameLcdTextTwiceRepaintsOnce() {
    TWindowHarness h;
    h.Start();
    // Declared after the harness and therefore destroyed before it; Qt drops a destroyed filter
    // from the widget. Paints made before it is installed are not counted.
    PaintCounter counter;
    h.View().LCD1->installEventFilter(&counter);
    h.View().LCD1->setLine1Txt("Teste       12:34:56");
    h.View().LCD1->setLine1Txt("Teste       12:34:56");
    // No event loop runs between the calls and this check, so the one paint must have happened
    // inside the first setLine1Txt. A repaint merely scheduled for later would leave the count at
    // 0.
    QCOMPARE(counter.paints, 1);
    h.View().LCD1->setLine1Txt("Manual      12:34:56");
    QCOMPARE(counter.paints, 2);
  }
};

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
