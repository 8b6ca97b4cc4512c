// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of Teklo in each language: opened in Portuguese and switched to English and
// Spanish while open, and opened anew in each, no text it shows is still the Portuguese one
// (but for those that read the same in every language), none is cut, and switching back gives
// the Portuguese exactly as before.
#include <QTest>

#include <functional>
#include <memory>

#include "apps/teklo/about_box.h"
#include "apps/teklo/bootloader_window.h"
#include "apps/teklo/port_setup_dialog.h"
#include "apps/teklo/teklo_resources.h"
#include "texts/language.h"
#include "support/shown_texts.h"

using z48test::ShownTexts;
using z48test::TShownText;

namespace {

const QStringList kCatalogs{QStringLiteral("teklo"), QStringLiteral("shared"),
                            QStringLiteral("core")};

void Choose(const QString &code) {
  QVERIFY(texts::SwitchLanguage(code, kCatalogs));
  // LanguageChange is sent at once; the layouts that follow the new texts are posted.
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
}

QStringList Cut(QWidget *w) {
  return z48test::Described(z48test::CutTexts(w));
}

struct TWindowCase {
  const char *name;
  // False for a modal dialog made anew each time it opens: checked as opened in each language.
  bool staysOpen;
  std::function<std::unique_ptr<QWidget>()> open;
};

std::vector<TWindowCase> Windows() {
  return {
      {"loader window", true, [] { return std::unique_ptr<QWidget>(new teklo::TForm1); }},
      {"port dialog", false,
       [] {
         return std::unique_ptr<QWidget>(new teklo::TPortSetupDialog(
             QStringLiteral("/dev/ttyUSB0"), {QStringLiteral("/dev/ttyUSB0")}));
       }},
      {"about box", true, [] { return std::unique_ptr<QWidget>(new teklo::TAboutBox); }},
  };
}

} // namespace

class TekloLanguageWalkTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { teklo::InitResources(); }
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), kCatalogs); }

  void everyWindowSpeaksTheChosenLanguage_data() { z48test::AddLanguageRows(Windows()); }
  void everyWindowSpeaksTheChosenLanguage() {
    QFETCH(int, window);
    QFETCH(QString, code);
    const TWindowCase c = Windows()[static_cast<std::size_t>(window)];
    const QSet<QString> same = z48test::SameIn(code);

    Choose(texts::DefaultLanguage());
    std::unique_ptr<QWidget> w = c.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const std::vector<TShownText> portuguese = ShownTexts(w.get());
    QVERIFY2(Cut(w.get()).isEmpty(), qPrintable(z48test::Lines(Cut(w.get()))));

    if (c.staysOpen) {
      Choose(code);
      const QStringList left = z48test::Untranslated(portuguese, ShownTexts(w.get()), same);
      QVERIFY2(left.isEmpty(),
               qPrintable("still Portuguese after switching:\n" + z48test::Lines(left)));
      QVERIFY2(Cut(w.get()).isEmpty(), qPrintable(z48test::Lines(Cut(w.get()))));

      Choose(texts::DefaultLanguage());
      const QStringList changed =
          z48test::Changes(z48test::Described(portuguese), z48test::Described(ShownTexts(w.get())));
      QVERIFY2(changed.isEmpty(), qPrintable(z48test::Lines(changed)));
    }

    w.reset();
    Choose(code);
    std::unique_ptr<QWidget> again = c.open();
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    const QStringList leftNew = z48test::Untranslated(portuguese, ShownTexts(again.get()), same);
    QVERIFY2(leftNew.isEmpty(),
             qPrintable("Portuguese in a new window:\n" + z48test::Lines(leftNew)));
    QVERIFY2(Cut(again.get()).isEmpty(), qPrintable(z48test::Lines(Cut(again.get()))));
    QVERIFY(z48test::SaveForTheDocumentation(again.get(), code, "teklo", c.name));
  }
};

QTEST_MAIN(TekloLanguageWalkTest)
#include "teklo_language_walk_test.moc"
