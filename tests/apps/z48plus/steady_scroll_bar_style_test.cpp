// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll bars kept as pictures look exactly as the application's style draws them, through the
// changes a growing list makes (range, value, size, hover, disabled), and one whose range moves
// without moving its handle is copied, not drawn again.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "apps/z48plus/steady_scroll_bar_style.h"

class SteadyScrollBarStyleTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QObject> owner_ = std::make_unique<QObject>();
  z48plus::TSteadyScrollBarStyle *style_ = nullptr;
  std::unique_ptr<QScrollBar> plain_, steady_;

  void Both(const std::function<void(QScrollBar &)> &change) {
    change(*plain_);
    change(*steady_);
  }

  void ExpectSamePicture(const char *when) {
    const QImage plain = plain_->grab().toImage();
    const QImage steady = steady_->grab().toImage();
    QVERIFY2(!plain.isNull() && plain.size() == steady.size(), when);
    QVERIFY2(plain == steady, when);
  }

private slots:
  void initTestCase() {
    style_ = new z48plus::TSteadyScrollBarStyle(owner_.get());
    for (auto *bar : {&plain_, &steady_}) {
      *bar = std::make_unique<QScrollBar>(Qt::Vertical);
      (*bar)->resize(16, 300);
      (*bar)->setRange(0, 100);
      (*bar)->setPageStep(25);
      (*bar)->show();
      QVERIFY(QTest::qWaitForWindowExposed(bar->get()));
    }
    steady_->setStyle(style_);
  }

  void looksAsTheApplicationsStyleDraws() {
    ExpectSamePicture("first drawing");
    Both([](QScrollBar &b) { b.setValue(100); });
    ExpectSamePicture("at the end");
    Both([](QScrollBar &b) { b.setRange(0, 5000); });
    ExpectSamePicture("a longer list");
    Both([](QScrollBar &b) { b.setValue(2500); });
    ExpectSamePicture("in the middle");
    Both([](QScrollBar &b) { b.resize(16, 180); });
    ExpectSamePicture("shorter");
    Both([](QScrollBar &b) { b.setEnabled(false); });
    ExpectSamePicture("disabled");
    Both([](QScrollBar &b) { b.setEnabled(true); });
    Both([](QScrollBar &b) {
      b.setOrientation(Qt::Horizontal);
      b.resize(300, 16);
    });
    ExpectSamePicture("horizontal");
    Both([](QScrollBar &b) {
      b.setOrientation(Qt::Vertical);
      b.resize(16, 300);
    });
    ExpectSamePicture("vertical again");
  }

  void aRangeThatMovesNoPixelIsCopied() {
    Both([](QScrollBar &b) {
      b.setRange(0, 100000);
      b.setValue(100000);
    });
    ExpectSamePicture("settled");
    const int rendered = style_->Rendered();
    // A list of a hundred thousand rows growing by a few: the handle stays where it is.
    for (int grown = 1; grown <= 5; ++grown)
      Both([&](QScrollBar &b) {
        b.setRange(0, 100000 + grown);
        b.setValue(100000 + grown);
      });
    ExpectSamePicture("grown by five rows");
    QCOMPARE(style_->Rendered(), rendered);
    // Moved by a page: drawn again.
    Both([](QScrollBar &b) { b.setValue(20000); });
    ExpectSamePicture("moved");
    QVERIFY(style_->Rendered() > rendered);
  }

  void cleanupTestCase() {
    steady_.reset(); // before its style
    plain_.reset();
    owner_.reset();
  }
};

QTEST_MAIN(SteadyScrollBarStyleTest)
#include "steady_scroll_bar_style_test.moc"
