// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the panel in each language: opened in Portuguese and switched to English and
// Spanish while open, and opened anew in each, no text the window shows is still the
// Portuguese one (but for the texts that read the same in every language, listed below), none
// is cut, and switching back gives the Portuguese exactly as before.
#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

#include "apps/z48plus/about_box.h"
#include "apps/z48plus/bus_scan_dialog.h"
#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/generator_dialog.h"
#include "apps/z48plus/history_window.h"
#include "apps/z48plus/line_window.h"
#include "apps/z48plus/operations_window.h"
#include "apps/z48plus/param_compare_dialog.h"
#include "apps/z48plus/param_history_dialog.h"
#include "apps/z48plus/parameter_page.h"
#include "texts/language.h"
#include "modbus/modbus_connection.h"
#include "panel/settings/generator_list.h"
#include "support/shown_texts.h"
#include "window_fixture.h"

using z48test::ShownTexts;
using z48test::TShownText;

namespace {

void Choose(const QString &code) {
  QVERIFY(z48test::SwitchPanelLanguage(code));
}

// The operator's generator names, as the list is first filled and as the windows show them.
bool IsGeneratorName(const QString &text) {
  static const QRegularExpression name(QStringLiteral("^(\\d+ - )?Gerador 0?\\d( \\(\\d+\\))?$"));
  return name.match(text).hasMatch();
}

QStringList LeftPortuguese(const std::vector<TShownText> &portuguese,
                           const std::vector<TShownText> &shown, const QSet<QString> &same) {
  QStringList left = z48test::Untranslated(portuguese, shown, same);
  left.removeIf([](const QString &line) {
    return IsGeneratorName(line.section(QStringLiteral(": \""), 1).chopped(1));
  });
  return left;
}

QStringList Cut(QWidget *w) {
  return z48test::Described(z48test::CutTexts(w));
}

// A window of the panel as the operator opens it; `open` makes it (in the language chosen now)
// and returns it shown, owned by `keep` or by the harness's main window.
struct TWindowCase {
  const char *name;
  // False for a modal dialog made anew each time it opens: the menus cannot be reached while it
  // is up, so it is checked as opened in each language only.
  bool staysOpen;
  std::function<QWidget *(z48test::TWindowHarness &, std::unique_ptr<QWidget> &keep)> open;
};

std::vector<TWindowCase> Windows() {
  return {
      {"main window", true,
       [](z48test::TWindowHarness &h, std::unique_ptr<QWidget> &) {
         return static_cast<QWidget *>(h.window.get());
       }},
      {"line window", true,
       [](z48test::TWindowHarness &h, std::unique_ptr<QWidget> &) {
         h.window->MenuItem(QStringLiteral("LinhaModbus1"))->trigger();
         return static_cast<QWidget *>(h.window->LineWindow());
       }},
      {"history window", true,
       [](z48test::TWindowHarness &h, std::unique_ptr<QWidget> &) {
         h.window->MenuItem(QStringLiteral("Historico1"))->trigger();
         return static_cast<QWidget *>(h.window->HistoryWindow());
       }},
      {"operations window", true,
       [](z48test::TWindowHarness &h, std::unique_ptr<QWidget> &) {
         h.window->Operacao1Click();
         return static_cast<QWidget *>(h.window->OperationsWindow());
       }},
      {"parameter page", true,
       [](z48test::TWindowHarness &, std::unique_ptr<QWidget> &keep) {
         keep = std::make_unique<z48plus::Panel3>(z48plus::Panel3::THooks{});
         return keep.get();
       }},
      {"connection dialog", false,
       [](z48test::TWindowHarness &, std::unique_ptr<QWidget> &keep) {
         keep = std::make_unique<z48plus::TModbusConnectionEditForm>();
         return keep.get();
       }},
      {"generator dialog", true,
       [](z48test::TWindowHarness &h, std::unique_ptr<QWidget> &keep) {
         keep = std::make_unique<z48plus::TCadGer>(h.Panel().GeneratorList, [] {});
         return keep.get();
       }},
      {"bus scan dialog", true,
       [](z48test::TWindowHarness &h, std::unique_ptr<QWidget> &keep) {
         static modbus::TModbusConnection closed;
         z48plus::TBusScanDialog::THost host;
         host.PanelConnection = &closed;
         host.Online = [] { return false; };
         host.List = &h.Panel().GeneratorList;
         host.ListChanged = [] {};
         host.Ask = [](const QString &, const QString &) { return false; };
         keep = std::make_unique<z48plus::TBusScanDialog>(host);
         return keep.get();
       }},
      {"about box", true,
       [](z48test::TWindowHarness &, std::unique_ptr<QWidget> &keep) {
         keep = std::make_unique<z48plus::TAboutBox>();
         return keep.get();
       }},
      {"parameter comparison", true,
       [](z48test::TWindowHarness &, std::unique_ptr<QWidget> &keep) {
         keep = std::make_unique<z48plus::TParamCompareDialog>();
         return keep.get();
       }},
      {"parameter history", true,
       [](z48test::TWindowHarness &, std::unique_ptr<QWidget> &keep) {
         keep = std::make_unique<z48plus::TParamHistoryDialog>();
         return keep.get();
       }},
  };
}

} // namespace

class LanguageWalkTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { z48test::SwitchPanelLanguage(texts::DefaultLanguage()); }

  void everyWindowSpeaksTheChosenLanguage_data() { z48test::AddLanguageRows(Windows()); }
  void everyWindowSpeaksTheChosenLanguage() {
    QFETCH(int, window);
    QFETCH(QString, code);
    const TWindowCase c = Windows()[static_cast<std::size_t>(window)];
    const QSet<QString> same = z48test::SameIn(code);

    Choose(texts::DefaultLanguage());
    z48test::TWindowHarness h;
    h.Start();
    std::unique_ptr<QWidget> keep;
    QWidget *w = c.open(h, keep);
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const std::vector<TShownText> portuguese = ShownTexts(w);
    QVERIFY2(Cut(w).isEmpty(), qPrintable(z48test::Lines(Cut(w))));

    if (c.staysOpen) {
      // Switched while open.
      Choose(code);
      const QStringList left = LeftPortuguese(portuguese, ShownTexts(w), same);
      QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still Portuguese after switching:\n") +
                                          z48test::Lines(left)));
      QVERIFY2(Cut(w).isEmpty(), qPrintable(z48test::Lines(Cut(w))));

      // Back: the Portuguese exactly as it was.
      Choose(texts::DefaultLanguage());
      const QStringList changed =
          z48test::Changes(z48test::Described(portuguese), z48test::Described(ShownTexts(w)));
      QVERIFY2(changed.isEmpty(), qPrintable(z48test::Lines(changed)));
    }

    // Opened anew in the language.
    keep.reset();
    Choose(code);
    z48test::TWindowHarness fresh;
    fresh.Start();
    QWidget *again = c.open(fresh, keep);
    QVERIFY(again);
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again));
    const QStringList leftNew = LeftPortuguese(portuguese, ShownTexts(again), same);
    QVERIFY2(leftNew.isEmpty(),
             qPrintable(QStringLiteral("Portuguese in a new window:\n") + z48test::Lines(leftNew)));
    QVERIFY2(Cut(again).isEmpty(), qPrintable(z48test::Lines(Cut(again))));
    QVERIFY(z48test::SaveForTheDocumentation(again, code, "z48plus", c.name));
  }
};

QTEST_MAIN(LanguageWalkTest)
#include "language_walk_test.moc"
