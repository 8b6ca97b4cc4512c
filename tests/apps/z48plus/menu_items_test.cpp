// SPDX-License-Identifier: GPL-3.0-or-later
// Every item of the main window's menu bar doing what it is there for, the modal dialogs
// answered from inside their own event loops: leaving the program, the meter scales, the port
// dialog, the generator list, the help topic and the about box.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include "apps/z48plus/about_box.h"
#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/generator_dialog.h"
#include "apps/z48plus/parameter_page.h"
#include "helpview/help_viewer.h"
#include "support/sim_process.h"
#include "widgets/colour_button.h"
#include "widgets/led.h"
#include "widgets/meter180.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

using z48test::TWindowHarness;

namespace {

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the next modal dialog once it is up, from inside that dialog's event loop;
// `answer` must close it. Polls, so a slow machine only makes it later. The dialog is checked
// against the window that opened it afterwards; a dialog that never comes leaves `*seen` null.
// The polling ends with `owner`.
void WhenModal(QObject *owner, QWidget **seen, std::function<void(QWidget *)> answer,
               int attempts = 600) {
  QTimer::singleShot(50, owner, [owner, seen, answer = std::move(answer), attempts]() mutable {
    if (QWidget *modal = QApplication::activeModalWidget()) {
      *seen = modal;
      answer(modal);
    } else if (attempts > 0) {
      WhenModal(owner, seen, std::move(answer), attempts - 1);
    }
  });
}

// The menus an action lies in, outermost first ("Configurações", "Amperímetros (...)").
QStringList MenuPath(QAction *action) {
  QStringList path;
  for (QAction *a = action; a;) {
    QMenu *menu = nullptr;
    for (QObject *o : a->associatedObjects())
      if (auto *m = qobject_cast<QMenu *>(o))
        menu = m;
    if (!menu)
      break;
    path.prepend(menu->title());
    a = menu->menuAction();
  }
  return path;
}

helpview::THelpViewer *VisibleHelp() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *v = qobject_cast<helpview::THelpViewer *>(w); v && v->isVisible())
      return v;
  return nullptr;
}

struct TScale {
  double fullScale;
  int steps;
  bool operator==(const TScale &) const = default;
  friend char *toString(const TScale &s) {
    return qstrdup(qPrintable(QStringLiteral("%1 / %2 steps").arg(s.fullScale).arg(s.steps)));
  }
};

} // namespace

class MenuItemsTest : public QObject {
  Q_OBJECT

  static TScale ScaleOf(TWindowHarness &h, const QString &meter) {
    auto *m = h.View().findChild<widgets::TMeter180 *>(meter);
    return m ? TScale{m->fullScale(), m->steps()} : TScale{-1, -1};
  }

private slots:
  void itemsLieInTheirMenus_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("path");
    auto u = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("Sair1") << "Sair1" << QStringList{"&Arquivo"};
    QTest::newRow("N600V1") << "N600V1"
                            << QStringList{u("Configurações"), u("Voltímetro (Fundo de escala)")};
    QTest::newRow("N1500A1") << "N1500A1"
                             << QStringList{u("Configurações"),
                                            u("Amperímetros (Fundo de escala)")};
    QTest::newRow("N50kW1") << "N50kW1"
                            << QStringList{u("Configurações"),
                                           u("Kilowatímetro (Fundo de escala)")};
    QTest::newRow("Programao1") << "Programao1" << QStringList{u("Configurações")};
    QTest::newRow("Configport") << "Configport" << QStringList{u("&Comunicação")};
    QTest::newRow("Cadastro1") << "Cadastro1" << QStringList{"&Geradores"};
    QTest::newRow("Historico1") << "Historico1" << QStringList{"&Ferramentas"};
    QTest::newRow("Operacao1") << "Operacao1" << QStringList{"&Ferramentas"};
    QTest::newRow("AvisosManutencao1") << "AvisosManutencao1" << QStringList{"&Ferramentas"};
    QTest::newRow("Contedo1") << "Contedo1" << QStringList{"A&juda"};
    QTest::newRow("Sobre1") << "Sobre1" << QStringList{"A&juda"};
  }
  void itemsLieInTheirMenus() {
    QFETCH(QString, item);
    QFETCH(QStringList, path);
    TWindowHarness h;
    QAction *action = h.window->MenuItem(item);
    QVERIFY(action);
    QCOMPARE(MenuPath(action), path);
    if (item == "Programao1") {
      // the last item of its menu
      QMenu *config = qobject_cast<QMenu *>(action->associatedObjects().value(0));
      QVERIFY(config);
      QCOMPARE(config->actions().last(), action);
    }
  }

  // "Sair": the window closes, an open line is closed, and the port and the scales chosen in
  // the menus reach the settings file.
  void sairClosesTheWindowAndStoresTheSettings_data() {
    QTest::addColumn<bool>("online");
    QTest::newRow("off-line") << false;
    QTest::newRow("on-line") << true;
  }
  void sairClosesTheWindowAndStoresTheSettings() {
#ifndef Z48SIM_PATH
    QSKIP("built without z48sim");
#else
    QFETCH(bool, online);
    testsupport::SimProcess sim(Z48SIM_PATH, {});
    TWindowHarness h({}, sim.LinkPath());
    h.Start();
    if (online) {
      h.View().botao->setOn(true);
      QVERIFY(QTest::qWaitFor([&] { return h.Panel().Cycle.Run().Online; }, 30000));
    }
    for (const char *item : {"N1200A1", "N300V1", "N500kW1"})
      h.window->MenuItem(QString::fromLatin1(item))->trigger();
    QVERIFY(!QFile::exists(h.settingsFile));
    h.window->MenuItem(QStringLiteral("Sair1"))->trigger();
    QVERIFY(!h.window->isVisible());
    QVERIFY(!h.window->Timer1().isActive());
    QVERIFY(!h.Panel().Cycle.ModbusConnection1().Active());
    const QByteArray stored = ReadFile(h.settingsFile);
    const QByteArray port = "Porta=" + QByteArray::fromStdString(sim.LinkPath()) + "\n";
    for (const QByteArray &line : {QByteArray("Voltimetro=300\n"), QByteArray("Amperimetro=1200\n"),
                                   QByteArray("kilowatimetro=500\n"), port})
      QVERIFY2(stored.contains(line), line.constData());
    QVERIFY(h.errors.isEmpty());
#endif
  }

  // Each scale item sets its own meters and leaves the other groups as they were.
  void scaleItemsChangeTheirMeters_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("meters");
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<int>("steps"); // -1: unchanged
    const QStringList amps{"aa1", "aa2", "aa3"}, power{"Pativa", "Preativa"};
    QTest::newRow("300 V") << "N300V1" << QStringList{"g1"} << 300.0 << -1;
    QTest::newRow("600 V") << "N600V1" << QStringList{"g1"} << 600.0 << -1;
    QTest::newRow("50 A") << "N50A1" << amps << 50.0 << 5;
    QTest::newRow("800 A") << "N800A1" << amps << 800.0 << 8;
    QTest::newRow("1200 A") << "N1200A1" << amps << 1200.0 << 6;
    QTest::newRow("2000 A") << "N2000A1" << amps << 2000.0 << 5;
    QTest::newRow("50 kW") << "N50kW1" << power << 50.0 << 5;
    QTest::newRow("300 kW") << "N3001" << power << 300.0 << 6;
    QTest::newRow("1000 kW") << "N1000kW1" << power << 1000.0 << 5;
  }
  void scaleItemsChangeTheirMeters() {
    QFETCH(QString, item);
    QFETCH(QStringList, meters);
    QFETCH(double, fullScale);
    QFETCH(int, steps);
    TWindowHarness h;
    h.Start();
    const QStringList all{"g1", "Pativa", "Preativa", "temp", "aa1", "aa2", "aa3", "pres"};
    std::map<QString, TScale> before;
    for (const QString &m : all)
      before[m] = ScaleOf(h, m);
    h.window->MenuItem(item)->trigger();
    for (const QString &m : all) {
      const TScale expected =
          meters.contains(m) ? TScale{fullScale, steps < 0 ? before[m].steps : steps} : before[m];
      QCOMPARE(ScaleOf(h, m), expected);
    }
    QVERIFY(h.errors.isEmpty());
  }

  // "Configurar Porta Serial" opens the real connection dialog, captioned "Conexão Modbus".
  // Cancel changes nothing; OK tries the settings with an open and a close, which takes a panel
  // that was on-line off the line while its switch stays on.
  void portItemOpensTheConnectionDialog_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("ok");
    QTest::newRow("off-line, Cancel") << false << false;
    QTest::newRow("off-line, OK") << false << true;
    QTest::newRow("on-line, OK") << true << true;
  }
  void portItemOpensTheConnectionDialog() {
#ifndef Z48SIM_PATH
    QSKIP("built without z48sim");
#else
    QFETCH(bool, online);
    QFETCH(bool, ok);
    testsupport::SimProcess sim(Z48SIM_PATH, {});
    TWindowHarness h({}, sim.LinkPath());
    h.Start();
    modbus::TModbusConnection &connection = h.Panel().Cycle.ModbusConnection1();
    if (online) {
      h.View().botao->setOn(true);
      QVERIFY(QTest::qWaitFor([&] { return h.Panel().Cycle.Run().Online; }, 30000));
    }
    QWidget *seen = nullptr;
    QString caption;
    WhenModal(h.window.get(), &seen, [&caption, ok](QWidget *modal) {
      auto *form = qobject_cast<z48plus::TModbusConnectionEditForm *>(modal);
      caption = modal->windowTitle();
      if (form)
        QTest::mouseClick(ok ? form->OKButton : form->CancelButton, Qt::LeftButton);
      else
        modal->close();
    });
    h.window->MenuItem(QStringLiteral("Configport"))->trigger();
    QVERIFY(seen);
    QCOMPARE(caption, QString::fromUtf8("Conexão Modbus"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(connection.Port(), sim.LinkPath());
    QVERIFY(!connection.Active());
    QVERIFY(!h.Panel().Cycle.Run().Online);
    QVERIFY(!h.View().OL->isOn());
    QCOMPARE(h.View().botao->isOn(), online);
    QVERIFY(h.errors.isEmpty());
    QVERIFY(h.Panel().Cycle.LogMemo().empty());
#endif
  }

  // "Cadastrar Geradores" shows the window's one generator dialog modally. Its edits reach the
  // list either way; only OK rebuilds the buttons.
  void generatorItemShowsTheDialogModally_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("close box") << false;
  }
  void generatorItemShowsTheDialogModally() {
    QFETCH(bool, ok);
    TWindowHarness h;
    h.Start();
    QWidget *seen = nullptr;
    bool wasModal = false;
    WhenModal(h.window.get(), &seen, [&wasModal, ok](QWidget *modal) {
      wasModal = modal->isModal();
      auto *check = modal->findChild<QCheckBox *>(QStringLiteral("cb3"));
      auto *name = modal->findChild<QLineEdit *>(QStringLiteral("Edit4"));
      auto *address = modal->findChild<QSpinBox *>(QStringLiteral("add3"));
      auto *button = modal->findChild<QPushButton *>(QStringLiteral("OKButton"));
      if (check && name && address && button) {
        QTest::mouseClick(check, Qt::LeftButton);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hospital"));
        address->setValue(12);
        if (ok)
          QTest::mouseClick(button, Qt::LeftButton);
      }
      if (modal->isVisible())
        modal->close();
    });
    h.window->MenuItem(QStringLiteral("Cadastro1"))->trigger();
    QCOMPARE(seen, static_cast<QWidget *>(&h.window->GeneratorDialog()));
    QVERIFY(wasModal);
    QCOMPARE(seen->windowTitle(), QStringLiteral("Cadastro de Geradores"));
    QVERIFY(!seen->isVisible());

    const panel::TGeneratorRow &row = h.Panel().GeneratorList.Row(3);
    QVERIFY(row.Enabled);
    QCOMPARE(row.Name, std::string("Hospital"));
    QCOMPARE(row.Address, 12);
    widgets::TColourButton *gg3 = h.View().gg[2];
    QCOMPARE(gg3->isVisible(), ok);
    if (ok) {
      QCOMPARE(gg3->caption(), QStringLiteral("Hospital"));
      QCOMPARE(gg3->x(), 163);
    }
    // The selection does not follow the list.
    QVERIFY(h.View().gg[0]->isChecked());
    QCOMPARE(h.Panel().Cycle.SelectedAddress(), 1);
  }

  // "Tópicos de ajuda" and F1, from the monitoring view or from an editor of the parameter
  // page, open the help at the topic "Z48Plus".
  void helpOpensAtTheProgramTopic_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu item") << "menu";
    QTest::newRow("F1 on a key") << "key";
    QTest::newRow("F1 in the parameter page") << "page";
  }
  void helpOpensAtTheProgramTopic() {
    QFETCH(QString, how);
    TWindowHarness h;
    h.Start();
    QVERIFY(!VisibleHelp());
    if (how == "menu") {
      h.window->MenuItem(QStringLiteral("Contedo1"))->trigger();
    } else {
      QWidget *target = h.View().Key("pt");
      if (how == "page") {
        const std::vector<std::uint16_t> block(47, 1);
        QVERIFY(h.window->ParameterPage().HandleParameterRead(true, block));
        target = h.window->ParameterPage().findChild<QSpinBox *>(QStringLiteral("par1"));
        QVERIFY(target);
      }
      QApplication::setActiveWindow(h.window.get());
      QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
      target->setFocus();
      QTest::keyClick(target, Qt::Key_F1);
    }
    helpview::THelpViewer *viewer = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (viewer = VisibleHelp()) != nullptr; }, 10000));
    QCOMPARE(viewer->HelpFile(), QStringLiteral("z48Plus.hlp"));
    QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
    QVERIFY(viewer->windowTitle().startsWith(QStringLiteral("Ajuda - ")));
    QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("Z48Plus")));
    QVERIFY(!viewer->Browser()->toPlainText().contains(QString::fromUtf8("não foi encontrado")));
    QVERIFY(h.errors.isEmpty());
  }

  // "Sobre o Z48Plus Zavorora Rirado" shows the window's about box modally; its OK closes it.
  void aboutItemShowsTheAboutBoxModally() {
    TWindowHarness h;
    h.Start();
    QWidget *seen = nullptr;
    bool wasModal = false;
    WhenModal(h.window.get(), &seen, [&wasModal](QWidget *modal) {
      wasModal = modal->isModal();
      if (auto *box = qobject_cast<z48plus::TAboutBox *>(modal))
        QTest::mouseClick(box->OKButton(), Qt::LeftButton);
      else
        modal->close();
    });
    h.window->MenuItem(QStringLiteral("Sobre1"))->trigger();
    QCOMPARE(seen, static_cast<QWidget *>(&h.window->AboutBox()));
    QVERIFY(wasModal);
    QCOMPARE(seen->windowTitle(), QStringLiteral("Sobre O Z48Plus CR"));
    QVERIFY(!seen->isVisible());
    QCOMPARE(h.window->AboutBox().result(), int(QDialog::Accepted));
    QVERIFY(h.window->isVisible());
    QVERIFY(h.errors.isEmpty());
  }
};

QTEST_MAIN(MenuItemsTest)
#include "menu_items_test.moc"
