// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "adapters/ini_text.h"

using panel::IniText;

// QSettings' own reader is the judge: whatever IniText writes must read back equal.
class IniTextTest : public QObject {
  Q_OBJECT

  static QSettings *ReadBack(QTemporaryDir &dir, const QByteArray &text, const QString &name) {
    const QString path = dir.path() + "/" + name + ".conf";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
      return nullptr;
    f.write(text);
    // Closing flushes the buffered bytes, so the QSettings created next reads the complete file.
    f.close();
    // The caller owns the returned object; both tests hold it in a unique_ptr declared after the
    // directory, so it is destroyed before the directory is removed.
    return new QSettings(path, QSettings::IniFormat);
  }

private slots:
  // The form QSettings itself writes for the panel's group.
  void panelGroupLayout() {
    const QMap<QString, QVariant> values{{"Software\\QOR\\Z48Plus\\P01/Porta", "COM1"},
                                         {"Software\\QOR\\Z48Plus\\P01/G1TXT", "Gerador 01  "}};
    // QMap iterates in key order, so G1TXT is expected before Porta although it is listed second.
    // Its trailing blanks are what call for the quotes.
    QCOMPARE(IniText(values),
             QByteArray("[Software%5CQOR%5CZ48Plus%5CP01]\nG1TXT=\"Gerador 01  \"\nPorta=COM1\n"));
  }

  void textsReadBackEqual_data() {
    QTest::addColumn<QString>("text");
    // The control-character text is split into two literals because a and b are hex digits and
    // would otherwise be taken into the \x01 escape. The last text is four characters, a backslash
    // followed by x41, and must not come back as "A".
    const QStringList texts{"plain",
                            " lead",
                            "trail ",
                            "a;b",
                            "a,b",
                            "a=b",
                            "q\"x",
                            "back\\slash",
                            "tab\there",
                            "nl\nx",
                            "cr\rx",
                            QString("ctl\x01"
                                    "ab"),
                            "ção Ñ €",
                            "@at",
                            "@@",
                            "#hash",
                            "",
                            "x y",
                            "[sec]",
                            "\"quoted\"",
                            "Gerador 01      ",
                            "    ",
                            "a, \"b\"; c",
                            "\\x41"};
    // Rows are named by index, so a failure in row 16 means the empty text.
    for (qsizetype i = 0; i < texts.size(); ++i)
      QTest::newRow(qPrintable(QString::number(i))) << texts[i];
  }

  void textsReadBackEqual() {
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString key = "Software\\QOR\\Z48Plus\\P01/G1TXT";
    std::unique_ptr<QSettings> s(ReadBack(dir, IniText({{key, text}}), "t"));
    QVERIFY(s);
    const QVariant v = s->value(key);
    // An unescaped "a,b" would come back as a string list, and a missing key as an invalid variant
    // whose toString() is empty, which the empty text alone would not reveal.
    QCOMPARE(v.typeId(), int(QMetaType::QString));
    QCOMPARE(v.toString(), text);
  }

  // Keys the panel does not own come back too: other groups, keys without a group, lists.
  void foreignKeysReadBackEqual() {
    // QSettings files keep keys without a group under [General], so "top" and "General/k" must
    // stay distinct. The comma inside "b, c" must not split the list into four.
    const QMap<QString, QVariant> values{{"top", "t"},
                                         {"General/k", "g"},
                                         {"Outro/sub/chave", "x"},
                                         {"Outro/lista", QStringList{"a", "b, c", "d"}},
                                         {"Outro/espaço", "y"}};
    QTemporaryDir dir;
    std::unique_ptr<QSettings> s(ReadBack(dir, IniText(values), "f"));
    QVERIFY(s);
    // The loop below looks up expected keys only; the count also catches extra ones.
    QCOMPARE(s->allKeys().size(), values.size());
    for (auto it = values.begin(); it != values.end(); ++it)
      QCOMPARE(s->value(it.key()), it.value());
  }
};

QTEST_GUILESS_MAIN(IniTextTest)
#include "ini_text_test.moc"
