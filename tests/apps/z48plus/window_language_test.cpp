// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in the three languages: with Portuguese chosen every caption, menu and
// message is the program's Portuguese byte for byte; a choice in "Ferramentas" > "Idioma"
// retranslates the open window and its dialogs at once, is stored, and is the language of the
// next start; --lang speaks another language for one run without storing it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <map>

#include "apps/z48plus/about_box.h"
#include "apps/z48plus/bus_scan_dialog.h"
#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/generator_dialog.h"
#include "controller/meter_scales.h"
#include "texts/language.h"
#include "desktop/text_fit.h"
#include "widgets/led.h"
#include "widgets/meter180.h"
#include "window_fixture.h"

using z48test::TWindowHarness;

namespace {

const QByteArray kToolsGroup = "[Software%5CQOR%5CZ48Plus%5CFerramentas]\n";

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The language change reaches the windows as posted events, the application's first.
bool SwitchTo(const QString &code) {
  return z48test::SwitchPanelLanguage(code);
}

// A text of the window by a key: "bar<n>" is the n-th menu title, "tip:<item>" an item's tool
// tip, "led:", "line1:", "line2:" and "hint:" the monitoring panel's, "about" and "cadger" the
// dialogs' captions, anything else the text of the menu item of that name.
QString TextOf(TWindowHarness &h, const QString &key) {
  z48plus::TForm1 &w = *h.window;
  const QString arg = key.section(QLatin1Char(':'), 1);
  if (key == "caption")
    return w.windowTitle();
  if (key.startsWith("bar"))
    return w.menuBar()->actions().value(key.mid(3).toInt())->text();
  if (key == "tip:gens")
    return w.menuBar()->actions().value(3)->toolTip();
  if (key.startsWith("tip:"))
    return w.MenuItem(arg)->toolTip();
  if (key.startsWith("led:"))
    return h.View().findChild<widgets::TLed *>(arg)->caption();
  if (key.startsWith("line1:"))
    return h.View().findChild<widgets::TMeter180 *>(arg)->nameLine1();
  if (key.startsWith("line2:"))
    return h.View().findChild<widgets::TMeter180 *>(arg)->nameLine2();
  if (key.startsWith("hint:"))
    return h.View().findChild<widgets::TMeter180 *>(arg)->toolTip();
  if (key == "about")
    return w.AboutBox().windowTitle();
  if (key == "cadger")
    return w.GeneratorDialog().windowTitle();
  QAction *item = w.MenuItem(key);
  return item ? item->text() : QStringLiteral("<no item %1>").arg(key);
}

struct TKeyText {
  const char *key, *pt, *en, *es;
};

// Every menu title and item but the meter scales (values with units, the same in every
// language), the window's caption and the texts of the panel and the dialogs that matter most.
// The three language names are never translated.
const TKeyText kKeyTexts[] = {
    {"caption", "Z48Plus Zavorora Rirado", "Z48Plus Zavorora Rirado", "Z48Plus Zavorora Rirado"},
    {"bar0", "&Arquivo", "&File", "&Archivo"},
    {"bar1", "Configurações", "Settings", "Configuración"},
    {"bar2", "&Comunicação", "&Communication", "&Comunicación"},
    {"bar3", "&Geradores", "&Generators", "&Generadores"},
    {"bar4", "&Ferramentas", "&Tools", "&Herramientas"},
    {"bar5", "A&juda", "&Help", "A&yuda"},
    {"Sair1", "Sai&r", "E&xit", "Sa&lir"},
    {"tip:Sair1", "Fechar programa", "Close the program", "Cerrar el programa"},
    {"Escala1", "Voltímetro (Fundo de escala)", "Voltmeter (Full scale)",
     "Voltímetro (Fondo de escala)"},
    {"Ampermetros1", "Amperímetros (Fundo de escala)", "Ammeters (Full scale)",
     "Amperímetros (Fondo de escala)"},
    {"KilowatmetroFundodeescala1", "Kilowatímetro (Fundo de escala)", "Kilowatt meter (Full scale)",
     "Kilovatímetro (Fondo de escala)"},
    {"Programao1", "&Parametrização do Z48Plus", "Z48Plus &parameter setup",
     "&Parametrización del Z48Plus"},
    {"Configport", "Configurar Porta Serial", "Set Up Serial Port", "Configurar Puerto Serie"},
    {"tip:gens", "Geradores a serem monitorados", "Generators to monitor",
     "Generadores a monitorear"},
    {"Cadastro1", "Cadastrar Geradores", "Register Generators", "Registrar Generadores"},
    {"MonitorarTodos1", "Monitorar todos os geradores", "Monitor all generators",
     "Monitorear todos los generadores"},
    {"GravarHistorico1", "Gravar histórico", "Record history", "Grabar historial"},
    {"NotificacoesDesktop1", "Notificações na área de trabalho", "Desktop notifications",
     "Notificaciones en el escritorio"},
    {"LinhaModbus1", "Linha Modbus...", "Modbus line...", "Línea Modbus..."},
    {"ProcurarControladores1", "Procurar controladores...", "Find controllers...",
     "Buscar controladores..."},
    {"Historico1", "Histórico...", "History...", "Historial..."},
    {"Operacao1", "Operação...", "Operations...", "Operación..."},
    {"AvisosManutencao1", "Avisos de manutenção", "Maintenance notices", "Avisos de mantenimiento"},
    {"SalvarParametros1", "Salvar parâmetros...", "Save parameters...", "Guardar parámetros..."},
    {"CompararArquivo1", "Comparar com arquivo...", "Compare with file...",
     "Comparar con archivo..."},
    {"HistoricoParametros1", "Histórico de parâmetros...", "Parameter history...",
     "Historial de parámetros..."},
    {"Idioma1", "Idioma", "Language", "Idioma"},
    {"Idioma_pt_BR", "Português (Brasil)", "Português (Brasil)", "Português (Brasil)"},
    {"Idioma_en", "English", "English", "English"},
    {"Idioma_es", "Español", "Español", "Español"},
    {"Contedo1", "Tópicos de ajuda", "Help topics", "Temas de ayuda"},
    {"Sobre1", "Sobre o Z48Plus Zavorora Rirado", "About Z48Plus Zavorora Rirado",
     "Acerca de Z48Plus Zavorora Rirado"},
    {"led:alm", "Alarme", "Alarm", "Alarma"},
    {"led:desl", "Desligado", "Off", "Apagado"},
    {"led:auto", "Automático", "Automatic", "Automático"},
    {"line1:g1", "Tensão", "Voltage", "Tensión"},
    {"line2:pres", "do Óleo", "of Oil", "del Aceite"},
    {"hint:g1", "Tensão entre as fases 1 e 2 do gerador\nTensão\nGerador",
     "Voltage between phases 1 and 2 of the generator\nVoltage\nGenerator",
     "Tensión entre las fases 1 y 2 del generador\nTensión\nGenerador"},
    {"about", "Sobre O Z48Plus CR", "About Z48Plus CR", "Acerca de Z48Plus CR"},
    {"cadger", "Cadastro de Geradores", "Generator List", "Registro de Generadores"},
};

QString Expected(const TKeyText &t, const QString &code) {
  return QString::fromUtf8(code == "en" ? t.en : code == "es" ? t.es : t.pt);
}

// The menu items the table leaves out: the meter scales, named by their values.
bool IsScaleItem(const QAction *action) {
  for (const panel::TFullScaleChoice &choice : panel::kFullScaleChoices)
    if (action->objectName() ==
        QString::fromLatin1(choice.Item.data(), static_cast<qsizetype>(choice.Item.size())))
      return true;
  return false;
}

QString Checked(z48plus::TForm1 &w) {
  QString checked;
  for (const texts::TLanguage &l : texts::Languages())
    if (w.MenuItem(QStringLiteral("Idioma_") + l.code)->isChecked())
      checked += (checked.isEmpty() ? "" : " ") + l.code;
  return checked;
}

} // namespace

class WindowLanguageTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() {
    SwitchTo(texts::DefaultLanguage());
    QLocale::setDefault(QLocale::system());
  }

  // One window, left open while the language goes from Portuguese to English, to Spanish and
  // back: each time every key text is that language's, and Portuguese comes back exactly.
  void openWindowFollowsEveryLanguage() {
    TWindowHarness h;
    QCOMPARE(texts::CurrentLanguage(), QStringLiteral("pt_BR"));
    std::map<QString, QString> scales;
    for (QAction *a : h.window->menuBar()->findChildren<QAction *>())
      if (IsScaleItem(a))
        scales[a->objectName()] = a->text();
    QCOMPARE(scales.size(), panel::kFullScaleChoices.size());

    for (const char *code : {"pt_BR", "en", "es", "pt_BR"}) {
      QVERIFY(SwitchTo(QString::fromLatin1(code)));
      for (const TKeyText &t : kKeyTexts)
        QVERIFY2(TextOf(h, QString::fromLatin1(t.key)) == Expected(t, code),
                 qPrintable(QStringLiteral("%1 in %2: %3")
                                .arg(t.key, code, TextOf(h, QString::fromLatin1(t.key)))));
      QCOMPARE(Checked(*h.window), QString::fromLatin1(code));
      // Every other item of the menus is a scale, the same in every language.
      for (QAction *a : h.window->menuBar()->findChildren<QAction *>()) {
        if (a->isSeparator() || a->text().isEmpty() || !IsScaleItem(a))
          continue;
        QCOMPARE(a->text(), scales[a->objectName()]);
      }
    }
  }

  // No menu item is missing from the table above: a new item gets its row there.
  void everyMenuItemHasItsKeyText() {
    TWindowHarness h;
    QStringList keys;
    for (const TKeyText &t : kKeyTexts)
      keys << QString::fromLatin1(t.key);
    for (QAction *a : h.window->menuBar()->findChildren<QAction *>()) {
      if (a->isSeparator() || IsScaleItem(a) || a->objectName().isEmpty())
        continue;
      QVERIFY2(keys.contains(a->objectName()), qPrintable(a->objectName()));
    }
    QCOMPARE(h.window->menuBar()->actions().size(), 6);
  }

  // The message at exit, in each language, with its values in place.
  void messagesFollowTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("pt_BR") << "pt_BR"
                           << QString::fromUtf8("As configurações não puderam ser gravadas em "
                                                "%1; as mudanças desta sessão se perdem.");
    QTest::newRow("en") << "en"
                        << "The settings could not be written to %1; the changes of this "
                           "session are lost.";
    QTest::newRow("es") << "es"
                        << QString::fromUtf8("No se pudo guardar la configuración en %1; los "
                                             "cambios de esta sesión se pierden.");
  }
  void messagesFollowTheLanguage() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    QVERIFY(SwitchTo(code));
    TWindowHarness h;
    QVERIFY(QDir().mkpath(h.settingsFile));
    h.Start();
    h.window->close();
    QCOMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text, message.arg(h.settingsFile));
  }

  // The menu's choice: applied at once, the only one checked, stored beside the other tools'
  // settings, the language of the next start; --lang then speaks another one for its run
  // without storing it, also when that run stores its settings at exit.
  void choiceIsAppliedStoredAndOverriddenForOneRun() {
    QTemporaryDir home; // the operator's, for every run
    const QString file = home.filePath(QStringLiteral("Z48Plus.conf"));
    auto first = std::make_unique<TWindowHarness>(QByteArray(), std::nullopt, file);
    first->window->MenuItem(QStringLiteral("Idioma_es"))->trigger();
    z48test::DeliverLanguageChange();
    QCOMPARE(texts::CurrentLanguage(), QStringLiteral("es"));
    QCOMPARE(TextOf(*first, "bar4"), QString::fromUtf8("&Herramientas"));
    QCOMPARE(Checked(*first->window), QStringLiteral("es"));
    QVERIFY2(ReadFile(file).contains(kToolsGroup + "Idioma=es\n"), ReadFile(file).constData());
    QCOMPARE(z48plus::TForm1::StoredLanguage(file), QStringLiteral("es"));

    // The next start: a new process speaks Portuguese until main installs the stored choice.
    first->window->close();
    first.reset();
    SwitchTo(texts::DefaultLanguage());
    QCOMPARE(z48plus::TForm1::StartLanguage(file), QStringLiteral("es"));
    {
      TWindowHarness again({}, std::nullopt, file);
      QCOMPARE(TextOf(again, "bar0"), QStringLiteral("&Archivo"));
      QCOMPARE(Checked(*again.window), QStringLiteral("es"));
      again.window->close();
    }

    // --lang en for one run.
    SwitchTo(texts::DefaultLanguage());
    QCOMPARE(z48plus::TForm1::StartLanguage(file, QStringLiteral("en")), QStringLiteral("en"));
    {
      TWindowHarness once({}, std::nullopt, file);
      QCOMPARE(TextOf(once, "bar0"), QStringLiteral("&File"));
      QCOMPARE(Checked(*once.window), QStringLiteral("en"));
      once.Start();
      once.window->close(); // stores the settings
    }
    QCOMPARE(z48plus::TForm1::StoredLanguage(file), QStringLiteral("es"));
    QVERIFY(ReadFile(file).contains(kToolsGroup + "Idioma=es\n"));
    SwitchTo(texts::DefaultLanguage());
    QCOMPARE(z48plus::TForm1::StartLanguage(file), QStringLiteral("es"));
  }

  // Nothing stored, or a value that is no language of the program: Portuguese, whatever the
  // desktop's locale says.
  void storedLanguageFallsBackToPortuguese_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("language");
    QTest::newRow("no file") << QByteArray() << "pt_BR";
    QTest::newRow("no value") << kToolsGroup + "GravarHistorico=1\n"
                              << "pt_BR";
    QTest::newRow("unknown") << kToolsGroup + "Idioma=fr\n"
                             << "pt_BR";
    QTest::newRow("wrong case") << kToolsGroup + "Idioma=EN\n"
                                << "pt_BR";
    QTest::newRow("locale name") << kToolsGroup + "Idioma=es_ES\n"
                                 << "pt_BR";
    QTest::newRow("empty") << kToolsGroup + "Idioma=\n"
                           << "pt_BR";
    QTest::newRow("English") << kToolsGroup + "Idioma=en\n"
                             << "en";
  }
  void storedLanguageFallsBackToPortuguese() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, language);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    TWindowHarness h(settings);
    QCOMPARE(z48plus::TForm1::StoredLanguage(h.settingsFile), language);
    QCOMPARE(z48plus::TForm1::StartLanguage(h.settingsFile), language);
    z48test::DeliverLanguageChange();
    QCOMPARE(TextOf(h, "bar0"),
             language == "en" ? QStringLiteral("&File") : QStringLiteral("&Arquivo"));
    // A code --lang refused never reaches the switch; one that did is no override.
    QCOMPARE(z48plus::TForm1::StartLanguage(h.settingsFile, QStringLiteral("xx")), language);
  }

  // The dialogs the window keeps (the generator list, the about box, the bus scan) follow the
  // language while they exist; a modal one made on use (the port dialog) speaks the language
  // of the moment, its checks' messages included.
  void dialogsFollowTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("scanTitle");
    QTest::addColumn<QString>("scanStart");
    QTest::addColumn<QString>("scanStatus");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("notInteger");
    QTest::addColumn<QString>("outOfRange");
    QTest::newRow("pt_BR") << "pt_BR"
                           << "Procurar controladores"
                           << "&Procurar"
                           << "Pronto."
                           << "Cadastro de Grupos Geradores"
                           << QString::fromUtf8("Communicação Serial ") << "Cancel"
                           << "'abc' is not a valid integer value"
                           << "Value must be between 1 and 4294967295";
    QTest::newRow("en") << "en"
                        << "Find controllers"
                        << "&Search"
                        << "Ready."
                        << "Generator Set List"
                        << "Serial Communication "
                        << "Cancel"
                        << "'abc' is not a valid integer value"
                        << "Value must be between 1 and 4294967295";
    QTest::newRow("es") << "es"
                        << "Buscar controladores"
                        << "&Buscar"
                        << "Listo." << QString::fromUtf8("Registro de Grupos Electrógenos")
                        << "Comunicación Serie "
                        << "Cancelar" << QString::fromUtf8("'abc' no es un valor entero válido")
                        << "El valor debe estar entre 1 y 4294967295";
  }
  void dialogsFollowTheLanguage() {
    QFETCH(QString, code);
    QFETCH(QString, scanTitle);
    QFETCH(QString, scanStart);
    QFETCH(QString, scanStatus);
    QFETCH(QString, heading);
    QFETCH(QString, tab);
    QFETCH(QString, cancel);
    QFETCH(QString, notInteger);
    QFETCH(QString, outOfRange);
    TWindowHarness h;
    h.window->ProcurarControladores1Click();
    auto *scan = h.window->findChild<z48plus::TBusScanDialog *>();
    QVERIFY(scan);
    QVERIFY(SwitchTo(code));

    QCOMPARE(scan->windowTitle(), scanTitle);
    QStringList buttons, labels;
    for (const QPushButton *b : scan->findChildren<QPushButton *>())
      buttons << b->text();
    for (const QLabel *l : scan->findChildren<QLabel *>())
      labels << l->text();
    QVERIFY2(buttons.contains(scanStart), qPrintable(buttons.join('|')));
    QVERIFY2(labels.contains(scanStatus), qPrintable(labels.join('|')));
    scan->close();

    QStringList cadger;
    for (const QLabel *l : h.window->GeneratorDialog().findChildren<QLabel *>())
      cadger << l->text();
    QVERIFY2(cadger.contains(heading), qPrintable(cadger.join('|')));

    z48plus::TModbusConnectionEditForm form;
    QCOMPARE(form.PageControl->tabText(0), tab);
    QCOMPARE(form.CancelButton->text(), cancel);
    QStringList shown;
    form.ShowError = [&](const QString &message) { shown << message; };
    modbus::TModbusConnection connection;
    form.LoadFrom(connection);
    form.SilentIntervalEdit->setText(QStringLiteral("abc"));
    QVERIFY(!form.CheckValues());
    form.SilentIntervalEdit->setText(QStringLiteral("4"));
    form.MaxRetriesEdit->setText(QStringLiteral("0"));
    QVERIFY(!form.CheckValues());
    QCOMPARE(shown, QStringList({notInteger, outOfRange}));
  }

  // The texts of the boxes the window keeps fit their controls in every language, and the
  // generator list gives back the fonts it designed when Portuguese returns.
  void keptDialogsFitInEveryLanguage() {
    TWindowHarness h;
    z48plus::TCadGer &cadger = h.window->GeneratorDialog();
    std::map<QString, QFont> designed;
    for (QWidget *w : cadger.findChildren<QWidget *>())
      designed[w->metaObject()->className() + QStringLiteral(":") + w->objectName() +
               QString::number(w->x()) + "," + QString::number(w->y())] = w->font();
    for (const char *code : {"en", "es", "pt_BR"}) {
      QVERIFY(SwitchTo(QString::fromLatin1(code)));
      // The about box shrinks nothing: its texts fit at its own fonts.
      QCOMPARE(desktop::FitTextsToControls(&h.window->AboutBox()), 0);
    }
    for (QWidget *w : cadger.findChildren<QWidget *>())
      QCOMPARE(w->font(),
               designed[w->metaObject()->className() + QStringLiteral(":") + w->objectName() +
                        QString::number(w->x()) + "," + QString::number(w->y())]);
  }
};

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
