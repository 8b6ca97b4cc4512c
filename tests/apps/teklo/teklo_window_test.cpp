// SPDX-License-Identifier: GPL-3.0-or-later
#include "teklo_fixture.h"

#include "common/port_refusal.h"
#include "common/system_reason.h"
#include "helpview/help_viewer.h"
#include "widgets/bar.h"
#include "widgets/colour_button.h"
#include "widgets/led.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cerrno>

using tekloTest::Block;
using tekloTest::Bytes;
using tekloTest::MakeImage;
using tekloTest::TWindowHarness;

Q_DECLARE_METATYPE(Bytes)

namespace {

const QColor Aqua(0, 255, 255);
const QColor Black(0, 0, 0);

const char *const Incompatible =
    "O software que você está tentando transferir não é compativel com o microprocessador "
    "instalado no equipamento. \nConsulte a Qor sobre como proceder para adquirir o programa "
    "correto.";

// Counts the wake-ups of socket notifiers (a watched descriptor that became ready), the way a dead
// serial line that is still watched keeps the event loop spinning.
class TSocketWakeups : public QObject {
public:
  TSocketWakeups() { QCoreApplication::instance()->installEventFilter(this); }
  ~TSocketWakeups() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::SockAct)
      ++count;
    return false;
  }
  int count = 0;
};

} // namespace

class TekloWindowTest : public QObject {
  Q_OBJECT

private slots:
  void startsClosedWithItsCaptions() {
    TWindowHarness h;
    auto &w = *h.window;
    QCOMPARE(w.windowTitle(), QString("Qor Bootloader"));
    QVERIFY(!w.ComPort1().Connected());
    QVERIFY(!w.button1()->isEnabled());
    QVERIFY(!w.Recarregar1()->isEnabled());
    QCOMPARE(w.Recarregar1()->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(w.button1()->caption(), QString("Recarregar"));
    QCOMPARE(w.led()->caption(), QString(" Pronto"));
    QCOMPARE(w.transf()->flashRate(), 8.0);
    QCOMPARE(w.barra()->backgroundColour(), Black);
    QCOMPARE(w.barra()->barColour(), Aqua);
    QCOMPARE(w.barra()->text(), QString("0.0%"));
    QCOMPARE(w.HelpFile(), QString("Teklo.hlp"));
  }

  void menusCarryTheirItemsAndShortcuts() {
    TWindowHarness h;
    QStringList got;
    for (QAction *menu : h.window->menuBar()->actions()) {
      got << menu->text();
      for (QAction *item : menu->menu()->actions())
        got << "  " + item->text() +
                   (item->shortcut().isEmpty() ? "" : " " + item->shortcut().toString()) +
                   (item->isEnabled() ? "" : " (off)");
    }
    const QStringList expected = {"&Arquivo",      "  Abri&r",      "  Recarre&gar F12 (off)",
                                  "&Porta serial", "  &Configurar", "Ferramentas",
                                  "  Idioma",      "Ajuda",         "  Conteúdo F1",
                                  "  Sobre..."};
    QCOMPARE(got, expected);
    QStringList captions;
    for (QLabel *label : h.window->findChildren<QLabel *>())
      if (label->text().startsWith("Processador"))
        captions << label->text();
    QCOMPARE(captions, (QStringList{"Processador Origem:", "Processador Destino:"}));
    QCOMPARE(h.window->transf()->caption(), QString("Transferindo"));
    QCOMPARE(h.window->ok()->caption(), QString("Ok"));
  }

  void opensAnImage_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QString>("origem");
    QTest::newRow("M32 tail") << 300 << "M32    " << 300 << "M32    ";
    QTest::newRow("tail without M") << 300 << "X32    " << 300 << "Desconhecido";
    QTest::newRow("CAN128 tail") << 300 << "CAN128 " << 300 << "CAN128 ";
    QTest::newRow("8 bytes, all tail") << 8 << "M128   " << 8 << "M128   ";
    QTest::newRow("262144 bytes") << 262144 << "M64    " << 262144 << "M64    ";
  }
  void opensAnImage() {
    QFETCH(int, size);
    QFETCH(QString, tail);
    QFETCH(int, imageSize);
    QFETCH(QString, origem);
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(size, tail.toStdString()));
    h.Open(path);
    auto &w = *h.window;
    QCOMPARE(w.windowTitle(), "Teklo - " + path + " - " + QString::number(imageSize) + " Bytes");
    QCOMPARE(w.Protocol().Image().size(), std::size_t(imageSize));
    QCOMPARE(w.Origem()->text(), origem);
    QCOMPARE(w.Destino()->text(), QString(" "));
    QVERIFY(w.ComPort1().Connected());
    QVERIFY(w.led()->isOn());
    QVERIFY(!w.ok()->isOn());
    QVERIFY(w.button1()->isEnabled());
    QVERIFY(w.Recarregar1()->isEnabled());
    QVERIFY(h.messages.empty());
    QVERIFY(h.Quiet(50).empty()); // no stray image bytes before the boot loader asks
  }

  void cancelBeforeAnyImageDoesNothing() {
    TWindowHarness h;
    h.window->Abrir1Click();
    QCOMPARE(h.chooseCalls, 1);
    QCOMPARE(h.window->windowTitle(), QString("Qor Bootloader"));
    QVERIFY(!h.window->ComPort1().Connected());
  }

  void cancelAfterAnImageReadsTheSameFileAgain() {
    TWindowHarness h;
    const QString path = h.WriteFile("a.bin", MakeImage(300, "M32    "));
    h.Open(path);
    h.window->ComPort1().Close();
    h.WriteFile("a.bin", MakeImage(500, "M64    "));
    h.window->Abrir1Click(); // cancelled
    QCOMPARE(h.window->windowTitle(), "Teklo - " + path + " - 500 Bytes");
    QCOMPARE(h.window->Origem()->text(), QString("M64    "));
    QVERIFY(h.window->ComPort1().Connected());
  }

  // A file named on the command line relative to the working directory is captioned, and read
  // again on reload, by its full path, as a file chosen in the open dialog is.
  void fileFromTheCommandLineGoesByItsFullPath() {
    TWindowHarness h;
    const QString path = h.WriteFile("cli.bin", MakeImage(300, "M32    "));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(h.dir.path()));
    h.window->OpenImageFile(QStringLiteral("cli.bin"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(h.window->ImageFileName(), path);
    QCOMPARE(h.window->windowTitle(), "Teklo - " + path + " - 300 Bytes");
    h.WriteFile("cli.bin", MakeImage(500, "M32    "));
    h.window->AbColBitBtn2Click();
    QCOMPARE(h.window->windowTitle(), "Teklo - " + path + " - 500 Bytes");
  }

  // Sizes the boot loader cannot take, opened through the menu, the command line and the reload:
  // nothing is loaded (not even the image that was loaded before), the operator is told what was
  // found, and nothing reaches the line.
  void refusedSizeLoadsNothing_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    const QString tooShort = "uma imagem tem no mínimo 8 bytes e termina com o nome do processador.";
    const QString tooLong = "o equipamento aceita no máximo 262144.";
    for (const QString way : {"menu", "command line", "reload"}) {
      QTest::addRow("0 bytes, %s", qPrintable(way)) << 0 << way << "O arquivo tem 0 bytes; " + tooShort;
      QTest::addRow("7 bytes, %s", qPrintable(way)) << 7 << way << "O arquivo tem 7 bytes; " + tooShort;
      QTest::addRow("262145 bytes, %s", qPrintable(way))
          << 262145 << way << "O arquivo tem 262145 bytes; " + tooLong;
      QTest::addRow("307200 bytes, %s", qPrintable(way))
          << 307200 << way << "O arquivo tem 307200 bytes; " + tooLong;
    }
  }
  void refusedSizeLoadsNothing() {
    QFETCH(int, size);
    QFETCH(QString, way);
    QFETCH(QString, reason);
    TWindowHarness h;
    auto &w = *h.window;
    const QString path = h.WriteFile("a.bin", MakeImage(300));
    h.Open(path); // a good image first: it must not survive the refusal
    QVERIFY(w.ComPort1().Connected());
    if (way != "reload")
      w.ComPort1().Close();
    h.WriteFile("a.bin", MakeImage(std::size_t(size)));
    if (way == "menu")
      h.Open(path);
    else if (way == "command line")
      w.OpenImageFile(path);
    else
      w.AbColBitBtn2Click();
    QCOMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text,
             QString("Este arquivo não pode ser transferido: nenhuma imagem foi carregada."));
    QCOMPARE(h.messages[0].detail, reason);
    QVERIFY(!w.Protocol().HasImage());
    QVERIFY(w.Protocol().Image().empty());
    QCOMPARE(w.windowTitle(), QString("Qor Bootloader - nenhuma imagem carregada"));
    QCOMPARE(w.Origem()->text(), QString("Nenhuma imagem"));
    // Through the menu or the command line the port stays closed, as after a failed read; the
    // reload has reopened it before reading, and the boot loader is told nothing.
    QCOMPARE(w.ComPort1().Connected(), way == "reload");
    if (way == "reload") {
      h.peer.Write("*B#?");
      QTRY_COMPARE(h.messages.size(), std::size_t(2));
      QCOMPARE(h.messages[1].text, QString::fromUtf8(loader::TLoaderProtocol::NoImageMessage));
      QCOMPARE(w.Destino()->text(), QString("M128   "));
    }
    QVERIFY(h.Quiet(100).empty());
  }

  void unreadableFileUnloadsThePreviousImage() {
    TWindowHarness h;
    const QString path = h.WriteFile("a.bin", MakeImage(300, "M32    "));
    h.Open(path);
    h.window->ComPort1().Close();
    h.Open(h.dir.filePath("missing.bin"));
    QCOMPARE(h.window->windowTitle(), QString("Qor Bootloader - nenhuma imagem carregada"));
    QVERIFY(!h.window->Protocol().HasImage());
    QVERIFY(!h.window->ComPort1().Connected()); // a failed read opens nothing
    QVERIFY(h.messages.empty());
    QCOMPARE(h.window->Origem()->text(), QString("Nenhuma imagem"));
  }

  void transfersAndClosesAfterTheEnd() {
    TWindowHarness h;
    const Bytes image = MakeImage(300);
    h.Open(h.WriteFile("a.bin", image));
    auto &w = *h.window;
    // 300 div 128 = 2 blocks, 2 div 20 = 0.
    QCOMPARE(h.Exchange("*B#", 3), (Bytes{'A', 200, 0}));
    QCOMPARE(w.Destino()->text(), QString("M128   "));
    QVERIFY(!w.led()->isOn());
    QCOMPARE(h.Exchange("?", 130), Block(image, 0, 128));
    QVERIFY(w.transf()->isOn());
    QCOMPARE(w.barra()->text(), QString("42.7%"));
    QCOMPARE(h.Exchange("o?", 130), Block(image, 128, 128));
    QCOMPARE(h.Exchange("o", 0), Bytes{});
    QCOMPARE(h.Exchange("?", 46), Block(image, 256, 44));
    QCOMPARE(w.barra()->text(), QString("100.0%"));
    h.peer.Write("o$#$");
    QTRY_VERIFY(w.ok()->isOn());
    QVERIFY(!w.transf()->isOn());
    QVERIFY(w.Timer2().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!w.ComPort1().Connected(), 3000);
    QVERIFY(!w.led()->isOn());
    QVERIFY(w.ok()->isOn()); // stays on until the next connection
    QCOMPARE(w.barra()->barColour(), Black);
    QVERIFY(h.messages.empty());
  }

  void errorReportResendsTheBlock() {
    TWindowHarness h;
    const Bytes image = MakeImage(300);
    h.Open(h.WriteFile("a.bin", image));
    h.Exchange("*#", 1);
    h.Exchange("?", 130);
    QCOMPARE(h.Exchange("o?", 130), Block(image, 128, 128));
    h.peer.Write("w");
    QTRY_COMPARE(h.window->Protocol().TransferPosition(), std::size_t(128));
    QCOMPARE(h.Exchange("?", 130), Block(image, 128, 128));
  }

  void incompatibleImageIsRefusedAndNothingSent() {
    TWindowHarness h;
    h.Open(h.WriteFile("a.bin", MakeImage(300, "M64    ")));
    h.peer.Write("*B#");
    QTRY_COMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text, QString::fromUtf8(Incompatible));
    QCOMPARE(h.messages[0].detail, QString());
    QCOMPARE(h.window->Destino()->text(), QString("M128   "));
    QVERIFY(h.Quiet().empty());
    QVERIFY(h.window->ComPort1().Connected());
    QVERIFY(h.window->led()->isOn());
  }

  // A boot loader that announces again while the message box is up must not stack boxes: the
  // chunk waits until the box is closed, then shows the next one.
  void holdsReceivedDataWhileAMessageIsShown() {
    TWindowHarness h;
    h.Open(h.WriteFile("a.bin", MakeImage(300, "M64    ")));
    int depth = 0, deepest = 0;
    h.onMessage = [&] {
      deepest = std::max(deepest, ++depth);
      if (h.messages.size() == 1) {
        h.peer.Write("*C#");
        QTest::qWait(300); // a modal box runs its own event loop
      }
      --depth;
    };
    h.peer.Write("*B#");
    QTRY_COMPARE(h.messages.size(), std::size_t(2));
    QCOMPARE(deepest, 1);
    QCOMPARE(h.window->Destino()->text(), QString("M8     "));
  }

  // The same with the window's own message box, whose exec() runs a nested event loop.
  void realMessageBoxesNeverStack() {
    testsupport::PtyPair peer;
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const Bytes image = MakeImage(300, "M64    ");
    f.write(reinterpret_cast<const char *>(image.data()), qint64(image.size()));
    f.close();
    teklo::TForm1 window;
    window.ComPort1().SetPort(QString::fromStdString(peer.SlavePath()));
    window.OpenImageFile(path);
    QVERIFY(window.ComPort1().Connected());

    int boxesSeen = 0, mostAtOnce = 0;
    QStringList titles, texts;
    bool plain = true;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      int open = 0;
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
          ++open;
          // Each box lives on the stack of its handler: the next may have the same address.
          if (!box->property("seen").toBool()) {
            box->setProperty("seen", true);
            ++boxesSeen;
            titles << box->windowTitle();
            texts << box->text();
            plain = plain && box->icon() == QMessageBox::NoIcon;
            // The boot loader announces twice more while the first box is up.
            if (boxesSeen == 1) {
              peer.Write("*B#");
              QTest::qWait(30);
              peer.Write("*B#");
            }
            QTimer::singleShot(150, box, [box] { box->accept(); });
          }
        }
      mostAtOnce = std::max(mostAtOnce, open);
    });
    watch.start(10);
    peer.Write("*B#");
    QVERIFY(tekloTest::WaitUntil(
        [&] { return boxesSeen == 3 && QApplication::activeModalWidget() == nullptr; }, 10000));
    watch.stop();
    QCOMPARE(mostAtOnce, 1);
    QVERIFY(plain);
    QCOMPARE(titles.front(), QString("Qor Bootloader"));
    QCOMPARE(texts.front(), QString::fromUtf8(Incompatible));
    peer.Write("*F#"); // now compatible: M64
    QVERIFY(tekloTest::WaitUntil([&] { return !window.led()->isOn(); }, 5000));
    QVERIFY(
        tekloTest::WaitUntil([&] { return QApplication::activeModalWidget() == nullptr; }, 5000));
  }

  void refusedPortExplainsAndOffersTheSetup() {
    TWindowHarness h;
    h.window->ComPort1().SetPort(h.dir.filePath("no-such-tty"));
    h.setupAnswer = std::nullopt;
    h.Open(h.WriteFile("a.bin", MakeImage(300, "M32    ")));
    QCOMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text, QString("Porta selecionada não pode ser aberta."));
    QCOMPARE(h.messages[0].detail,
             h.dir.filePath("no-such-tty") +
                 QString::fromUtf8(": porta inexistente; confira o nome e se o adaptador está "
                                   "conectado"));
    QCOMPARE(h.setupCalls, std::vector<QString>{h.dir.filePath("no-such-tty")});
    QVERIFY(!h.window->ComPort1().Connected());
    QVERIFY(!h.window->button1()->isEnabled());
    QCOMPARE(h.window->Origem()->text(), QString("M32    ")); // the image was read
  }

  void reloadDuringATransferStartsOver() {
    TWindowHarness h;
    const Bytes image = MakeImage(300);
    h.Open(h.WriteFile("a.bin", image));
    h.Exchange("*B#", 3);
    h.Exchange("?", 130);
    h.Exchange("o?", 130);
    h.window->AbColBitBtn2Click();
    auto &w = *h.window;
    QVERIFY(w.ComPort1().Connected());
    QCOMPARE(w.Protocol().TransferPosition(), std::size_t(0));
    QVERIFY(w.led()->isOn());
    QVERIFY(w.transf()->isOn()); // until the next end message
    QCOMPARE(w.barra()->value(), 0.0);
    QCOMPARE(w.Origem()->text(), QString("M128   "));
    QCOMPARE(w.Destino()->text(), QString(" "));
    QCOMPARE(h.Exchange("*B#", 3), (Bytes{'A', 200, 0}));
    QCOMPARE(h.Exchange("?", 130), Block(image, 0, 128));
  }

  // The file has gone since it was opened: what was loaded is not what the operator now asks
  // for, so the boot loader gets nothing, and the window says an image must be chosen.
  void reloadWithTheFileGoneServesNothing() {
    TWindowHarness h;
    const QString path = h.WriteFile("a.bin", MakeImage(300));
    h.Open(path);
    QFile::remove(path);
    h.window->AbColBitBtn2Click();
    QVERIFY(h.window->ComPort1().Connected());
    QVERIFY(h.messages.empty());
    h.peer.Write("*#");
    QTRY_COMPARE(h.messages.size(), std::size_t(1));
    QCOMPARE(h.messages[0].text, QString::fromUtf8(loader::TLoaderProtocol::NoImageMessage));
    h.peer.Write("?");
    QVERIFY(h.Quiet().empty());
    QVERIFY(h.window->led()->isOn()); // still waiting for an image and an announcement
  }

  void reloadSoonAfterTheEndIsClosedByTheDelay() {
    TWindowHarness h;
    h.Open(h.WriteFile("a.bin", MakeImage(8)));
    h.Exchange("*#", 1);
    h.Exchange("?", 10);
    h.peer.Write("o$#$");
    QTRY_VERIFY(h.window->ok()->isOn());
    h.window->AbColBitBtn2Click();
    QVERIFY(h.window->ComPort1().Connected());
    QVERIFY(!h.window->ok()->isOn());
    QTRY_VERIFY_WITH_TIMEOUT(!h.window->ComPort1().Connected(), 3000);
  }

  void changingThePortWhileOpenReopensIt() {
    TWindowHarness h;
    testsupport::PtyPair other;
    h.Open(h.WriteFile("a.bin", MakeImage(300)));
    h.Exchange("*#", 1);
    h.setupAnswer = QString::fromStdString(other.SlavePath());
    h.window->Configurar1Click();
    QCOMPARE(h.window->ComPort1().Port(), QString::fromStdString(other.SlavePath()));
    QVERIFY(h.window->ComPort1().Connected());
    QVERIFY(h.window->led()->isOn()); // a new connection waits for the announcement
    other.Write("*#");
    Bytes got;
    for (int i = 0; i < 500 && got.empty(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      got = other.Read(1, std::chrono::milliseconds(5));
    }
    QCOMPARE(got, Bytes{'A'});
    QVERIFY(h.Quiet(50).empty());
  }

  void setupCancelChangesNothing() {
    TWindowHarness h;
    h.setupAnswer = std::nullopt;
    const QString before = h.window->ComPort1().Port();
    h.window->Configurar1Click();
    QCOMPARE(h.window->ComPort1().Port(), before);
    QCOMPARE(h.setupCalls.size(), std::size_t(1));
  }

  void lostLineClosesThePortAndSaysSo() {
    auto h = std::make_unique<TWindowHarness>(false);
    h->Open(h->WriteFile("a.bin", MakeImage(300)));
    QVERIFY(h->window->ComPort1().Connected());
    h->peer.HangUp();
    QTRY_VERIFY_WITH_TIMEOUT(!h->window->ComPort1().Connected(), 3000);
    QCOMPARE(h->messages.size(), std::size_t(1));
    QCOMPARE(h->messages[0].text, QString("A porta serial deixou de responder e foi fechada."));
    QCOMPARE(h->messages[0].detail, QString::fromStdString(serialports::SystemReasonPt(EPIPE)));
    QCOMPARE(h->window->barra()->barColour(), Black);
  }

  // The line goes away at a fifth of a transfer: the transfer state ends (LED off, the bar at
  // 0) and the window says how far it came, also after a reopen that fails; a reload (a close
  // on purpose) keeps the LED, as reloadDuringATransferStartsOver shows.
  void lostLineEndsTheTransfer() {
    auto h = std::make_unique<TWindowHarness>(false);
    h->Open(h->WriteFile("a.bin", MakeImage(600)));
    h->Exchange("*B#", 3);
    h->Exchange("?", 130);
    QVERIFY(h->window->transf()->isOn());
    QCOMPARE(h->window->Estado()->text(), QString());
    h->peer.HangUp();
    QTRY_VERIFY_WITH_TIMEOUT(!h->window->ComPort1().Connected(), 3000);
    QCOMPARE(h->messages.size(), std::size_t(1));
    QVERIFY(!h->window->transf()->isOn());
    QCOMPARE(h->window->barra()->value(), 0.0);
    QCOMPARE(h->window->Estado()->text(), QStringLiteral("Transferência interrompida em 21,3 %."));
    h->window->AbColBitBtn2Click(); // the terminal is gone: the reopen fails
    QVERIFY(!h->window->ComPort1().Connected());
    QVERIFY(!h->window->transf()->isOn());
    QCOMPARE(h->window->Estado()->text(), QStringLiteral("Transferência interrompida em 21,3 %."));
    if (const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS"); !folder.isEmpty())
      QVERIFY(h->window->grab().save(folder + "/teklo-interrupted.png"));
  }

  // The boot loader's side goes away while the operator still reads a refusal: the dead line is
  // let go at once, so nothing wakes the program for it while the box waits or afterwards, and
  // the close message follows the box with the reason in Portuguese.
  void lineGoneUnderARefusalBoxCostsNothing() {
    auto h = std::make_unique<TWindowHarness>(false);
    h->Open(h->WriteFile("a.bin", MakeImage(300, "M64    ")));
    TSocketWakeups wakeups;
    bool closedUnderTheBox = false;
    int underTheBox = -1;
    h->onMessage = [&] {
      if (h->messages.size() != 1)
        return;
      h->peer.HangUp();
      closedUnderTheBox =
          tekloTest::WaitUntil([&] { return !h->window->ComPort1().Connected(); }, 3000);
      wakeups.count = 0;
      QTest::qWait(300); // the operator reads the box
      underTheBox = wakeups.count;
    };
    h->peer.Write("*B#");
    QTRY_COMPARE_WITH_TIMEOUT(h->messages.size(), std::size_t(2), 5000);
    QVERIFY(closedUnderTheBox);
    QCOMPARE(underTheBox, 0);
    QCOMPARE(h->messages[1].text, QString("A porta serial deixou de responder e foi fechada."));
    QCOMPARE(h->messages[1].detail, QString::fromStdString(serialports::SystemReasonPt(EPIPE)));
    QVERIFY(!h->window->led()->isOn());
    QCOMPARE(h->window->barra()->barColour(), Black);
    wakeups.count = 0;
    QTest::qWait(200);
    QCOMPARE(wakeups.count, 0);
    QCOMPARE(h->messages.size(), std::size_t(2));
  }

  // Requests keep coming while nobody reads the line: the terminal's buffer fills, a write stalls
  // past its limit, and the port is closed with a message instead of hanging the window.
  void stalledWriteClosesThePortAndSaysSo() {
    TWindowHarness h;
    h.Open(h.WriteFile("a.bin", MakeImage(262144)));
    h.Exchange("*#", 1);
    h.Exchange("?", 130);
    std::string flood;
    for (int i = 0; i < 2000; ++i)
      flood += "o?";
    h.peer.Write(flood); // 2000 requests in one chunk, ~260 kB of answers, never read
    QVERIFY(tekloTest::WaitUntil([&] { return !h.messages.empty(); }, 20000));
    QCOMPARE(h.messages[0].text,
             QString("Falha ao escrever na porta serial. A porta foi fechada."));
    QCOMPARE(h.messages[0].detail, QString("a porta não aceitou os dados em 2000 ms"));
    QVERIFY(!h.window->ComPort1().Connected());
    QCOMPARE(h.messages.size(), std::size_t(1));
  }

  void helpOpensAtTheTekloTopic() {
    TWindowHarness h;
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QTest::keyClick(h.window.get(), Qt::Key_F1);
    auto *viewer = h.window->findChild<helpview::THelpViewer *>();
    QVERIFY(viewer);
    QCOMPARE(viewer->Browser()->source().toString(), QString("qrc:/help/teklo/teklo.html"));
    QCOMPARE(viewer->windowTitle(), QString("Ajuda - Como transferir o firmware"));
  }
};

QTEST_MAIN(TekloWindowTest)
#include "teklo_window_test.moc"
