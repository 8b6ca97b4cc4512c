// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/text_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

// Controls laid out with fixed geometry, as the parameter page and the dialogs are.
class TextFitTest : public QObject {
  Q_OBJECT

private:
  static qreal Advance(const QWidget *w, const QString &text) {
    return QFontMetricsF(w->font()).horizontalAdvance(text);
  }
  // The edit field of a closed combo box, where its current item is drawn.
  static int FieldWidth(QComboBox *box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box)
        .width();
  }

private slots:
  void textsThatDoNotFitGetASmallerFontInPlace() {
    QWidget page;
    QFont f = page.font();
    f.setPointSize(11); // a large desktop font
    page.setFont(f);
    auto *group = new QGroupBox(QStringLiteral("Rotação"), &page);
    group->setGeometry(10, 10, 178, 74);
    auto *speed = new QComboBox(group);
    speed->addItems({QString::fromUtf8("Frequência do gerador"), QString::fromUtf8("Pickup magnético")});
    speed->setGeometry(50, 17, 120, 22);
    auto *label = new QLabel(QString::fromUtf8("Num. dentes cremalheira"), group);
    label->setGeometry(8, 48, 110, 16);
    auto *fits = new QLabel(QStringLiteral("Sensor"), group);
    fits->setGeometry(8, 21, 80, 16);
    auto *check = new QCheckBox(QString::fromUtf8("Aviso de manutenção habilitado"), &page);
    check->setGeometry(10, 100, 120, 17);
    auto *button = new QPushButton(QStringLiteral("Cancela"), &page);
    button->setGeometry(10, 130, 116, 38);
    const QRect speedAt = speed->geometry(), labelAt = label->geometry();

    QCOMPARE(desktop::FitTextsToControls(&page), 3); // the list, the long label, the check box
    // Positions and sizes stay.
    QCOMPARE(speed->geometry(), speedAt);
    QCOMPARE(label->geometry(), labelAt);
    // The longest item now fits the field the closed list draws it in.
    QVERIFY(speed->font().pointSizeF() < 11);
    QVERIFY2(Advance(speed, speed->itemText(0)) <= FieldWidth(speed),
             qPrintable(QString::number(speed->font().pointSizeF())));
    QVERIFY(Advance(label, label->text()) <= label->width());
    QVERIFY(check->font().pointSizeF() < 11);
    // What fits keeps the desktop's font, and the group's title with it.
    QCOMPARE(fits->font().pointSizeF(), 11.0);
    QCOMPARE(button->font().pointSizeF(), 11.0);
    QCOMPARE(group->font().pointSizeF(), 11.0);
    // Fitted once, nothing more to do.
    QCOMPARE(desktop::FitTextsToControls(&page), 0);
  }

  // A group's shrunk title does not shrink the controls inside it.
  void groupTitleShrinksAlone() {
    QWidget page;
    QFont f = page.font();
    f.setPointSize(11);
    page.setFont(f);
    auto *group = new QGroupBox(QString::fromUtf8("Temperatura do motor em graus"), &page);
    group->setGeometry(0, 0, 120, 60);
    auto *inside = new QLabel(QStringLiteral("ok"), group);
    inside->setGeometry(8, 20, 100, 16);
    QCOMPARE(desktop::FitTextsToControls(&page), 1);
    QVERIFY(group->font().pointSizeF() < 11);
    QCOMPARE(inside->font().pointSizeF(), 11.0);
  }

  // A window that changes language: a font shrunk for a long text comes back as designed for a
  // short one, an inherited font is inherited again, and a text that still does not fit is
  // fitted anew.
  void designedFontsComeBackForTheNextTexts() {
    QWidget window;
    QFont f = window.font();
    f.setPointSize(11);
    window.setFont(f);
    auto *inherited = new QLabel(&window);
    inherited->setGeometry(0, 0, 90, 20);
    auto *bold = new QLabel(&window);
    QFont b = f;
    b.setBold(true);
    bold->setFont(b);
    bold->setGeometry(0, 30, 90, 20);
    desktop::TDesignedFonts designed;
    designed.Remember(&window);

    inherited->setText(QStringLiteral("Transfer interrupted at"));
    bold->setText(QStringLiteral("Source processor name:"));
    QCOMPARE(designed.RestoreAndFit(&window), 2);
    QVERIFY(inherited->font().pointSizeF() < 11);
    QVERIFY(bold->font().pointSizeF() < 11 && bold->font().bold());

    inherited->setText(QStringLiteral("Pronto"));
    bold->setText(QStringLiteral("Source processor name, longer still:"));
    QCOMPARE(designed.RestoreAndFit(&window), 1);
    QCOMPARE(inherited->font(), f);
    QVERIFY(!inherited->testAttribute(Qt::WA_SetFont));
    QVERIFY(bold->font().pointSizeF() < 11 && bold->font().bold());
    QVERIFY(Advance(bold, bold->text()) <= bold->contentsRect().width() ||
            bold->font().pointSizeF() == 6.0);

    bold->setText(QStringLiteral("Ok"));
    QCOMPARE(designed.RestoreAndFit(&window), 0);
    QCOMPARE(bold->font(), b);
    QFont larger = f;
    larger.setPointSize(12);
    window.setFont(larger); // still inherited after the restore
    QCOMPARE(inherited->font().pointSize(), 12);
  }

  // Texts changed while no event loop runs are measured where the layout puts them now.
  void layOutNowPlacesChangedTextsAtOnce() {
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("A"), &window);
    layout->addWidget(label);
    layout->addStretch();
    window.resize(400, 40);
    desktop::LayOutNow(&window);
    const int before = label->width();
    label->setText(QStringLiteral("A much longer text of another language"));
    desktop::LayOutNow(&window);
    QVERIFY(label->width() > before);
    QVERIFY(Advance(label, label->text()) <= label->contentsRect().width());
  }

  // An editable list scrolls its text: its font stays.
  void editableListsAreLeftAlone() {
    QComboBox port;
    port.setEditable(true);
    port.addItem(QStringLiteral("FTDI FT232R USB UART (A50285BI) - ttyUSB0"));
    port.setGeometry(0, 0, 100, 24);
    const QFont before = port.font();
    QVERIFY(!desktop::FitTextToControl(&port));
    QCOMPARE(port.font(), before);
  }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
