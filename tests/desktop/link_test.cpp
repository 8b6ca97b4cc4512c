// SPDX-License-Identifier: GPL-3.0-or-later
// Links: the label that behaves as one, and GoFor handing an address to the desktop.

#include "desktop/go_for.h"
#include "desktop/link_label.h"

#include <QMouseEvent>
#include <QTest>

class LinkTest : public QObject {
  Q_OBJECT

private slots:
  void goForSaysWhetherTheAddressWasTaken() {
    QList<QUrl> handed;
    const desktop::TUrlOpener taking = [&](const QUrl &url) {
      handed << url;
      return true;
    };
    const desktop::TUrlOpener refusing = [&](const QUrl &url) {
      handed << url;
      return false;
    };
    QVERIFY(desktop::GoFor(QUrl("http://www.example.com"), taking));
    QVERIFY(!desktop::GoFor(QUrl("mailto:a@example.com"), refusing));
    QVERIFY(!desktop::GoFor(QUrl("http://exa mple.com", QUrl::StrictMode), taking)); // not valid
    QVERIFY(!desktop::GoFor(QUrl("http://www.example.com"), nullptr));
    QCOMPARE(handed, (QList<QUrl>{QUrl("http://www.example.com"), QUrl("mailto:a@example.com")}));
  }

  // Only a left-button release over the label is a click.
  void labelLooksAndClicksLikeALink() {
    int clicks = 0;
    desktop::TLinkLabel label(
        "www.example.com", "Página", [&] { ++clicks; }, nullptr);
    label.resize(120, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QCOMPARE(label.toolTip(), QString("Página"));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(label.font().underline());
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicks, 0);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(300, 5)); // let go off the link
    QCOMPARE(clicks, 1);
  }
};

QTEST_MAIN(LinkTest)
#include "link_test.moc"
