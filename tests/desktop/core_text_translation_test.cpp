// SPDX-License-Identifier: GPL-3.0-or-later
// The ports' texts of the Qt-free libraries as the windows show them: a refused port's
// explanation translated whole, the reason inside it and the holder's placeholder text too, and
// back to the exact Portuguese.
#include "common/port_refusal.h"
#include "common/system_reason.h"
#include "texts/language.h"
#include "texts/translate.h"
#include "loader/loader_protocol.h"

#include <QTest>

#include <cerrno>

// Builds port refusal texts and a loader message, then compares what Translate gives in each
// language. A text carries its source and arguments rather than a finished sentence, so the same
// objects are translated first in the row's language and again after the switch back to the
// default. The selected language outlasts a test, which is why it is reset after each one.
class CoreTextTranslationTest : public QObject {
  Q_OBJECT

private slots:
  // QtTest calls this after each data row too, also when a check has failed halfway, so no row
  // inherits another's language.
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), {}); }

  // QtTest pairs this with the test of the same name without _data. The columns follow the order
  // of the texts built there.
  void refusedPortsTranslateWithTheirReason_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("busy");
    QTest::addColumn<QString>("busyNameless");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("lost");
    QTest::newRow("en") << "en"
                        << "/dev/ttyUSB0: port in use by ModemManager (pid 812); close that "
                           "program and try again"
                        << "/dev/ttyUSB0: port in use by another program (pid 77); close that "
                           "program and try again"
                        << "(no port name): no such port; check the name and that the adapter "
                           "is plugged in"
                        << "input/output error on the device (EIO)";
    QTest::newRow("es") << "es"
                        << "/dev/ttyUSB0: puerto en uso por ModemManager (pid 812); cierre ese "
                           "programa e intente de nuevo"
                        << "/dev/ttyUSB0: puerto en uso por otro programa (pid 77); cierre ese "
                           "programa e intente de nuevo"
                        << "(puerto sin nombre): puerto inexistente; verifique el nombre y que el "
                           "adaptador esté conectado"
                        << "error de entrada/salida en el dispositivo (EIO)";
  }
  void refusedPortsTranslateWithTheirReason() {
    QFETCH(QString, code);
    QFETCH(QString, busy);
    QFETCH(QString, busyNameless);
    QFETCH(QString, missing);
    QFETCH(QString, lost);
    // An empty holder name calls for the placeholder, "another program" in English, while the pid
    // is still shown.
    const serialports::TPortHolder modemManager{"ModemManager", 812}, nameless{"", 77};
    const z48::TText texts[] = {
        serialports::ExplainOpenFailureText("/dev/ttyUSB0", EBUSY, &modemManager),
        serialports::ExplainOpenFailureText("/dev/ttyUSB0", EBUSY, &nameless),
        serialports::ExplainOpenFailureText("", ENOENT), serialports::SystemReason(EIO)};
    // Matched to texts by index, so both arrays must keep the same order and length.
    const QString expected[] = {busy, busyNameless, missing, lost};

    QVERIFY(texts::SwitchLanguage(code, {QStringLiteral("core")}));
    for (std::size_t i = 0; i < std::size(texts); ++i)
      QCOMPARE(texts::Translate(texts[i]), expected[i]);

    // Portuguese again: exactly the source, as the programs always showed it.
    QVERIFY(texts::SwitchLanguage(texts::DefaultLanguage(), {QStringLiteral("core")}));
    for (const z48::TText &text : texts)
      QCOMPARE(texts::Translate(text), QString::fromStdString(text.Portuguese()));
    // The loop above compares two results taken from the same text object; this literal fixes the
    // wording independently.
    QCOMPARE(texts::Translate(texts[0]),
             QString::fromUtf8("/dev/ttyUSB0: porta em uso por ModemManager (pid 812); feche esse "
                               "programa e tente de novo"));
  }

  // The carriage return inside a source (the message box's line break) survives the catalog.
  void aSourceWithALineBreakIsFound() {
    // The lookup needs the exact source, "\r" included; a catalog entry without that character
    // would not match, and the Portuguese would be shown.
    const z48::TText text("loader", loader::TLoaderProtocol::IncompatibleMessage);
    QVERIFY(texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("core")}));
    QCOMPARE(texts::Translate(text),
             QStringLiteral("The software you are trying to transfer is not compatible with the "
                            "microprocessor installed in the controller. \rAsk Qor how to obtain "
                            "the correct program."));
  }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(CoreTextTranslationTest)
#include "core_text_translation_test.moc"
