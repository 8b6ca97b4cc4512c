// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apps/teklo/loader_port.h"
#include "apps/teklo/network_status.h"
#include "desktop/text_fit.h"
#include "loader/loader_link.h"
#include "loader/loader_protocol.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace widgets {
class TBar;
class TColourButton;
class TLed;
} // namespace widgets

namespace teklo {

class TAboutBox;
class TLanguageSetting;

// Teklo's window: the operator opens an image, the port opens, and the window shows where the
// exchange with the boot loader stands. The exchange itself is TLoaderProtocol's; this class
// carries out its outside effects (port, indicators, messages) and the window's commands.
class TForm1 : public QMainWindow, private loader::TLoaderLink {
  Q_OBJECT

public:
  static constexpr const char *ProgramTitle = "Qor Bootloader";
  // The messages' Portuguese sources; shown through tr().
  static constexpr const char *PortRefusedMessage =
      QT_TR_NOOP("Porta selecionada não pode ser aberta.");
  static constexpr const char *WriteFailedMessage =
      QT_TR_NOOP("Falha ao escrever na porta serial. A porta foi fechada.");
  static constexpr const char *LineLostMessage =
      QT_TR_NOOP("A porta serial deixou de responder e foi fechada.");
  // Shown with the reason (size found, size taken) when a file is refused as an image.
  static constexpr const char *ImageRefusedMessage =
      QT_TR_NOOP("Este arquivo não pode ser transferido: nenhuma imagem foi carregada.");
  // Caption suffix and Origem while no acceptable image is loaded.
  static constexpr const char *NoImageCaption = QT_TR_NOOP("nenhuma imagem carregada");
  static constexpr const char *NoImageOrigin = QT_TR_NOOP("Nenhuma imagem");
  // Shown with the settings file when the language chosen could not be stored.
  static constexpr const char *LanguageNotStoredMessage =
      QT_TR_NOOP("O idioma escolhido não pôde ser gravado: vale até o Teklo ser fechado.");
  static constexpr const char *HelpFileName = "Teklo.hlp";
  static constexpr const char *HelpTopic = "Teklo";
  // Delay between the end message and closing the port, so the boot loader can start the new
  // firmware while the "Ok" is on screen.
  static constexpr int CloseDelayMs = 1000;
  // Pause after the image size note. The original loader counted 300000 empty loop passes, a
  // few milliseconds on the PCs it was written for; the boot loader uses the time to prepare its
  // flash. Nothing needs sending meanwhile (its next request waits in the port's buffer), so a
  // fixed 5 ms keeps that behaviour on any machine.
  static constexpr int SizeNotePauseMs = 5;

  // The operator's side of the window's dialogs; tests replace them to play the operator.
  struct TDialogs {
    // The open dialog; nothing when cancelled.
    std::function<std::optional<QString>()> chooseImage;
    // A plain message box (program title, no icon, OK) with an optional detail text.
    std::function<void(const QString &text, const QString &detail)> showMessage;
    // The port setup dialog; returns the chosen port name, nothing on "Cancelar".
    std::function<std::optional<QString>(const QString &current)> portSetup;
  };

  explicit TForm1(QWidget *parent = nullptr);
  ~TForm1() override;

  void SetDialogs(TDialogs dialogs) { dialogs_ = std::move(dialogs); }
  void SetAboutBox(TAboutBox *box) { aboutBox_ = box; }
  // Where the operator's choice of language is kept; none: the choice lasts for this run.
  void SetLanguageSetting(const TLanguageSetting *setting) { languageSetting_ = setting; }

  // Menu and button handlers.
  void Abrir1Click();
  void AbColBitBtn2Click();
  void Configurar1Click();
  void ContedoF11Click();
  void Sobre1Click();
  // Ferramentas > Idioma: installs `code` at once and stores the choice.
  void ChooseLanguage(const QString &code);
  // Opens `path` at start as "Abrir" would when the operator chose it in the dialog.
  void OpenImageFile(const QString &path);

  TLoaderPort &ComPort1() { return comPort1_; }
  loader::TLoaderProtocol &Protocol() { return protocol_; }
  const QString &ImageFileName() const { return imageFileName_; }
  const QString &HelpFile() const { return helpFile_; }

  widgets::TLed *led() const { return led_; }
  widgets::TLed *transf() const { return transf_; }
  widgets::TLed *ok() const { return ok_; }
  widgets::TBar *barra() const { return barra_; }
  QLabel *Origem() const { return origem_; }
  QLabel *Destino() const { return destino_; }
  // How the last transfer ended when the line went away under it; empty otherwise.
  QLabel *Estado() const { return estado_; }
  widgets::TColourButton *button1() const { return button1_; }
  QAction *Recarregar1() const { return recarregar1_; }
  // The network port's line (round trip, blocks per second, warnings); hidden on a serial port.
  QLabel *rede() const { return rede_; }
  QTimer &Timer2() { return timer2_; }
  // Ferramentas > Idioma's items, in the order of texts::Languages().
  const QList<QAction *> &LanguageItems() const { return languageItems_; }

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  // Port notifications and the delayed close.
  void ComPort1AfterOpen();
  void ComPort1AfterClose();
  void Timer2Timer();
  void ComPort1Received(const std::string &chunk);
  void ComPort1LineLost(const QString &reason);
  // Network ports: the connection failed or the gateway refused the line settings.
  void ComPort1OpenFailed(const QString &reason);
  void ShowNetworkStatus();

  void OpenImage(std::optional<QString> chosen);
  bool ReadImage();
  // Opens the port; on refusal tells the operator and runs the setup dialog. Returns whether the
  // port is open.
  bool OpenPort();
  void ApplyPort(const QString &name);
  // Both names go blank while an image is (re)opened, until the tail and the announcement tell.
  void ClearProcessorNames();
  void ShowImageName();
  void BuildWindow();
  void BuildMenu();
  // Every text of the window in the language installed, those of its state included.
  void RetranslateUi();
  void ShowCaption();
  void ShowInterruption();
  // A longer text widens the fixed window; it never gets narrower than designed.
  void KeepTextsInside();

  // TLoaderLink
  bool Write(const std::vector<uint8_t> &bytes) override;
  void SetReady(bool on) override;
  void SetTransferring(bool on) override;
  void SetDone(bool on) override;
  void SetProgress(double percent) override;
  void SetBarColour(loader::TBarColour colour) override;
  void ShowTarget(const std::string &processorName) override;
  void ShowMessage(const z48::TText &text) override;
  void StartCloseDelay() override;
  void PauseAfterSizeNote() override;

  TDialogs dialogs_;
  TAboutBox *aboutBox_ = nullptr;
  const TLanguageSetting *languageSetting_ = nullptr;
  TLoaderPort comPort1_;
  loader::TLoaderProtocol protocol_{*this};
  QTimer timer2_;
  QString imageFileName_;
  QString helpFile_;
  QString writeFailure_;
  // The state the captions are rendered from.
  enum class TCaption { Program, Image, NoImage } caption_ = TCaption::Program;
  std::size_t imageSize_ = 0;
  bool originNoImage_ = false;
  std::optional<double> interruptedAt_; // how far the transfer had come when the line went away

  widgets::TLed *led_ = nullptr;
  widgets::TLed *transf_ = nullptr;
  widgets::TLed *ok_ = nullptr;
  widgets::TBar *barra_ = nullptr;
  QLabel *origem_ = nullptr;
  QLabel *destino_ = nullptr;
  QLabel *estado_ = nullptr;
  widgets::TColourButton *button1_ = nullptr;
  QAction *recarregar1_ = nullptr;
  QLabel *rede_ = nullptr;
  QLabel *origemCaption_ = nullptr;
  QLabel *destinoCaption_ = nullptr;
  QMenu *arquivo_ = nullptr;
  QAction *abrir1_ = nullptr;
  QMenu *porta_ = nullptr;
  QAction *configurar1_ = nullptr;
  QMenu *ferramentas_ = nullptr;
  QMenu *idioma_ = nullptr;
  QList<QAction *> languageItems_;
  QMenu *ajuda_ = nullptr;
  QAction *conteudo1_ = nullptr;
  QAction *sobre1_ = nullptr;
  desktop::TDesignedFonts designedFonts_;
  int designedWidth_ = 0;
  TNetworkStatus networkStatus_;
  TNetworkStatus::Clock::time_point networkShownAt_{};
};

} // namespace teklo
