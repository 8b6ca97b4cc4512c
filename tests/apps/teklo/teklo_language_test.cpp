// SPDX-License-Identifier: GPL-3.0-or-later
// Teklo in its three languages: Ferramentas > Idioma switches the open windows at once and keeps
// the choice for the next start, --lang holds for one run without being kept, Portuguese is the
// default whatever the desktop says, and back in Portuguese every text is exactly the original.
#include "teklo_fixture.h"

#include "apps/teklo/about_box.h"
#include "apps/teklo/command_line.h"
#include "apps/teklo/language_setting.h"
#include "apps/teklo/network_status.h"
#include "apps/teklo/port_setup_dialog.h"
#include "texts/language.h"
#include "desktop/screenshot_option.h"
#include "desktop/text_fit.h"
#include "widgets/colour_button.h"
#include "widgets/led.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using tekloTest::MakeImage;
using tekloTest::TWindowHarness;

namespace {

void Switch(const QString &code) {
  QVERIFY(texts::SwitchLanguage(code, teklo::Catalogs()));
  // Qt posts the change to every window; the test has no event loop running meanwhile.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// What the operator reads on the window: the caption, the indicators, the button, the captions
// and values of the panel, and every menu with its items (submenus indented further).
QStringList WindowTexts(teklo::TForm1 &w) {
  QStringList texts{w.windowTitle(), w.led()->caption(), w.transf()->caption(), w.ok()->caption(),
                    w.button1()->caption()};
  for (QLabel *label : w.findChildren<QLabel *>())
    if (!label->text().trimmed().isEmpty() && !label->isHidden())
      texts << label->text();
  std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &indent) {
    for (QAction *item : menu->actions()) {
      texts << indent + item->text() + (item->isChecked() ? " (*)" : "");
      if (item->menu())
        walk(item->menu(), indent + "  ");
    }
  };
  for (QAction *menu : w.menuBar()->actions()) {
    texts << menu->text();
    walk(menu->menu(), "  ");
  }
  return texts;
}

// The texts of the window's controls that do not fit where they are drawn, by the text fitter's
// measure (mnemonic ampersands not drawn), or menus pushed out of the menu bar.
QStringList CutTexts(teklo::TForm1 &w) {
  QStringList cut;
  const auto width = [](const QWidget *control, QString text) {
    return control->fontMetrics().horizontalAdvance(text.remove('&'));
  };
  for (QLabel *label : w.findChildren<QLabel *>())
    if (!label->wordWrap() && !label->isHidden() &&
        width(label, label->text()) > label->contentsRect().width())
      cut << label->text();
  for (widgets::TLed *led : w.findChildren<widgets::TLed *>())
    if (led->width() < led->sizeHint().width())
      cut << led->caption();
  if (w.button1()->width() < width(w.button1(), w.button1()->caption()) + 8)
    cut << w.button1()->caption();
  for (QAction *menu : w.menuBar()->actions()) {
    const QRect at = w.menuBar()->actionGeometry(menu);
    if (at.isEmpty() || at.right() >= w.menuBar()->width())
      cut << menu->text();
  }
  return cut;
}

QString WriteSettings(const QTemporaryDir &dir, const QString &line) {
  const QString path = dir.filePath("Teklo.conf");
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(line.toUtf8());
  return path;
}

struct TRun {
  int code = -1;
  QString out;
};

// Teklo as a program, with its settings under `config` and the desktop's locale `locale`.
TRun RunTeklo(const QStringList &args, const QString &config, const QString &locale = "C.UTF-8") {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", config);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LANG", locale);
  env.insert("LC_ALL", locale);
  env.insert("LANGUAGE", locale.section('.', 0, 0));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(TEKLO_PATH, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAll())};
}

} // namespace

class TekloLanguageTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { teklo::InitResources(); }
  void cleanup() { Switch(texts::DefaultLanguage()); }

  // The key texts in each language; after every switch back to Portuguese they are the
  // original ones byte for byte, and the window keeps its designed size.
  void windowSpeaksTheLanguageChosen_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("pt_BR") << "pt_BR"
                           << QStringList{"Qor Bootloader",
                                          " Pronto",
                                          "Transferindo",
                                          "Ok",
                                          "Recarregar",
                                          "Processador Origem:",
                                          "Processador Destino:",
                                          "&Arquivo",
                                          "  Abri&r",
                                          "  Recarre&gar",
                                          "&Porta serial",
                                          "  &Configurar",
                                          "Ferramentas",
                                          "  Idioma",
                                          "    Português (Brasil) (*)",
                                          "    English",
                                          "    Español",
                                          "Ajuda",
                                          "  Conteúdo",
                                          "  Sobre..."};
    QTest::newRow("en") << "en"
                        << QStringList{"Qor Bootloader",
                                       " Ready",
                                       "Transferring",
                                       "Ok",
                                       "Reload",
                                       "Source processor:",
                                       "Target processor:",
                                       "&File",
                                       "  &Open",
                                       "  &Reload",
                                       "&Serial port",
                                       "  &Configure",
                                       "Tools",
                                       "  Language",
                                       "    Português (Brasil)",
                                       "    English (*)",
                                       "    Español",
                                       "Help",
                                       "  Contents",
                                       "  About..."};
    QTest::newRow("es") << "es"
                        << QStringList{"Qor Bootloader",
                                       " Listo",
                                       "Transfiriendo",
                                       "Ok",
                                       "Recargar",
                                       "Procesador origen:",
                                       "Procesador destino:",
                                       "&Archivo",
                                       "  A&brir",
                                       "  &Recargar",
                                       "&Puerto serie",
                                       "  &Configurar",
                                       "Herramientas",
                                       "  Idioma",
                                       "    Português (Brasil)",
                                       "    English",
                                       "    Español (*)",
                                       "Ayuda",
                                       "  Contenido",
                                       "  Acerca de..."};
  }
  void windowSpeaksTheLanguageChosen() {
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    TWindowHarness h;
    auto &w = *h.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList portuguese = WindowTexts(w);
    const QSize designed = w.size();
    const auto designedFonts = [&w] {
      QList<QFont> fonts;
      for (QWidget *control : w.findChildren<QWidget *>())
        fonts << control->font();
      return fonts;
    };
    const QList<QFont> fonts = designedFonts();
    // Nothing of the Portuguese window needed a smaller font.
    for (QLabel *label : w.findChildren<QLabel *>())
      QVERIFY2(label->font().pointSizeF() == QApplication::font().pointSizeF(),
               qPrintable(label->text()));
    w.ChooseLanguage(code); // no store given: the choice lasts for the run
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(texts::CurrentLanguage(), code);
    QCOMPARE(WindowTexts(w), texts);
    QCOMPARE(CutTexts(w), QStringList());
    if (const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS");
        !folder.isEmpty() && code == "en")
      QVERIFY(desktop::TScreenshotOption::Capture(&w).save(folder + "/teklo-en.png"));
    w.ChooseLanguage("pt_BR");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(WindowTexts(w), portuguese);
    QCOMPARE(w.size(), designed);
    QCOMPARE(designedFonts(), fonts);
  }

  // Texts that come from the window's state are rendered again in the new language: the
  // caption and Origem after a refused file, the caption of an image, the network line.
  void stateTextsFollowTheLanguage() {
    TWindowHarness h;
    auto &w = *h.window;
    const QString path = h.WriteFile("a%2.bin", MakeImage(7)); // refused: too short
    h.Open(path);
    QCOMPARE(w.windowTitle(), QString("Qor Bootloader - nenhuma imagem carregada"));
    QCOMPARE(w.Origem()->text(), QString("Nenhuma imagem"));
    Switch("en");
    QCOMPARE(w.windowTitle(), QString("Qor Bootloader - no image loaded"));
    QCOMPARE(w.Origem()->text(), QString("No image"));
    Switch("es");
    QCOMPARE(w.windowTitle(), QString("Qor Bootloader - ninguna imagen cargada"));
    QCOMPARE(w.Origem()->text(), QString("Ninguna imagen"));
    h.WriteFile("a%2.bin", MakeImage(300, "M32    "));
    w.AbColBitBtn2Click();
    // One pass: the "%2" of the name is not taken for the size.
    QCOMPARE(w.windowTitle(), "Teklo - " + path + " - 300 bytes");
    QCOMPARE(w.Origem()->text(), QString("M32    "));
    Switch("pt_BR");
    QCOMPARE(w.windowTitle(), "Teklo - " + path + " - 300 Bytes");
    QCOMPARE(w.Origem()->text(), QString("M32    ")); // a processor name is no text of ours

    // A gateway nobody answers on: the line says it is connecting, in the language installed.
    TWindowHarness g;
    g.window->ComPort1().SetPort("raw+tcp://127.0.0.1:9");
    g.Open(g.WriteFile("b.bin", MakeImage(300)));
    QCOMPARE(g.window->rede()->text(), QString("Rede: conectando a 127.0.0.1:9..."));
    Switch("en");
    QCOMPARE(g.window->rede()->text(), QString("Network: connecting to 127.0.0.1:9..."));
    Switch("pt_BR");
    QCOMPARE(g.window->rede()->text(), QString("Rede: conectando a 127.0.0.1:9..."));
  }

  // The menu's choice is kept in the settings file and is the language of the next start; a
  // file that cannot be written is reported, and the language still changes for the run.
  void choiceIsKeptForTheNextStart() {
    QTemporaryDir dir;
    const teklo::TLanguageSetting setting(dir.filePath("QOR/Teklo.conf"));
    QCOMPARE(setting.Stored(), QString("pt_BR")); // no file yet
    {
      TWindowHarness h;
      h.window->SetLanguageSetting(&setting);
      h.window->LanguageItems()[2]->trigger(); // Español
      QCOMPARE(texts::CurrentLanguage(), QString("es"));
      QVERIFY(h.messages.empty());
      QCOMPARE(QSettings(setting.FilePath(), QSettings::IniFormat).value("Idioma").toString(),
               QString("es"));
      QVERIFY(h.window->LanguageItems()[2]->isChecked());
      QVERIFY(!h.window->LanguageItems()[0]->isChecked());
    }
    Switch("pt_BR");
    // The next start.
    const teklo::TLanguageSetting again(setting.FilePath());
    QCOMPARE(teklo::StartLanguage(QString(), again), QString("es"));
    QCOMPARE(teklo::StartLanguage("en", again), QString("en"));
    Switch(teklo::StartLanguage(QString(), again));
    TWindowHarness next;
    QCOMPARE(next.window->led()->caption(), QString(" Listo"));
    QVERIFY(next.window->LanguageItems()[2]->isChecked());

    // A settings "folder" that is a file: nothing can be stored.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const teklo::TLanguageSetting unwritable(dir.filePath("blocker/Teklo.conf"));
    next.window->SetLanguageSetting(&unwritable);
    next.window->ChooseLanguage("en");
    QCOMPARE(texts::CurrentLanguage(), QString("en"));
    QCOMPARE(next.messages.size(), std::size_t(1));
    QCOMPARE(next.messages[0].text,
             QString("The language chosen could not be stored: it holds until Teklo is closed."));
    QCOMPARE(next.messages[0].detail, unwritable.FilePath());
  }

  void storedValuesOtherThanALanguageReadAsPortuguese_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("stored");
    QTest::newRow("en") << "[General]\nIdioma=en\n" << "en";
    QTest::newRow("es") << "[General]\nIdioma=es\n" << "es";
    QTest::newRow("unknown code") << "[General]\nIdioma=fr\n" << "pt_BR";
    QTest::newRow("locale name") << "[General]\nIdioma=en_US\n" << "pt_BR";
    QTest::newRow("empty") << "[General]\nIdioma=\n" << "pt_BR";
    QTest::newRow("no value") << "[General]\nOutro=1\n" << "pt_BR";
    QTest::newRow("not a settings file") << "\x01\x02[[[" << "pt_BR";
  }
  void storedValuesOtherThanALanguageReadAsPortuguese() {
    QFETCH(QString, content);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    const teklo::TLanguageSetting setting(WriteSettings(dir, content));
    QCOMPARE(setting.Stored(), stored);
  }

  void aboutBoxRetranslatesAtOnce() {
    teklo::TAboutBox box;
    const QSize designed = box.size();
    box.Timer1Timer(); // page 2 is showing when the language changes
    auto *web = box.findChild<QLabel *>("Label6");
    auto *ok = box.findChild<QPushButton *>();
    Switch("en");
    QCOMPARE(box.PageCaption(), QString("Version:"));
    QCOMPARE(web->toolTip(), QString("Qor's web site"));
    box.Timer1Timer();
    QCOMPARE(box.PageCaption(), QString("Author:"));
    QCOMPARE(box.PageValue(), QString("Example Firmware Team"));
    Switch("es");
    QCOMPARE(box.PageCaption(), QString("Autor:"));
    QCOMPARE(box.PageValue(), QString("Equipo de Firmware Example"));
    QCOMPARE(ok->text(), QString("Aceptar"));
    QCOMPARE(box.windowTitle(), QString("Qor Bootloader"));
    Switch("pt_BR");
    QCOMPARE(box.PageCaption(), QString("Autor:"));
    QCOMPARE(box.PageValue(), QString("Equipe de Firmware Example"));
    QCOMPARE(web->toolTip(), QString("Página da Qor na internet"));
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(box.size(), designed);
    if (const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS"); !folder.isEmpty()) {
      Switch("en");
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      QVERIFY(desktop::TScreenshotOption::Capture(&box).save(folder + "/teklo-about-en.png"));
    }
  }

  // The setup dialog is modal: it is built in the language installed when it opens.
  void setupDialogIsBuiltInTheLanguageInstalled_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("pt_BR") << "pt_BR"
                           << QStringList{"Setup", "Configuração", "Porta", "Baud rate",
                                          "Data bits", "Stop bits", "Paridade",
                                          "Zavorora de fluxo", "Nenhuma", "Nenhum", "OK",
                                          "Cancelar"};
    QTest::newRow("en") << "en"
                        << QStringList{"Setup", "Settings", "Port", "Baud rate", "Data bits",
                                       "Stop bits", "Parity", "Flow control", "None", "None",
                                       "OK", "Cancel"};
    QTest::newRow("es") << "es"
                        << QStringList{"Configuración", "Configuración", "Puerto", "Velocidad",
                                       "Bits de datos", "Bits de parada", "Paridad",
                                       "Control de flujo", "Ninguna", "Ninguno", "Aceptar",
                                       "Cancelar"};
  }
  void setupDialogIsBuiltInTheLanguageInstalled() {
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    Switch(code);
    teklo::TPortSetupDialog dialog("COM1", QStringList{"/dev/ttyS0"});
    auto *group = dialog.findChild<QGroupBox *>();
    auto *form = qobject_cast<QFormLayout *>(group->layout());
    QStringList got{dialog.windowTitle(), group->title()};
    for (int row = 0; row < form->rowCount(); ++row)
      got << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    const auto boxes = dialog.findChildren<QComboBox *>();
    got << boxes[4]->currentText() << boxes[5]->currentText();
    for (auto *b : dialog.findChildren<QPushButton *>())
      got << b->text();
    QCOMPARE(got, texts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget *control : dialog.findChildren<QWidget *>())
      QVERIFY2(!desktop::FitTextToControl(control), qPrintable(control->objectName()));
    if (const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS"); !folder.isEmpty())
      QVERIFY(desktop::TScreenshotOption::Capture(&dialog).save(
          folder + "/teklo-setup-" + code + ".png"));
  }

  void networkLineInEachLanguage() {
    teklo::TNetworkStatus status;
    const auto now = teklo::TNetworkStatus::Clock::now();
    status.Connecting("gw:4001");
    status.Opened(std::chrono::microseconds(35'000), {"a taxa não pode ser conferida"});
    status.Block(now - std::chrono::milliseconds(1000));
    status.Block(now);
    QCOMPARE(status.Text(now),
             QString("Rede: 35 ms por bloco · 1,0 blocos/s\nAviso: a taxa não pode ser conferida."));
    Switch("en");
    // The numbers keep their format; the warning is the gateway line's own text.
    QCOMPARE(status.Text(now), QString("Network: 35 ms per block · 1,0 blocks/s\n"
                                       "Warning: a taxa não pode ser conferida."));
  }

  void commandLineLanguage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("error");
    QTest::newRow("none") << QStringList{} << "" << "";
    for (const char *code : {"pt_BR", "en", "es"})
      QTest::newRow(code) << QStringList{"--lang", code} << code << "";
    QTest::newRow("unknown") << QStringList{"--lang", "fr"} << ""
                             << "--lang espera pt_BR, en ou es.";
    QTest::newRow("locale name") << QStringList{"--lang", "pt"} << ""
                                 << "--lang espera pt_BR, en ou es.";
  }
  void commandLineLanguage() {
    QFETCH(QStringList, args);
    QFETCH(QString, language);
    QFETCH(QString, error);
    const auto c = teklo::ParseCommandLine(QStringList{"teklo"} + args);
    QCOMPARE(c.error, error);
    QCOMPARE(c.language, language);
    QVERIFY(c.helpText.contains("--lang <CODE>"));
  }

  // The program itself: --lang holds for its run and is never stored, the help and the
  // command-line errors speak the language of the run, and without a choice it is Portuguese
  // whatever the desktop's locale.
  void programTakesTheLanguageOfItsRun() {
    QTemporaryDir config;
    const QString file = config.filePath("QOR/Teklo.conf");
    TRun run = RunTeklo({"--help"}, config.path(), "es_ES.UTF-8");
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains("Mostra esta ajuda."), qPrintable(run.out));
    QVERIFY2(run.out.startsWith("Usage: teklo [options] [FILE.bin]"), qPrintable(run.out));
    run = RunTeklo({"--lang", "en", "--help"}, config.path());
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains("Language of this run: pt_BR, en or es"), qPrintable(run.out));
    run = RunTeklo({"--lang", "fr"}, config.path());
    QCOMPARE(run.code, 2);
    QVERIFY2(run.out.startsWith("teklo: --lang espera pt_BR, en ou es."), qPrintable(run.out));
    QVERIFY(!QFile::exists(file));

    // A run under --lang with a window: the choice stored stays as it was.
    QDir().mkpath(config.filePath("QOR"));
    WriteSettings(config, "[General]\nIdioma=es\n");
    QVERIFY(QFile::rename(config.filePath("Teklo.conf"), file));
    run = RunTeklo({"--lang", "en", "--screenshot", config.filePath("shot.png"), "--after", "200"},
                   config.path());
    QCOMPARE(run.code, 0);
    QVERIFY(QFile::exists(config.filePath("shot.png")));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value("Idioma").toString(), QString("es"));
    run = RunTeklo({"--help"}, config.path());
    QVERIFY2(run.out.contains("Muestra esta ayuda."), qPrintable(run.out));
    run = RunTeklo({"--baud", "1"}, config.path());
    QCOMPARE(run.code, 2);
    QVERIFY2(run.out.contains("--lang <CODE>"), qPrintable(run.out));
  }
};

QTEST_MAIN(TekloLanguageTest)
#include "teklo_language_test.moc"
