// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/bootloader_window.h"

#include "apps/teklo/about_box.h"
#include "apps/teklo/gradient_panel.h"
#include "apps/teklo/language_setting.h"
#include "apps/teklo/port_setup_dialog.h"
#include "common/port_description.h"
#include "desktop/language_menu.h"
#include "helpview/help_viewer.h"
#include "loader/firmware_image.h"
#include "texts/language.h"
#include "texts/translate.h"
#include "widgets/bar.h"
#include "widgets/colour_button.h"
#include "widgets/led.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <thread>

namespace teklo {

namespace {

// Ties the loader protocol to the window, the serial port and the dialogs. Opening an image reads
// the file into protocol_ and then opens the port; from there received chunks go to
// protocol_.Feed, answers leave through Write, and the small setters show the state on the LEDs,
// bar and labels. A failed write is only noted in writeFailure_ and handled once Feed has
// returned. The port closes on failure, after the delay of timer2_, on reload or port change, and
// with the window.
const QColor Aqua(0, 255, 255);
const QColor Black(0, 0, 0);

QLabel *PanelLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  return label;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  BuildWindow();
  BuildMenu();
  RetranslateUi();

  dialogs_.chooseImage = [this]() -> std::optional<QString> {
    const QString dir = imageFileName_.isEmpty() ? QString() : QFileInfo(imageFileName_).path();
    QString path =
        QFileDialog::getOpenFileName(this, tr("Abrir"), dir, tr("Arquivos Binários (*.bin)"));
    if (path.isEmpty())
      return std::nullopt;
    return path;
  };
  dialogs_.showMessage = [this](const QString &text, const QString &detail) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ProgramTitle), text, QMessageBox::Ok,
                    this);
    // The reason goes in plain sight: the operator needs it to fix the port.
    if (!detail.isEmpty())
      box.setInformativeText(detail);
    box.exec();
  };
  dialogs_.portSetup = [this](const QString &current) -> std::optional<QString> {
    const auto ports = serialports::DescribeSerialPorts();
    TPortSetupDialog dialog(current, ports, this);
    if (dialog.exec() != QDialog::Accepted)
      return std::nullopt;
    return dialog.ChosenPort();
  };

  comPort1_.OnAfterOpen = [this] { ComPort1AfterOpen(); };
  comPort1_.OnAfterClose = [this] { ComPort1AfterClose(); };
  comPort1_.OnReceived = [this](const std::string &chunk) { ComPort1Received(chunk); };
  comPort1_.OnLineLost = [this](const QString &reason) { ComPort1LineLost(reason); };
  comPort1_.OnOpenFailed = [this](const QString &reason) { ComPort1OpenFailed(reason); };
  comPort1_.OnNetworkOpened = [this](std::chrono::microseconds roundTrip,
                                     const QStringList &warnings) {
    networkStatus_.Opened(roundTrip, warnings);
    ShowNetworkStatus();
  };
  comPort1_.OnNetworkWarning = [this](const QString &warning) {
    networkStatus_.Warn(warning);
    ShowNetworkStatus();
  };

  timer2_.setSingleShot(true);
  timer2_.setInterval(CloseDelayMs);
  connect(&timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });

  // FormCreate
  helpFile_ = QString::fromUtf8(HelpFileName);
  adjustSize();
  setFixedSize(size());
  designedWidth_ = width();
  rede_->setFixedWidth(width() - 28);
  designedFonts_.Remember(this);
  desktop::LayOutNow(this); // the fitter measures the controls where they will be shown
  desktop::FitTextsToControls(this);
}

TForm1::~TForm1() {
  // Detached first, so that closing cannot run ComPort1AfterClose, and through it the protocol, on
  // a window that is being destroyed.
  comPort1_.OnAfterClose = nullptr;
  comPort1_.Close();
}

void TForm1::BuildWindow() {
  auto *central = new QWidget(this);
  auto *panel = new TGradientPanel(central);
  panel->setObjectName(QStringLiteral("gradientPanel"));

  led_ = new widgets::TLed(QString(), QColor(255, 255, 0), QColor(128, 128, 0), panel);
  led_->setObjectName(QStringLiteral("led"));
  transf_ = new widgets::TLed(QString(), QColor(0, 0, 255), QColor(0, 0, 128), panel);
  transf_->setObjectName(QStringLiteral("transf"));
  transf_->setFlashRate(8.0);
  ok_ = new widgets::TLed(QString(), widgets::TLed::kDefaultLitColour,
                          widgets::TLed::kDefaultDarkColour, panel);
  ok_->setObjectName(QStringLiteral("ok"));
  for (auto *l : {led_, transf_, ok_})
    l->setCaptionColour(Qt::white);

  barra_ = new widgets::TBar(panel);
  barra_->setObjectName(QStringLiteral("barra"));
  barra_->setRange(0, 100);
  barra_->setNumberFormat(QStringLiteral("##0.0"));
  barra_->setSuffix(QStringLiteral("%"));
  barra_->setBackgroundColour(Black);
  barra_->setBarColour(Aqua);
  barra_->setMinimumSize(420, 21);

  origem_ = PanelLabel(QString(), panel);
  origem_->setObjectName(QStringLiteral("Origem"));
  destino_ = PanelLabel(QString(), panel);
  destino_->setObjectName(QStringLiteral("Destino"));
  QFont bold = origem_->font();
  bold.setBold(true);
  origem_->setFont(bold);
  destino_->setFont(bold);
  origem_->setMinimumWidth(110);
  destino_->setMinimumWidth(110);

  auto *leds = new QHBoxLayout;
  leds->addWidget(led_);
  leds->addStretch();
  leds->addWidget(transf_);
  leds->addStretch();
  leds->addWidget(ok_);
  auto *names = new QGridLayout;
  origemCaption_ = PanelLabel(QString(), panel);
  destinoCaption_ = PanelLabel(QString(), panel);
  names->addWidget(origemCaption_, 0, 0);
  names->addWidget(origem_, 0, 1);
  names->addWidget(destinoCaption_, 1, 0);
  names->addWidget(destino_, 1, 1);
  // Its line is kept while empty, so that the fixed window never has to grow for it.
  estado_ = PanelLabel(QString(), panel);
  estado_->setObjectName(QStringLiteral("Estado"));
  estado_->setMinimumHeight(estado_->fontMetrics().height());
  names->addWidget(estado_, 2, 0, 1, 3);
  names->setColumnStretch(2, 1);
  auto *inside = new QVBoxLayout(panel);
  inside->setContentsMargins(14, 12, 14, 12);
  inside->setSpacing(10);
  inside->addLayout(leds);
  inside->addWidget(barra_);
  inside->addLayout(names);

  button1_ = new widgets::TColourButton(central);
  button1_->setObjectName(QStringLiteral("button1"));
  button1_->setEnabled(false);
  button1_->setMinimumSize(110, 28);
  connect(button1_, &QAbstractButton::clicked, this, [this] { AbColBitBtn2Click(); });

  rede_ = new QLabel(central);
  rede_->setObjectName(QStringLiteral("rede"));
  rede_->setWordWrap(true);
  rede_->hide();

  auto *layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(panel);
  layout->addWidget(rede_, 0, Qt::AlignHCenter);
  layout->addWidget(button1_, 0, Qt::AlignHCenter);
  setCentralWidget(central);
}

void TForm1::BuildMenu() {
  arquivo_ = menuBar()->addMenu(QString());
  abrir1_ = arquivo_->addAction(QString(), this, [this] { Abrir1Click(); });
  recarregar1_ = arquivo_->addAction(QString(), this, [this] { AbColBitBtn2Click(); });
  recarregar1_->setShortcut(QKeySequence(Qt::Key_F12));
  recarregar1_->setEnabled(false);
  porta_ = menuBar()->addMenu(QString());
  configurar1_ = porta_->addAction(QString(), this, [this] { Configurar1Click(); });
  ferramentas_ = menuBar()->addMenu(QString());
  idioma_ = ferramentas_->addMenu(QString());
  languageItems_ =
      desktop::AddLanguageItems(idioma_, [this](const QString &code) { ChooseLanguage(code); });
  ajuda_ = menuBar()->addMenu(QString());
  conteudo1_ = ajuda_->addAction(QString(), this, [this] { ContedoF11Click(); });
  conteudo1_->setShortcut(QKeySequence(Qt::Key_F1));
  conteudo1_->setShortcutContext(Qt::ApplicationShortcut);
  sobre1_ = ajuda_->addAction(QString(), this, [this] { Sobre1Click(); });
}

void TForm1::RetranslateUi() {
  led_->setCaption(tr(" Pronto"));
  transf_->setCaption(tr("Transferindo"));
  ok_->setCaption(tr("Ok"));
  origemCaption_->setText(tr("Processador Origem:"));
  destinoCaption_->setText(tr("Processador Destino:"));
  button1_->setCaption(tr("Recarregar"));
  arquivo_->setTitle(tr("&Arquivo"));
  abrir1_->setText(tr("Abri&r"));
  recarregar1_->setText(tr("Recarre&gar"));
  porta_->setTitle(tr("&Porta serial"));
  configurar1_->setText(tr("&Configurar"));
  ferramentas_->setTitle(tr("Ferramentas"));
  idioma_->setTitle(tr("Idioma"));
  desktop::CheckLanguage(idioma_, texts::CurrentLanguage());
  ajuda_->setTitle(tr("Ajuda"));
  conteudo1_->setText(tr("Conteúdo"));
  sobre1_->setText(tr("Sobre..."));
  // What the state shows.
  ShowCaption();
  if (originNoImage_)
    origem_->setText(tr(NoImageOrigin));
  ShowInterruption();
  if (designedWidth_ > 0) // built: the texts were laid out and fitted before
    KeepTextsInside();
}

void TForm1::KeepTextsInside() {
  designedFonts_.Restore();
  const int needed = std::max(designedWidth_, layout()->totalMinimumSize().width());
  if (needed != width()) {
    setFixedWidth(needed);
    rede_->setFixedWidth(needed - 28);
  }
  if (!rede_->isHidden())
    ShowNetworkStatus(); // its text in the new language, and the height for it
  desktop::LayOutNow(this);
  desktop::FitTextsToControls(this);
}

void TForm1::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
}

void TForm1::ChooseLanguage(const QString &code) {
  if (!texts::IsLanguage(code))
    return;
  if (code != texts::CurrentLanguage())
    texts::SwitchLanguage(code, Catalogs());
  desktop::CheckLanguage(idioma_, texts::CurrentLanguage());
  if (languageSetting_ && !languageSetting_->Store(code))
    dialogs_.showMessage(tr(LanguageNotStoredMessage), languageSetting_->FilePath());
}

void TForm1::ShowCaption() {
  switch (caption_) {
  case TCaption::Program:
    setWindowTitle(QString::fromUtf8(ProgramTitle));
    break;
  case TCaption::Image:
    // One pass: a "%2" in the file's name stays as it is.
    setWindowTitle(tr("Teklo - %1 - %2 Bytes").arg(imageFileName_, QString::number(imageSize_)));
    break;
  case TCaption::NoImage:
    setWindowTitle(QString::fromUtf8(ProgramTitle) + QStringLiteral(" - ") + tr(NoImageCaption));
    break;
  }
}

void TForm1::ShowInterruption() {
  estado_->setText(interruptedAt_
                       ? texts::Translate(loader::TLoaderProtocol::InterruptedText(*interruptedAt_))
                       : QString());
}

void TForm1::Abrir1Click() {
  OpenImage(dialogs_.chooseImage());
}

// An empty path stays empty, and OpenImage then reads no file.
void TForm1::OpenImageFile(const QString &path) {
  // The open dialog hands over full paths; a name typed on the command line becomes one too, so
  // the caption names the same file whatever the working directory.
  OpenImage(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
}

void TForm1::OpenImage(std::optional<QString> chosen) {
  ClearProcessorNames();
  // A cancelled dialog reads the previous file again, as if it had been chosen anew.
  if (chosen)
    imageFileName_ = *chosen;
  // The port is opened only after the image was read, so a refused file never starts a connection.
  // ShowImageName comes last because it shows whatever ReadImage loaded or cleared.
  if (!imageFileName_.isEmpty() && ReadImage())
    OpenPort();
  ShowImageName();
}

void TForm1::ClearProcessorNames() {
  originNoImage_ = false;
  origem_->setText(QStringLiteral(" "));
  destino_->setText(QStringLiteral(" "));
}

// Closing and opening again gives the protocol a ConnectionEnd and a new ConnectionStart, so the
// reload starts a fresh session. If the port does not open, the file is not read again and the
// image loaded before stays.
void TForm1::AbColBitBtn2Click() {
  ClearProcessorNames();
  comPort1_.Close();
  if (OpenPort())
    ReadImage(); // a file gone or refused since unloads the image: nothing is served
  ShowImageName();
}

bool TForm1::ReadImage() {
  auto file = loader::ReadImageFile(QFile::encodeName(imageFileName_).toStdString());
  if (!file.image) {
    // Whatever was loaded before is not what the operator asked for: it must not be flashed.
    protocol_.ClearImage();
    caption_ = TCaption::NoImage;
    ShowCaption();
    if (!file.refusal.Empty())
      dialogs_.showMessage(tr(ImageRefusedMessage), texts::Translate(file.refusal));
    return false;
  }
  imageSize_ = file.image->size();
  protocol_.SetImage(std::move(*file.image));
  caption_ = TCaption::Image;
  ShowCaption();
  return true;
}

void TForm1::ShowImageName() {
  if (!protocol_.HasImage()) {
    // Only once a file was tried: at program start Origem stays as it was.
    if (!imageFileName_.isEmpty()) {
      originNoImage_ = true;
      origem_->setText(tr(NoImageOrigin));
    }
    return;
  }
  protocol_.DetermineImageProcessorName();
  const std::string &processor = protocol_.ImageProcessorName();
  origem_->setText(processor == loader::UnknownProcessorName
                       ? QCoreApplication::translate("loader", loader::UnknownProcessorName)
                       : QString::fromStdString(processor));
}

bool TForm1::OpenPort() {
  TPortOpenFailure failure;
  const bool wasConnected = comPort1_.Connected();
  if (comPort1_.Open(&failure)) {
    if (!wasConnected && comPort1_.IsNetwork())
      networkStatus_.Connecting(comPort1_.Port().section(QStringLiteral("://"), 1));
    ShowNetworkStatus();
    return true;
  }
  dialogs_.showMessage(tr(PortRefusedMessage), failure.reason);
  Configurar1Click();
  return false;
}

void TForm1::Configurar1Click() {
  // A cancelled dialog gives no value and leaves the port as it is.
  if (auto chosen = dialogs_.portSetup(comPort1_.Port()))
    ApplyPort(*chosen);
}

void TForm1::ApplyPort(const QString &name) {
  // Picking the port already in use must not drop a running connection.
  if (name.isEmpty() || name == comPort1_.Port())
    return;
  if (!comPort1_.Connected()) {
    comPort1_.SetPort(name);
    return;
  }
  // A connected port is closed under its old name before the new one is set, then opened again. If
  // the new port refuses, OpenPort shows the port dialog once more.
  comPort1_.Close();
  comPort1_.SetPort(name);
  OpenPort();
}

void TForm1::ContedoF11Click() {
  helpview::THelpViewer::Open(helpFile_, QString::fromUtf8(HelpTopic), this);
}

void TForm1::Sobre1Click() {
  // Without an about box the menu item does nothing.
  if (aboutBox_)
    aboutBox_->exec();
}

void TForm1::ComPort1AfterOpen() {
  interruptedAt_.reset();
  ShowInterruption();
  button1_->setEnabled(true);
  recarregar1_->setEnabled(true);
  protocol_.ConnectionStart();
}

void TForm1::ComPort1AfterClose() {
  protocol_.ConnectionEnd();
}

// Runs when the delay is over, or early from ComPort1LineLost. In the early case the timer is
// still counting, and without the stop it would fire later and close a port opened since.
void TForm1::Timer2Timer() {
  comPort1_.Close();
  timer2_.stop();
}

void TForm1::ComPort1Received(const std::string &chunk) {
  protocol_.Feed(chunk);
  if (writeFailure_.isEmpty())
    return;
  const QString reason = std::exchange(writeFailure_, QString());
  comPort1_.Close();
  dialogs_.showMessage(tr(WriteFailedMessage), reason);
}

void TForm1::ComPort1LineLost(const QString &reason) {
  // After the end message the controller restarts into its new firmware, and an adapter inside
  // it may go away with it: the port was about to close anyway.
  if (timer2_.isActive()) {
    Timer2Timer();
    return;
  }
  comPort1_.Close();
  // A transfer cannot go on without its line: its state ends here, unlike a close on purpose.
  if (const auto reached = protocol_.LineLost()) {
    interruptedAt_ = *reached;
    ShowInterruption();
  }
  dialogs_.showMessage(tr(LineLostMessage), reason);
}

void TForm1::ComPort1OpenFailed(const QString &reason) {
  ShowNetworkStatus();
  dialogs_.showMessage(tr(PortRefusedMessage), reason);
  Configurar1Click();
}

void TForm1::ShowNetworkStatus() {
  const bool network = comPort1_.IsNetwork();
  // On a serial port the window stays exactly as it always was.
  if (!network && rede_->isHidden())
    return;
  if (network) {
    const auto now = TNetworkStatus::Clock::now();
    rede_->setText(networkStatus_.Text(now));
    networkShownAt_ = now;
  }
  rede_->setVisible(network);
  // The window is sized to its contents: it grows by the line (and by a warning that comes
  // later) and shrinks back without it; the width stays.
  QLayout *layout = centralWidget()->layout();
  int inside = layout->totalHeightForWidth(width());
  if (inside < 0)
    inside = layout->totalSizeHint().height();
  const int wanted = menuBar()->sizeHint().height() + inside;
  if (wanted != height())
    setFixedSize(width(), wanted);
}

void TForm1::closeEvent(QCloseEvent *event) {
  // OnAfterClose is still connected here, unlike in the destructor, so the protocol hears of the
  // end while the window is whole.
  comPort1_.Close(); // FormClose
  event->accept();
}

// Sends bytes for the protocol and returns whether they went out. If a chunk holds three requests
// and the first answer fails, the other two return false at once and ComPort1Received shows one
// message.
bool TForm1::Write(const std::vector<uint8_t> &bytes) {
  // The rest of the chunk may hold more requests; after one failure they must not each wait out
  // the write limit again before the port is closed.
  if (!writeFailure_.isEmpty())
    return false;
  if (comPort1_.Write(bytes))
    return true;
  // The text doubles as the failure flag, so the port's reason must not be empty: ComPort1Received
  // looks at nothing else.
  writeFailure_ = comPort1_.LastError();
  return false;
}

void TForm1::SetReady(bool on) {
  led_->setOn(on);
}
void TForm1::SetTransferring(bool on) {
  transf_->setOn(on);
}
void TForm1::SetDone(bool on) {
  ok_->setOn(on);
}
void TForm1::SetProgress(double percent) {
  barra_->setValue(percent);
  if (comPort1_.IsNetwork()) {
    const auto now = TNetworkStatus::Clock::now();
    networkStatus_.Block(now);
    // A few redraws a second are plenty for a rate.
    if (now - networkShownAt_ >= std::chrono::milliseconds(250))
      ShowNetworkStatus();
  }
}

void TForm1::SetBarColour(loader::TBarColour colour) {
  // Black is also the bar's background, so any colour other than bcAqua makes the filled part
  // disappear.
  barra_->setBarColour(colour == loader::TBarColour::bcAqua ? Aqua : Black);
}

void TForm1::ShowTarget(const std::string &processorName) {
  destino_->setText(QString::fromStdString(processorName));
}

void TForm1::ShowMessage(const z48::TText &text) {
  // The protocol's carriage return is a line break of the message box.
  dialogs_.showMessage(texts::Translate(text).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                       QString());
}

// Returns at once and leaves the closing to Timer2Timer, CloseDelayMs later. A call while the
// timer is running starts the count again.
void TForm1::StartCloseDelay() {
  timer2_.start();
}

// Sleeps in the calling thread instead of using a timer, so the caller goes on only after
// SizeNotePauseMs. On the window's thread, painting and received data wait as long.
void TForm1::PauseAfterSizeNote() {
  std::this_thread::sleep_for(std::chrono::milliseconds(SizeNotePauseMs));
}

} // namespace teklo
