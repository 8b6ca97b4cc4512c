// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: caption and size, the pairs it shows, the two links and what they hand to the
// desktop, and a refused address.

#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

#include "apps/z48plus/about_box.h"

using z48plus::TAboutBox;

// Receives the URLs that QDesktopServices hands to a registered scheme handler, so a test sees
// what the real desktop path would open without starting a browser or a mail program.
class TUrlCatcher : public QObject {
  Q_OBJECT

public slots:
  void open(const QUrl &url) { urls << url; }

public:
  QList<QUrl> urls;
};

class TAboutBoxTest : public QObject {
  Q_OBJECT

private slots:
  void captionSizeAndPairs();
  void linksLookLikeLinks();
  void addressUrls_data();
  void addressUrls();
  void clicksOpenThroughTheDesktop();
  void refusedAddressShowsErrorAndStaysOpen();
  void okCloses();
  void centredOnTheScreenWhereverItsOwnerIs();
  void paintsWhitePanelAndPicture();
};

namespace {

QStringList PanelTexts(const TAboutBox &box) {
  QStringList texts;
  for (const QLabel *label : box.findChildren<QLabel *>())
    texts << label->text();
  return texts;
}

} // namespace

void TAboutBoxTest::captionSizeAndPairs() {
  TAboutBox box;
  QCOMPARE(box.windowTitle(), QStringLiteral("Sobre O Z48Plus CR"));
  QCOMPARE(box.size(), QSize(246, 395));
  QCOMPARE(box.minimumSize(), box.maximumSize());

  // Captions in order, each value right below its caption.
  const QStringList expected{"Nome do Programa:",
                             "Z48Plus Zavorora Rirado",
                             QString::fromUtf8("Versão:"),
                             "1.00",
                             "Autor:",
                             "Carlos Exemplo",
                             "Empresa:",
                             QString::fromUtf8("Example Automação Ltda."),
                             "Website:",
                             "www.example.com",
                             "Suporte:",
                             "suporte@example.com"};
  QCOMPARE(PanelTexts(box), expected);
  QList<QLabel *> labels = box.findChildren<QLabel *>();
  for (qsizetype i = 1; i < labels.size(); ++i)
    QVERIFY2(labels[i]->y() > labels[i - 1]->y(), qPrintable(labels[i]->text()));
}

void TAboutBoxTest::linksLookLikeLinks() {
  TAboutBox box;
  struct {
    QLabel *link;
    const char *hint;
  } const links[] = {{box.WebLink(), "Página da Qor na internet"},
                     {box.SupportLink(), "Suporte técnico via e-mail"}};
  for (const auto &l : links) {
    QCOMPARE(l.link->toolTip(), QString::fromUtf8(l.hint));
    QCOMPARE(l.link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(l.link->palette().color(QPalette::WindowText), QColor(Qt::blue));
  }
  QCOMPARE(box.WebLink()->objectName(), QStringLiteral("Label6"));
  QCOMPARE(box.SupportLink()->objectName(), QStringLiteral("Label9"));
}

void TAboutBoxTest::addressUrls_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QByteArray>("encoded");
  // Written out by hand: "ç" is C3 A7 and "õ" C3 B5 in UTF-8; "/" is not allowed raw in a
  // mailto header value and becomes %2F.
  QTest::newRow("web") << "www.example.com" << QByteArray("http://www.example.com");
  QTest::newRow("web with scheme")
      << "https://www.example.com/z48" << QByteArray("https://www.example.com/z48");
  QTest::newRow("support mail")
      << QString::fromUtf8("mailto:suporte@example.com?subject=Suporte/Informações")
      << QByteArray("mailto:suporte@example.com?subject=Suporte%2FInforma%C3%A7%C3%B5es");
  QTest::newRow("space and question mark in a value, two fields")
      << QString::fromUtf8("mailto:a@example.com?subject=Olá mundo?&body=x")
      << QByteArray("mailto:a@example.com?subject=Ol%C3%A1%20mundo%3F&body=x");
  QTest::newRow("mail without headers")
      << "mailto:suporte@example.com" << QByteArray("mailto:suporte@example.com");
}

void TAboutBoxTest::addressUrls() {
  QFETCH(QString, address);
  QFETCH(QByteArray, encoded);
  QCOMPARE(TAboutBox::AddressUrl(address).toEncoded(), encoded);
}

void TAboutBoxTest::clicksOpenThroughTheDesktop() {
  // The box's default opener is the desktop's: scheme handlers registered here receive what a
  // click hands over.
  TUrlCatcher catcher;
  for (const char *scheme : {"http", "mailto"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
  {
    TAboutBox box;
    int errors = 0;
    box.ShowError = [&](const QString &) { ++errors; };
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // A right click is no click.
    QTest::mouseClick(box.WebLink(), Qt::RightButton);
    QTest::mouseClick(box.WebLink(), Qt::LeftButton);
    QTest::mouseClick(box.SupportLink(), Qt::LeftButton);
    QCOMPARE(errors, 0);
    QVERIFY(box.isVisible());
  }
  for (const char *scheme : {"http", "mailto"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  QCOMPARE(catcher.urls.size(), 2);
  QCOMPARE(catcher.urls[0].toEncoded(), QByteArray("http://www.example.com"));
  QCOMPARE(catcher.urls[1].toEncoded(),
           QByteArray("mailto:suporte@example.com?subject=Suporte%2FInforma%C3%A7%C3%B5es"));
  QCOMPARE(catcher.urls[1].query(QUrl::FullyDecoded),
           QString::fromUtf8("subject=Suporte/Informações"));
}

void TAboutBoxTest::refusedAddressShowsErrorAndStaysOpen() {
  TAboutBox box;
  box.Opener = [](const QUrl &) { return false; };
  QStringList errors;
  box.ShowError = [&](const QString &message) { errors << message; };
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QSignalSpy finished(&box, &QDialog::finished);

  box.Label6Click();
  box.Label9Click();
  QCOMPARE(errors, QStringList({QString::fromUtf8("Nenhum programa está configurado para abrir o "
                                                  "endereço \"www.example.com\"."),
                                QString::fromUtf8("Nenhum programa está configurado para abrir o "
                                                  "endereço \"mailto:suporte@example.com?subject="
                                                  "Suporte/Informações\".")}));
  QVERIFY(box.isVisible());
  QCOMPARE(finished.count(), 0);

  // GoFor itself raises with the same text.
  try {
    box.GoFor(QStringLiteral("www.example.com"));
    QFAIL("GoFor did not raise");
  } catch (const std::runtime_error &error) {
    QCOMPARE(QString::fromUtf8(error.what()), errors[0]);
  }
}

void TAboutBoxTest::okCloses() {
  TAboutBox box;
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QVERIFY(box.OKButton()->isDefault());
  QCOMPARE(box.OKButton()->text(), QStringLiteral("OK"));
  QSignalSpy accepted(&box, &QDialog::accepted);
  QTest::keyClick(&box, Qt::Key_Return);
  QCOMPARE(accepted.count(), 1);
  QVERIFY(!box.isVisible());
}

void TAboutBoxTest::centredOnTheScreenWhereverItsOwnerIs() {
  // The owner sits in a corner: a box centred over it would be far from the screen's centre.
  QWidget owner;
  owner.setGeometry(0, 0, 300, 200);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  TAboutBox box(&owner);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QPoint screenCentre = box.screen()->availableGeometry().center();
  QVERIFY2((box.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
           qPrintable(QStringLiteral("box at %1,%2").arg(box.x()).arg(box.y())));
}

void TAboutBoxTest::paintsWhitePanelAndPicture() {
  TAboutBox box;
  QImage image(box.size(), QImage::Format_RGB32);
  box.render(&image);
  const QWidget *panel = box.findChild<QWidget *>(QStringLiteral("Panel1"));
  QVERIFY(panel);
  // Inside the panel, clear of its bevel, labels and picture: white.
  QCOMPARE(QColor(image.pixel(panel->x() + 4, panel->y() + panel->height() - 5)),
           QColor(Qt::white));
  // The picture draws the controller's dark front with the LCD's aqua text on it.
  const QWidget *picture = box.findChild<QWidget *>(QStringLiteral("ProgramIcon"));
  QVERIFY(picture);
  const QRect area = picture->geometry().translated(panel->pos());
  int dark = 0;
  int aqua = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c(image.pixel(x, y));
      dark += c.lightness() < 90;
      aqua += c.red() < 60 && c.green() > 200 && c.blue() > 200;
    }
  QVERIFY2(dark > area.width() * area.height() / 2, qPrintable(QString::number(dark)));
  QVERIFY2(aqua > 20, qPrintable(QString::number(aqua)));
}

QTEST_MAIN(TAboutBoxTest)
#include "about_box_test.moc"
