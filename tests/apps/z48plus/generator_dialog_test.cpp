// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "adapters/file_settings_store.h"
#include "apps/z48plus/generator_dialog.h"
#include "panel/settings/fake_panel.h"
#include "panel/settings/generator_buttons.h"

using panel::TGeneratorList;
using panel::TSettingsLifecycle;
using panel::testing::TFakePanel;
using z48plus::TCadGer;

namespace {

// The dialog over a panel stand-in whose OK step lays the generator buttons out.
struct TDialogRig {
  // The dialog works on this panel's generator list, so the panel has to be declared before it:
  // members are built in order and destroyed in reverse.
  TFakePanel panel;
  int okSteps = 0;
  // The OK step captures the rig's address. It counts its runs, so a test can tell an accepted
  // dialog from one that was merely closed.
  TCadGer dialog{panel.generators, [this] {
                   ++okSteps;
                   panel.RebuildGeneratorButtons();
                 }};

  // Looks a child up by object name and type, and returns null when none matches; callers mostly
  // use the result unchecked, so a renamed widget crashes the test instead of failing a
  // comparison.
  template <typename T> T *Find(const QString &name) { return dialog.findChild<T *>(name); }
  void ClickOk() { QTest::mouseClick(Find<QPushButton>("OKButton"), Qt::LeftButton); }
  // Left positions of the five buttons, -1 for a hidden one.
  QList<int> Lefts() const {
    QList<int> lefts;
    for (const auto &b : panel.buttons)
      lefts << (b.Visible ? b.Left : -1);
    return lefts;
  }
};

// A failed open marks the running test as failed but returns from this helper only. The file is
// flushed and closed when f goes out of scope, before the caller loads it.
void WriteFile(const QString &path, const QByteArray &content) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(content);
}

} // namespace

class GeneratorDialogTest : public QObject {
  Q_OBJECT

private slots:
  void controls() {
    TDialogRig rig;
    QCOMPARE(rig.dialog.windowTitle(), QString("Cadastro de Geradores"));
    QStringList texts;
    for (QLabel *l : rig.dialog.findChildren<QLabel *>())
      texts << l->text();
    for (const char *t : {"Cadastro de Grupos Geradores", "Rede RS-485",
                          "Nome do gerador (até 20 caracteres)", "Endereço(Modbus)"})
      QVERIFY2(texts.contains(QString(t)), t);
    auto *ok = rig.Find<QPushButton>("OKButton");
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    for (int n = 1; n <= 5; ++n) {
      // The edit boxes are numbered one ahead of their row: row 1 has cb1, add1 and Edit2, row 5
      // has cb5, add5 and Edit6.
      auto *add = rig.Find<QSpinBox>(QString("add%1").arg(n));
      QVERIFY(add);
      QCOMPARE(add->minimum(), 1);
      // 247 is the highest unit address Modbus allows for a single device; 0 is the broadcast
      // address, hence the minimum of 1.
      QCOMPARE(add->maximum(), 247);
      QCOMPARE(add->value(), n);
      QVERIFY(rig.Find<QCheckBox>(QString("cb%1").arg(n)));
      QVERIFY(rig.Find<QLineEdit>(QString("Edit%1").arg(n + 1)));
    }
    auto *cb1 = rig.Find<QCheckBox>("cb1");
    QVERIFY(cb1->isChecked());
    QVERIFY(!cb1->isEnabled());
    // The name a fresh list starts with is padded with blanks to 16 characters, and the comparison
    // includes them.
    QCOMPARE(rig.Find<QLineEdit>("Edit2")->text(), QString("Gerador 01      "));
    QVERIFY(!rig.Find<QLineEdit>("Edit3")->isEnabled());
    QVERIFY(!rig.Find<QSpinBox>("add2")->isEnabled());
  }

  void okLaysTheButtonsOut_data() {
    // Row 1 is left out of this column because its box starts ticked and disabled.
    QTest::addColumn<QList<int>>("tick"); // rows whose check box the operator clicks
    QTest::addColumn<QList<int>>("lefts");
    // Visible buttons fill slots from the left, starting at 10 and 153 apart; a hidden one takes
    // no slot. With rows 1, 3 and 5 on, row 3 gets 10 + 153 = 163 and row 5 gets 316.
    QTest::newRow("rows 1, 3, 5") << QList<int>{3, 5} << QList<int>{10, -1, 163, -1, 316};
    QTest::newRow("all five") << QList<int>{2, 3, 4, 5} << QList<int>{10, 163, 316, 469, 622};
    QTest::newRow("row 1 only") << QList<int>{} << QList<int>{10, -1, -1, -1, -1};
  }

  void okLaysTheButtonsOut() {
    QFETCH(QList<int>, tick);
    QFETCH(QList<int>, lefts);
    TDialogRig rig;
    for (int n : tick)
      QTest::mouseClick(rig.Find<QCheckBox>(QString("cb%1").arg(n)), Qt::LeftButton);
    // Checked before OK is pressed: a tick reaches the list and enables the row's fields at once,
    // and OK only adds the button layout.
    for (int n : tick) {
      QVERIFY(rig.panel.generators.Row(n).Enabled);
      QVERIFY(rig.Find<QLineEdit>(QString("Edit%1").arg(n + 1))->isEnabled());
    }
    rig.ClickOk();
    QCOMPARE(rig.okSteps, 1);
    QCOMPARE(rig.Lefts(), lefts);
    QCOMPARE(rig.dialog.result(), int(QDialog::Accepted));
  }

  // Row 1 switched off in the settings file: its button gives its slot to the next row, and
  // its fields stay editable since its check box has no enabling step.
  void row1DisabledThroughTheFile() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    // %5C is an encoded backslash, so the section is one flat name with backslashes in it. The
    // encoding must match what the settings store looks up, or the rows keep their defaults.
    WriteFile(path, "[Software%5CQOR%5CZ48Plus%5CP01]\nG1CB=0\nG2CB=1\nG2TXT=Reserva\n");
    TDialogRig rig;
    TSettingsLifecycle life(panel::FileSettingsStoreFactory(path), rig.panel, rig.panel);
    QVERIFY(life.LoadAtStart());
    // No OK click here: loading the settings lays the buttons out by itself. Row 2 takes the first
    // slot, at 10, because row 1 is hidden.
    QCOMPARE(rig.Lefts(), (QList<int>{-1, 10, -1, -1, -1}));
    QCOMPARE(rig.panel.buttons[1].Caption, std::string("Reserva"));
    // The dialog was built before the file was loaded, so its widgets are checked only after it is
    // shown.
    rig.dialog.show();
    QVERIFY(!rig.Find<QCheckBox>("cb1")->isChecked());
    QVERIFY(rig.Find<QLineEdit>("Edit2")->isEnabled());
    QVERIFY(rig.Find<QSpinBox>("add1")->isEnabled());
    QVERIFY(rig.Find<QCheckBox>("cb2")->isChecked());
    QCOMPARE(rig.Find<QLineEdit>("Edit3")->text(), QString("Reserva"));
  }

  void closeBoxKeepsEditsWithoutRebuilding() {
    TDialogRig rig;
    rig.dialog.show();
    // Row 2 has to be ticked first, since its name and address fields are disabled until then.
    QTest::mouseClick(rig.Find<QCheckBox>("cb2"), Qt::LeftButton);
    auto *edit = rig.Find<QLineEdit>("Edit3");
    edit->selectAll();
    QTest::keyClicks(edit, "Bomba");
    rig.Find<QSpinBox>("add2")->setValue(31);
    rig.dialog.close(); // the close box
    QCOMPARE(rig.okSteps, 0);
    QCOMPARE(rig.dialog.result(), int(QDialog::Rejected));
    // The edits went into the list as they were made, so closing neither commits nor undoes them;
    // only the OK step is skipped.
    QCOMPARE(rig.panel.generators.Row(2), (panel::TGeneratorRow{true, "Bomba", 31}));
  }

  void namesTakeTwentyTypedCharacters() {
    TDialogRig rig;
    auto *edit = rig.Find<QLineEdit>("Edit2");
    // The default name would use up 16 of the 20 characters, so the field is emptied before
    // typing.
    edit->clear();
    QTest::keyClicks(edit, "Gerador da sala de bombas"); // 25 typed
    QCOMPARE(edit->text(), QString("Gerador da sala de b"));
    QCOMPARE(rig.panel.generators.Row(1).Name, std::string("Gerador da sala de b"));
  }

  // A longer name from the file is shown and kept whole; it can be shortened, not lengthened.
  void longerStoredNameIsKept() {
    TDialogRig rig;
    // Written straight into the list, past the limit on typing, as a load from a file would do;
    // Refresh() then carries it to the widgets.
    rig.panel.generators.Row(2).Name = "Gerador da sala de bombas";
    rig.panel.generators.Row(2).Enabled = true;
    rig.dialog.Refresh();
    auto *edit = rig.Find<QLineEdit>("Edit3");
    QCOMPARE(edit->text(), QString("Gerador da sala de bombas"));
    edit->setFocus();
    // Puts the cursor at the end without selecting, so that X would be appended and Backspace
    // removes just the last letter.
    edit->end(false);
    QTest::keyClicks(edit, "X");
    QCOMPARE(edit->text(), QString("Gerador da sala de bombas"));
    // 25 characters become 24, still above the limit of 20, and the list follows the shortened
    // text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("Gerador da sala de bomba"));
    QCOMPARE(rig.panel.generators.Row(2).Name, std::string("Gerador da sala de bomba"));
  }

  // What the operator registers survives a restart through the settings file.
  void listSurvivesARestart() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Z48Plus.conf";
    {
      // This block is the first run of the program: its rig and lifecycle are gone before the
      // second pair reads the file.
      TDialogRig rig;
      TSettingsLifecycle life(panel::FileSettingsStoreFactory(path), rig.panel, rig.panel);
      // The settings file does not exist yet, and the load must still succeed.
      QVERIFY(life.LoadAtStart());
      rig.dialog.show();
      QTest::mouseClick(rig.Find<QCheckBox>("cb4"), Qt::LeftButton);
      auto *edit = rig.Find<QLineEdit>("Edit5");
      edit->selectAll();
      // The comma shows that the name comes back as one string and is not split on the way through
      // the file.
      QTest::keyClicks(edit, "Hospital, ala B");
      rig.Find<QSpinBox>("add4")->setValue(200);
      rig.ClickOk();
      QVERIFY(life.StoreAtClose());
    }
    TDialogRig next;
    TSettingsLifecycle life(panel::FileSettingsStoreFactory(path), next.panel, next.panel);
    QVERIFY(life.LoadAtStart());
    next.dialog.show();
    QVERIFY(next.Find<QCheckBox>("cb4")->isChecked());
    QCOMPARE(next.Find<QLineEdit>("Edit5")->text(), QString("Hospital, ala B"));
    QCOMPARE(next.Find<QSpinBox>("add4")->value(), 200);
    // After a load, row 1 carries this unpadded name, unlike the padded one that controls() finds
    // in a fresh list.
    QCOMPARE(next.Find<QLineEdit>("Edit2")->text(), QString("Gerador 1"));
    // Rows 1 and 4 are on, so row 4 takes the second slot, at 163, straight from the load.
    QCOMPARE(next.Lefts(), (QList<int>{10, -1, -1, 163, -1}));
  }

  // Saves a picture of the dialog when Z48_SCREENSHOTS names a folder.
  void screenshot() {
    const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS");
    if (folder.isEmpty())
      QSKIP("Z48_SCREENSHOTS not set");
    TDialogRig rig;
    rig.panel.generators.Row(1).Name = "Principal";
    rig.panel.generators.Row(2) = {true, "Reserva", 2};
    rig.panel.generators.Row(3) = {true, "Hospital, ala B", 12};
    rig.dialog.show();
    QVERIFY(rig.dialog.grab().save(folder + "/generator-dialog.png"));
  }
};

QTEST_MAIN(GeneratorDialogTest)
#include "generator_dialog_test.moc"
