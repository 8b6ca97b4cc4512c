// SPDX-License-Identifier: GPL-3.0-or-later
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

#include "apps/z48plus/parameter_page.h"

using panel::ParamIndex;
using panel::TParamBlock;
using z48plus::Panel3;

namespace {

// A controller's block as the simulator serves it: every sensor in use, inputs 1 and 2 set.
std::vector<std::uint16_t> ControllerBlock() {
  // The 47 values are registers 401 to 447 in order, and ParamIndex turns a register number into a
  // position here. The nineteenth value, 213, is register 419, which par19 shows as 2,13; the
  // fortieth, 150, is register 440, shown by par40 as 1,50. Tests look up positions by register
  // number, so inserting or dropping a value shifts every register after it.
  std::vector<std::uint16_t> v{190, 250, 10, 180, 5, 250, 5,   10,    55,  5, 65, 5,
                               300, 400, 10, 3,   3, 5,   213, 600,   3,   2, 30, 1,
                               10,  3,   5,  0,   0, 0,   0,   1,     15,  5, 3,  105,
                               40,  5,   3,  150, 5, 2,   120, 13800, 220, 1, 250};
  return v;
}

// Stands in for the program around the page: the hooks made by MakePage write into it and the
// tests read it afterwards. The hooks hold it by reference, so it must outlive the page; the tests
// declare it before the page, which makes it the later of the two to be destroyed.
struct TRecorder {
  // Names of the hooks in the order the page ran them. TellOperator and ShowError leave no entry
  // here; their last text is kept in the fields below.
  QList<QString> calls;
  // Blocks whose write was accepted. A write that throws is logged in calls but adds nothing here.
  std::vector<TParamBlock> writes;
  QString toldOperator;
  QString error;
  // Set by a test after the page is open to make the next write throw, as it would with no
  // connection.
  bool failWrite = false;
};

// Builds a page wired to the recorder. The page is not opened here: it stays hidden until a test
// calls show() or hands it a successful read.
std::unique_ptr<Panel3> MakePage(TRecorder &r) {
  Panel3::THooks hooks;
  hooks.ReadParameters = [&r] { r.calls << "read"; };
  hooks.ComposeLcd = [&r] { r.calls << "compose"; };
  hooks.StopRefreshTimer = [&r] { r.calls << "stop"; };
  hooks.StartRefreshTimer = [&r] { r.calls << "start"; };
  hooks.WriteParameters = [&r](const TParamBlock &b) {
    r.calls << "write";
    // Throws before the block is stored, so writes counts only what went out.
    if (r.failWrite)
      throw std::runtime_error("There is no active connection");
    r.writes.push_back(b);
    // The size is taken after the push, so the first write gets number 101. Tests pass that number
    // to HandleWriteReply to answer this very write.
    return std::uint32_t(100 + r.writes.size());
  };
  // The read-back number is a fixed 200, apart from the write numbers, and HandleReadBack must be
  // given the same one.
  hooks.ReadBackParameters = [&r] {
    r.calls << "read back";
    return std::uint32_t(200);
  };
  hooks.TellOperator = [&r](const QString &m) { r.toldOperator = m; };
  hooks.ShowError = [&r](const QString &m) { r.error = m; };
  return std::make_unique<Panel3>(hooks);
}

// Searches the whole tree under the page by object name and by type, so a control of another type
// under the right name also gives null. The warning names the missing control, because most
// callers use the pointer unchecked and would crash without a hint.
template <typename T> T *Find(QWidget &page, const QString &name) {
  T *w = page.findChild<T *>(name);
  if (!w)
    qWarning("no control %s", qPrintable(name));
  return w;
}

// isEnabled() also takes the parents into account: a control counts as disabled when the group or
// page around it is disabled, even if no rule touched the control itself.
bool Enabled(QWidget &page, const QString &name) {
  return Find<QWidget>(page, name)->isEnabled();
}

// Titles are compared exactly, including the padding spaces. An empty title finds the first group
// box without one, so the page may hold only one such box for the check to be meaningful.
QGroupBox *Group(QWidget &page, const QString &title) {
  for (QGroupBox *g : page.findChildren<QGroupBox *>())
    if (g->title() == title)
      return g;
  return nullptr;
}

QStringList Items(QComboBox *c) {
  QStringList items;
  for (int i = 0; i < c->count(); ++i)
    items << c->itemText(i);
  return items;
}

// A language whose every text is longer than the Portuguese one.
class TLongerTexts : public QTranslator {
public:
  // A translator that loads no file counts as empty by default, and Qt sends no language change
  // when an empty one is installed. Without this override the page would never be told to fetch
  // its texts again.
  bool isEmpty() const override { return false; }
  // The null string returned for blank sources tells Qt that there is no translation, so it falls
  // back to the source text and blank titles stay blank. Any other text grows, for example
  // "Cancela" becomes "Cancela em outras palavras".
  QString translate(const char *, const char *source, const char *, int) const override {
    const QString text = QString::fromUtf8(source);
    return text.trimmed().isEmpty() ? QString() : text + QStringLiteral(" em outras palavras");
  }
};

} // namespace

// The tests drive the page from both ends: registers go in through HandleParameterRead, the
// controls are then worked as an operator would, and the outcome is read from the widgets and the
// recorder. Each test builds its own page, so none depends on the edits of another. Slots ending
// in _data supply the rows for the slot of the same name.
class ParameterPageTest : public QObject {
  Q_OBJECT

private slots:
  // At a desktop font larger than the page was drawn for, every closed list still shows its
  // longest item whole ("Frequência do gerador", not "Frequência do gerado"), in its place.
  void listsShowTheirLongestItemWhole() {
    // The larger font is in force only while the page is built. It is put back before the first
    // check because a failed check returns from the slot at once, and the large font would then
    // spill over into later tests.
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSize(12);
    QApplication::setFont(large);
    TRecorder r;
    auto page = MakePage(r);
    QApplication::setFont(desktop);
    QCOMPARE(Find<QComboBox>(*page, "par42")->geometry(), QRect(50, 17, 120, 22));
    for (QComboBox *list : page->findChildren<QComboBox *>()) {
      QStyleOptionComboBox opt;
      opt.initFrom(list);
      // The room for text is narrower than the list itself, since the frame and the arrow take
      // their share. The style is asked for the exact edit field, so the check holds for whichever
      // style the test runs under.
      const int field =
          list->style()
              ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list)
              .width();
      for (const QString &item : Items(list))
        QVERIFY2(QFontMetricsF(list->font()).horizontalAdvance(item) <= field,
                 qPrintable(list->objectName() + ": " + item));
    }
  }

  // Qt Test runs this slot before the others wherever it stands in the class. The locale must be
  // set before a page is built, because the decimal editors take their comma from it.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the page's coordinates
    QTest::newRow("par1") << "par1" << QRect(136, 8, 50, 22);
    QTest::newRow("par23") << "par23" << QRect(136, 488, 50, 22);
    QTest::newRow("Button4") << "Button4" << QRect(507, 470, 110, 38);
    QTest::newRow("Button5") << "Button5" << QRect(640, 470, 116, 38);
  }

  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TRecorder r;
    auto page = MakePage(r);
    QCOMPARE(page->size(), QSize(798, 537));
    QWidget *w = Find<QWidget>(*page, name);
    QVERIFY(w);
    // A control's own position is relative to its parent, which may be a group box. Mapping its
    // corner to the page makes the rows comparable whatever the nesting.
    QCOMPARE(QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()), geometry);
  }

  void groupsAndTexts() {
    TRecorder r;
    auto page = MakePage(r);
    // Titles are listed with their spaces, since Group compares them exactly. The last entry is
    // the box without a title.
    const std::vector<std::pair<QString, QRect>> groups{
        {" Entrada auxiliar 1 ", {230, 9, 177, 172}},
        {" Entrada auxiliar 2 ", {411, 9, 178, 172}},
        {" Entrada auxiliar 3 ", {594, 9, 178, 172}},
        {" Entrada auxiliar 4 ", {229, 186, 178, 184}},
        {" Temperatura  ", {411, 186, 178, 114}},
        {" Pressão  ", {594, 186, 178, 98}},
        {" Saída auxiliar 1 ", {594, 291, 178, 54}},
        {" Manutenção preventiva ", {411, 304, 178, 66}},
        {" Saída auxiliar 2 ", {594, 351, 178, 51}},
        {" Relação de TP ", {411, 372, 178, 75}},
        {" Rotação ", {229, 373, 178, 74}},
        {"", {594, 407, 178, 39}}};
    for (const auto &[title, box] : groups) {
      QGroupBox *g = Group(*page, title);
      QVERIFY2(g, qPrintable(title));
      QCOMPARE(g->geometry(), box);
    }
    // The names are built from input and code, so input 3 with code 7 is "ea37". Four inputs with
    // eight codes each make 32 buttons.
    for (int input = 1; input <= 4; ++input)
      for (int code = 0; code < 8; ++code)
        QVERIFY(Find<QRadioButton>(*page, QString("ea%1%2").arg(input).arg(code)));
    QCOMPARE(Find<QRadioButton>(*page, "ea37")->text(), QString("Partida condicionada"));

    const QStringList outputs = Items(Find<QComboBox>(*page, "par33"));
    // The position in this list is the value other tests select by: entry 1 is the choke, on which
    // chokeRule relies.
    QCOMPARE(outputs.size(), 18);
    QCOMPARE(outputs[3], QString("Grupo em \"Manual\""));
    QCOMPARE(outputs[4], QString("Grupo em \"Automático\""));
    QCOMPARE(outputs[16], QString("Saída válv. conbustível"));
    QCOMPARE(Items(Find<QComboBox>(*page, "par32")), outputs);
    QCOMPARE(
        Items(Find<QComboBox>(*page, "par35")),
        QStringList({"Desativado", "Termostato Aberto", "Termostato Fechado", "Sensor PT100"}));
    QCOMPARE(Items(Find<QComboBox>(*page, "par39")),
             QStringList(
                 {"Desativado", "Pressostato Aberto", "Pressostato Fechado", "Sensor 0-10 Bar"}));
    QCOMPARE(Items(Find<QComboBox>(*page, "par42")),
             QStringList({"Frequência do gerador", "Pickup magnético"}));
    QCOMPARE(Find<QCheckBox>(*page, "par46")->text(), QString("Avisar quando vencer"));

    QCOMPARE(Find<QWidget>(*page, "par1")->toolTip(),
             QString("Tensão mínima aceitável para a rede"));
    QCOMPARE(Find<QWidget>(*page, "par2")->toolTip(),
             QString("Tensão máxima aceitável para a rede"));
    QCOMPARE(Find<QWidget>(*page, "par16")->toolTip(),
             QString("Tempo que o grupo gerador irá esperar para partir após a falta da rede"));
    QVERIFY(Find<QPushButton>(*page, "Button4")->isDefault());

    QLabel *caption = Find<QLabel>(*page, "lblpar21");
    QCOMPARE(caption->text(), QString("Atraso  estabilização"));
    // The Active colour group is asked for by name, because a disabled control or an inactive
    // window would otherwise give the colour of its own state.
    QCOMPARE(caption->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    QLabel *unit = Find<QLabel>(*page, "unitpar13");
    QCOMPARE(unit->text(), QString("/5A"));
    QCOMPARE(unit->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(Find<QSpinBox>(*page, "par25")->maximum(), 120);
    QCOMPARE(Find<QSpinBox>(*page, "par31")->maximum(), 2500);
    QCOMPARE(Find<QSpinBox>(*page, "par44")->maximum(), 15000);
  }

  // The page speaks the language installed while it is there: longer texts are fitted into the
  // designed places as Portuguese ones are, and back in Portuguese every control has its
  // designed font and text again, not the smaller font the longer text needed.
  void aLanguageChangeFitsAgainFromTheDesignedFonts() {
    TRecorder r;
    auto page = MakePage(r);
    // Lists name and font of each control in tree order, so two calls can be compared as a whole
    // and a mismatch shows which control kept the wrong font.
    const auto fonts = [&] {
      QStringList all;
      // The page's controls (a list's pop-up, made when first needed, is Qt's own).
      for (QWidget *w : page->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
            qobject_cast<QGroupBox *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QAbstractSpinBox *>(w))
          all << w->objectName() + QLatin1Char(' ') + w->font().toString();
      return all;
    };
    const QStringList designed = fonts();
    QLabel *caption = Find<QLabel>(*page, "lblpar21");
    const QString portuguese = caption->text();
    TLongerTexts longer;
    QCoreApplication::installTranslator(&longer);
    // Qt posts the language change to the windows instead of delivering it at once, so the texts
    // change only when the queue is emptied. The same holds after the translator is removed.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(caption->text(), portuguese + " em outras palavras");
    QCOMPARE(Find<QPushButton>(*page, "Button5")->text(), QString("Cancela em outras palavras"));
    // The caption's place does not grow with the text, so the longer text has to be fitted by a
    // smaller font than the page's own.
    QVERIFY(caption->font().pointSizeF() < page->font().pointSizeF());
    QCOMPARE(Find<QLabel>(*page, "unitpar13")->text(), QString("/5A")); // units stay
    QCoreApplication::removeTranslator(&longer);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(caption->text(), portuguese);
    QCOMPARE(Find<QPushButton>(*page, "Button5")->text(), QString("Cancela"));
    QCOMPARE(fonts(), designed);
  }

  void decimalEditorsUseTheRegionalComma() {
    TRecorder r;
    auto page = MakePage(r);
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    auto *par19 = Find<QDoubleSpinBox>(*page, "par19");
    QCOMPARE(par19->text(), QString("2,13"));
    QCOMPARE(Find<QDoubleSpinBox>(*page, "par40")->text(), QString("1,50"));
    QCOMPARE(par19->minimum(), 0.0);
    // The register holds hundredths in 16 bits, so the largest value is 65535 / 100 = 655.35.
    QCOMPARE(par19->maximum(), 655.35);
    // Selecting the old text makes the typed one replace it; otherwise "3,07" would be inserted
    // into "2,13". The result goes out as 3.07 * 100 = 307.
    par19->selectAll();
    QTest::keyClicks(par19, "3,07");
    QTest::mouseClick(Find<QPushButton>(*page, "Button4"), Qt::LeftButton);
    QCOMPARE(r.writes.size(), size_t(1));
    QCOMPARE(r.writes[0][ParamIndex(419)], std::uint16_t(307));
  }

  void chargerFaultOnTwoInputs() {
    TRecorder r;
    auto page = MakePage(r);
    auto block = ControllerBlock();
    // Registers 424 and 426 hold the codes of inputs 1 and 2. A code held by one input is closed
    // to the others, and with both inputs on code 2 each closes it to the other, so all four
    // buttons for it are disabled although two are checked.
    block[ParamIndex(424)] = 2;
    block[ParamIndex(426)] = 2;
    QVERIFY(page->HandleParameterRead(true, block));
    QVERIFY(Find<QRadioButton>(*page, "ea12")->isChecked());
    QVERIFY(Find<QRadioButton>(*page, "ea22")->isChecked());
    for (const char *name : {"ea12", "ea22", "ea32", "ea42"})
      QVERIFY2(!Enabled(*page, name), name);
    // Code 0 is not exclusive: input 1 may still choose it while registers 428 to 431 are all 0.
    QVERIFY(Enabled(*page, "ea10"));

    // Moving input 1 to code 5 leaves input 2 as the sole holder of code 2. So "ea22" opens again,
    // "ea12" stays closed, and code 5 closes for inputs 2, 3 and 4.
    QTest::mouseClick(Find<QRadioButton>(*page, "ea15"), Qt::LeftButton);
    QVERIFY(Find<QRadioButton>(*page, "ea15")->isChecked());
    for (const char *name : {"ea12", "ea32", "ea42", "ea25", "ea35", "ea45"})
      QVERIFY2(!Enabled(*page, name), name);
    QVERIFY(Enabled(*page, "ea22"));
    QVERIFY(Enabled(*page, "ea15"));
  }

  void temperatureSensorRule() {
    TRecorder r;
    auto page = MakePage(r);
    auto block = ControllerBlock();
    // With the sensor list at 0, par36 and par37 are disabled, captions included, while par38 does
    // not depend on the sensor type. Of the entries tried here only number 3 opens the two
    // editors.
    block[ParamIndex(435)] = 0;
    QVERIFY(page->HandleParameterRead(true, block));
    QVERIFY(!Enabled(*page, "par36"));
    QVERIFY(!Enabled(*page, "lblpar37"));
    QVERIFY(Enabled(*page, "par38"));
    auto *sensor = Find<QComboBox>(*page, "par35");
    sensor->setCurrentIndex(3); // "Sensor PT100"
    QVERIFY(Enabled(*page, "par36"));
    QVERIFY(Enabled(*page, "par37"));
    sensor->setCurrentIndex(1); // "Termostato Aberto"
    QVERIFY(!Enabled(*page, "par36"));
    QVERIFY(!Enabled(*page, "par37"));
    // Disabling an editor must not clear it: 105 and 40 came with the block and have to go back to
    // registers 436 and 437 unchanged.
    QCOMPARE(Find<QSpinBox>(*page, "par36")->value(), 105);
    QTest::mouseClick(Find<QPushButton>(*page, "Button4"), Qt::LeftButton);
    QCOMPARE(r.writes.at(0)[ParamIndex(436)], std::uint16_t(105));
    QCOMPARE(r.writes.at(0)[ParamIndex(437)], std::uint16_t(40));
  }

  void chokeRule_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("output 1") << "par32";
    QTest::newRow("output 2") << "par33";
  }

  void chokeRule() {
    QFETCH(QString, list);
    TRecorder r;
    auto page = MakePage(r);
    auto block = ControllerBlock();
    // Neither output starts on entry 1, so par34 is disabled at first. Each row then sets one
    // output to 1 while the other keeps its value, which shows that either output alone is enough
    // to open par34.
    block[ParamIndex(432)] = 0;
    block[ParamIndex(433)] = 5;
    QVERIFY(page->HandleParameterRead(true, block));
    QVERIFY(!Enabled(*page, "par34"));
    QVERIFY(!Enabled(*page, "lblpar34"));
    Find<QComboBox>(*page, list)->setCurrentIndex(1); // "Estrangulador"
    QVERIFY(Enabled(*page, "par34"));
    QVERIFY(Enabled(*page, "lblpar34"));
    Find<QComboBox>(*page, list)->setCurrentIndex(2);
    QVERIFY(!Enabled(*page, "par34"));
  }

  void sensorRulesGreyCaptionsAndUnits() {
    TRecorder r;
    auto page = MakePage(r);
    auto block = ControllerBlock();
    block[ParamIndex(439)] = 1;
    // This register counts from 1 and the list from 0: value 1 is the generator frequency at entry
    // 0, and the pickup, which opens par43, is entry 1.
    block[ParamIndex(442)] = 1;
    QVERIFY(page->HandleParameterRead(true, block));
    for (const char *name : {"par19", "lblpar19", "unitpar19", "par40", "lblpar40", "par20",
                             "lblpar20", "unitpar20", "par43", "lblpar43"})
      QVERIFY2(!Enabled(*page, name), name);
    Find<QComboBox>(*page, "par39")->setCurrentIndex(3);
    Find<QComboBox>(*page, "par42")->setCurrentIndex(1);
    for (const char *name : {"par19", "unitpar19", "par40", "par20", "unitpar20", "par43"})
      QVERIFY2(Enabled(*page, name), name);
  }

  // "Ok" writes the block as read and waits, disabled, showing "Gravando...": a second "Ok"
  // does nothing; the confirmed write and an equal read-back close the page.
  void okWritesTheWholeBlockAsReadAndClosesOnceConfirmed() {
    TRecorder r;
    auto page = MakePage(r);
    QSignalSpy hidden(page.get(), &Panel3::PageHidden);
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    // Opening the page stops and restarts the refresh timer, in that order, and neither writes nor
    // reads again.
    QCOMPARE(r.calls, QList<QString>({"stop", "start"}));
    QVERIFY(!page->isHidden());
    auto *ok = Find<QPushButton>(*page, "Button4");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(r.writes.size(), size_t(1));
    const auto read = ControllerBlock();
    // Compares the 47 values read with the start of the block written, so an "Ok" without edits
    // must not round or drop any register, not even those of disabled controls.
    QVERIFY(std::equal(read.begin(), read.end(), r.writes[0].begin()));
    QVERIFY(!page->isHidden());
    QVERIFY(page->Writing());
    QVERIFY(!page->isHidden() && Find<QLabel>(*page, "Gravando")->isVisibleTo(page.get()));
    QCOMPARE(Find<QLabel>(*page, "Gravando")->text(), QStringLiteral("Gravando..."));
    QVERIFY(!ok->isEnabled());
    QVERIFY(!Find<QPushButton>(*page, "Button5")->isEnabled());
    QVERIFY(!Enabled(*page, "par1"));
    // A confirmed write does not close the page yet. It starts a read-back, and only an answer
    // with number 200 and the same values as written hides the page.
    page->HandleWriteReply(101, panel::TWriteOutcome::woConfirmed, 0);
    QCOMPARE(r.calls.back(), QString("read back"));
    QVERIFY(page->HandleReadBack(200, true, read));
    QVERIFY(page->isHidden());
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(r.writes.size(), size_t(1));
  }

  // An exception reply ends the wait: the operator's edits stay on the enabled page, and the
  // controls the rules disable stay disabled.
  void refusedWriteReenablesThePageWithTheEdits() {
    TRecorder r;
    auto page = MakePage(r);
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    // The names of the disabled controls are noted before the write and compared after the
    // refusal. Simply enabling every control after the wait would fail here, because it would also
    // open those the rules keep closed.
    QStringList disabled;
    for (QWidget *w : page->findChildren<QWidget *>())
      if (!w->isEnabled())
        disabled << w->objectName();
    Find<QSpinBox>(*page, "par1")->setValue(222);
    QTest::mouseClick(Find<QPushButton>(*page, "Button4"), Qt::LeftButton);
    page->HandleWriteReply(101, panel::TWriteOutcome::woExceptionReply, 2);
    QCOMPARE(r.toldOperator,
             QString("O controlador recusou a gravação dos parâmetros: exceção 2 (endereço de "
                     "dados ilegal)."));
    QVERIFY(!page->isHidden());
    QVERIFY(!page->Writing());
    QVERIFY(Find<QPushButton>(*page, "Button4")->isEnabled());
    QVERIFY(!Find<QLabel>(*page, "Gravando")->isVisibleTo(page.get()));
    QCOMPARE(Find<QSpinBox>(*page, "par1")->value(), 222);
    QStringList after;
    for (QWidget *w : page->findChildren<QWidget *>())
      if (!w->isEnabled())
        after << w->objectName();
    QCOMPARE(after, disabled);
  }

  void enterPressesOk() {
    TRecorder r;
    auto page = MakePage(r);
    // Keyboard focus needs a window on the screen, so the page is shown and awaited before the
    // editor is focused.
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    auto *par1 = Find<QSpinBox>(*page, "par1");
    par1->setFocus();
    par1->selectAll();
    QTest::keyClicks(par1, "205");
    QTest::keyClick(par1, Qt::Key_Return);
    QCOMPARE(r.writes.size(), size_t(1));
    QCOMPARE(r.writes[0][ParamIndex(401)], std::uint16_t(205));
  }

  // What is typed reaches the register as the operator meant it, or nothing is written and the
  // operator is told which field holds what: a point is a decimal mark under pt_BR too, a
  // whole-number field takes no separator, an emptied editor is no 0. The text stays in the
  // editor after Tab, and "Ok" by Enter (the editor keeps the focus) or by a click agrees.
  void typedTextReachesTheRegisterOrIsRefused_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("written"); // the register's value; -1: nothing written
    QTest::addColumn<QString>("told");
    // The value in a row is in register units, so "2.5" in a field with two decimals is expected
    // as 250. When no message is given, the test demands that the operator was told nothing.
    const auto row = [](const char *name, const char *editor, const char *typed, bool enter,
                        int written, const QString &told = {}) {
      QTest::newRow(name) << QString(editor) << QString::fromUtf8(typed) << enter << written
                          << told;
    };
    row("point decimal, Tab and click", "par40", "2.5", false, 250);
    row("point decimal, Enter", "par40", "2.5", true, 250);
    row("comma decimal", "par40", "1,5", false, 150);
    row("point in 419", "par19", "3.07", true, 307);
    row("whole", "par44", "13800", true, 13800);
    // Under the Brazilian locale the point could be read as a thousands mark, giving 13800, or as
    // a decimal mark, giving 13.8. The page refuses the text instead of choosing between them.
    row("whole with a point", "par44", "13.800", false, -1,
        "O campo “Relação de TP: Primário (Volts)” diz “13.800”, que não é um número inteiro "
        "(sem ponto nem vírgula). Nada foi gravado.");
    row("whole with a comma, Enter", "par16", "13,8", true, -1,
        "O campo “Tempo de espera” diz “13,8”, que não é um número inteiro (sem ponto nem "
        "vírgula). Nada foi gravado.");
    row("letters", "par40", "abc", false, -1,
        "O campo “Pressão: Pressão mínima (Bar)” diz “abc”, que não é um número. Nada foi "
        "gravado.");
    row("two separators", "par40", "1.000,5", true, -1,
        "O campo “Pressão: Pressão mínima (Bar)” diz “1.000,5”, que não é um número. Nada foi "
        "gravado.");
    row("emptied, click", "par1", "", false, -1,
        "O campo “Tensão min. Rede” está vazio; digite um número. Nada foi gravado.");
    row("emptied, Enter", "par1", "", true, -1,
        "O campo “Tensão min. Rede” está vazio; digite um número. Nada foi gravado.");
    // The maximum of par25 is 120. The text is refused with its range, neither cut to "30" while
    // typing nor lowered to 120.
    row("beyond the editor", "par25", "300", true, -1,
        "O campo “Entrada auxiliar 1: Tempo de atraso” diz “300”, fora da faixa de 0 a 120. "
        "Nada foi gravado.");
  }

  void typedTextReachesTheRegisterOrIsRefused() {
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(int, written);
    QFETCH(QString, told);
    TRecorder r;
    auto page = MakePage(r);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    auto *e = Find<QAbstractSpinBox>(*page, editor);
    e->setFocus();
    e->selectAll();
    // Empties the editor first, which matters for the rows that type nothing: without it they
    // would keep the value that was read.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, typed);
    if (enter) {
      QTest::keyClick(e, Qt::Key_Return);
    } else {
      QTest::keyClick(e, Qt::Key_Tab);
      // Tab shows what the editor took ("2,50", never "25,00"), or keeps a refused text.
      const QString shown = written < 0 ? typed
                            : editor == "par40"
                                ? QString::number(written / 100.0, 'f', 2).replace('.', ',')
                                : QString::number(written);
      QCOMPARE(e->text(), shown);
      QTest::mouseClick(Find<QPushButton>(*page, "Button4"), Qt::LeftButton);
    }
    QCOMPARE(r.toldOperator, told);
    if (written < 0) {
      QVERIFY(r.writes.empty());
      QVERIFY(!page->Writing());
      QCOMPARE(e->text(), typed); // still there to be mended
      return;
    }
    QCOMPARE(r.writes.size(), size_t(1));
    // The register follows from the editor's name: "par40" gives 40 + 400 = 440.
    const auto reg = static_cast<std::uint16_t>(editor.mid(3).toInt() + 400);
    QCOMPARE(int(r.writes[0][ParamIndex(reg)]), written);
    // A neighbouring register must still hold the value that was read, so the edit changed its own
    // register and not this one.
    QCOMPARE(r.writes[0][ParamIndex(402)], std::uint16_t(250));
  }

  // Enter presses "Ok" from the editors, but a button that has the focus is the one pressed.
  void enterOnAFocusedButton_data() {
    QTest::addColumn<QString>("button");
    // The expected number of writes also stands for the state of the page afterwards: 0 means
    // closed, 1 means still open and waiting.
    QTest::addColumn<size_t>("writes");
    QTest::newRow("Cancela") << "Button5" << size_t(0);
    QTest::newRow("Ok") << "Button4" << size_t(1);
  }

  void enterOnAFocusedButton() {
    QFETCH(QString, button);
    QFETCH(size_t, writes);
    TRecorder r;
    auto page = MakePage(r);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    auto *b = Find<QPushButton>(*page, button);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(r.writes.size(), writes);
    // "Cancela" closes at once; "Ok" waits for the controller's confirmation.
    QCOMPARE(page->isHidden(), writes == 0);
    QCOMPARE(page->Writing(), writes == 1);
  }

  void cancelSendsNothing() {
    TRecorder r;
    auto page = MakePage(r);
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    Find<QSpinBox>(*page, "par1")->setValue(222);
    QTest::mouseClick(Find<QPushButton>(*page, "Button5"), Qt::LeftButton);
    QVERIFY(page->isHidden());
    QVERIFY(r.writes.empty());
    // Opening again must fill the editors from the new block: par1 shows 190, not the abandoned
    // 222.
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    QCOMPARE(Find<QSpinBox>(*page, "par1")->value(), 190);
  }

  void failedReadNeverOpens() {
    TRecorder r;
    auto page = MakePage(r);
    QSignalSpy shown(page.get(), &Panel3::PageShown);
    // The block has the full length of 47, so it is the failure flag, not a short answer, that
    // keeps the page closed. The empty call log also shows that the refresh timer was left alone.
    QVERIFY(!page->HandleParameterRead(false, std::vector<std::uint16_t>(47, 0)));
    QCOMPARE(r.toldOperator, QString("O controlador não respondeu à leitura dos parâmetros."));
    QVERIFY(page->isHidden());
    QCOMPARE(shown.count(), 0);
    QVERIFY(r.calls.empty());
  }

  void refusedWriteKeepsThePageOpen() {
    TRecorder r;
    auto page = MakePage(r);
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    // Here the write hook itself throws, unlike a refusal that arrives later as a reply. The page
    // must catch the exception, pass its text to ShowError and stay open.
    r.failWrite = true;
    QTest::mouseClick(Find<QPushButton>(*page, "Button4"), Qt::LeftButton);
    QCOMPARE(r.error, QString("There is no active connection"));
    QVERIFY(!page->isHidden());
  }

  void menuCommand() {
    TRecorder r;
    auto page = MakePage(r);
    page->Programao1Click(false);
    page->Programao1Click(true);
    // The two commands together ask for one read and compose the display twice. The page is still
    // hidden because the command only requests the parameters; opening waits for
    // HandleParameterRead.
    QCOMPARE(r.calls, QList<QString>({"compose", "read", "compose"}));
    QVERIFY(page->isHidden());
  }

  // Saves a picture of the filled page when Z48_SCREENSHOTS names a folder.
  void screenshot() {
    const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS");
    if (folder.isEmpty())
      QSKIP("Z48_SCREENSHOTS not set");
    TRecorder r;
    auto page = MakePage(r);
    QVERIFY(page->HandleParameterRead(true, ControllerBlock()));
    QVERIFY(page->grab().save(folder + "/parameter-page.png"));
    // The second picture is taken between the write and its reply, while the controls are disabled
    // and "Gravando..." is showing. No reply is ever sent, so the page stays in that state until
    // it is destroyed.
    QTest::mouseClick(Find<QPushButton>(*page, "Button4"), Qt::LeftButton);
    QVERIFY(page->Writing());
    QVERIFY(page->grab().save(folder + "/parameter-page-writing.png"));
  }
};

// Supplies main() with the QApplication that widgets need. The .moc file must be included after
// the class, since Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(ParameterPageTest)
#include "parameter_page_test.moc"
