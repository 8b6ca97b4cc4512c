// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "loader/loader_link.h"
#include "loader/packet_detector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loader {

// The loader's side of the boot-loader exchange. The boot loader drives it: every action is the
// reaction to a message cut from the received stream by the four detectors; there are no time-outs
// and no retries of our own.
class TLoaderProtocol {
public:
  // Shown when the announced processor differs from the image's; the carriage return is the line
  // break of the message box.
  static constexpr const char *IncompatibleMessage = Z48_NOOP(
      "loader", "O software que você está tentando transferir não é compativel com o "
                "microprocessador instalado no equipamento. \rConsulte a Qor sobre como proceder "
                "para adquirir o programa correto.");
  // Shown when the boot loader announces itself while no acceptable image is loaded.
  static constexpr const char *NoImageMessage =
      Z48_NOOP("loader", "Nenhuma imagem de firmware carregada. Escolha primeiro o arquivo em "
                         "Arquivo > Abrir; nada foi enviado ao equipamento.");

  // The start command and the byte that introduces the image size note.
  static constexpr uint8_t StartCommand = 'A';
  static constexpr uint8_t SizeNoteMarker = 200;

  explicit TLoaderProtocol(TLoaderLink &link);
  TLoaderProtocol(const TLoaderProtocol &) = delete;
  TLoaderProtocol &operator=(const TLoaderProtocol &) = delete;

  // Takes a newly read image; its processor name is determined separately, once the window has
  // finished opening it.
  void SetImage(std::vector<uint8_t> bytes);
  // Forgets the image: until the next SetImage an announcement gets nothing but NoImageMessage.
  void ClearImage();
  bool HasImage() const { return hasImage_; }
  // Applies the tail rule to the image in memory. Ends any "M128   " replacement made for the
  // previous announcement.
  void DetermineImageProcessorName();
  const std::vector<uint8_t> &Image() const { return image_; }
  // The processor name the image is checked against (after the "M128   " replacement, if made).
  const std::string &ImageProcessorName() const { return imageProcessorName_; }

  // The port has opened: a new connection waits for the boot loader's announcement.
  void ConnectionStart();
  // The port has closed.
  void ConnectionEnd();
  // The line went away under the loader (not a close on purpose, which keeps the indicators):
  // a transfer under way has ended, so its indicator goes off and the progress back to 0.
  // Returns the percentage the transfer had reached, none when no transfer was under way.
  std::optional<double> LineLost();
  // "Transferência interrompida em 21,4 %.", the percentage as the bar shows it.
  static z48::TText InterruptedText(double percent);

  // Hands one received chunk to the detectors inicio, meio, fim and erro, in that order; each has
  // finished with it, handler included, before the next one sees it.
  void Feed(const std::string &chunk);

  // Handlers of the four detectors; public so the window and tests can reach each message alone.
  void inicioPacket(const std::string &text);
  void meioPacket(const std::string &text);
  void fimPacket(const std::string &text);
  void erroPacket(const std::string &text);

  TPacketDetector inicio{"*", "#"};
  TPacketDetector meio{"", "?"};
  TPacketDetector fim{"", "$#$"};
  TPacketDetector erro{"", "w"};

  std::size_t TransferPosition() const { return position_; }
  bool AcknowledgementRequired() const { return meio.StartString() == "o"; }

private:
  TLoaderLink &link_;
  std::vector<uint8_t> image_;
  bool hasImage_ = false;
  // A compatible announcement has been answered on this connection; until then (and after an
  // announcement refused) block requests get nothing, so no byte of the image reaches a boot
  // loader that was not checked against it.
  bool started_ = false;
  std::string imageProcessorName_;
  std::size_t position_ = 0;
  std::size_t blockStart_ = 0; // where the block being served began, for a retry after "w"
  // The transferring indicator is on: from the first block served to the end message (a
  // reload keeps it on, as it keeps the indicator).
  bool transferring_ = false;
};

} // namespace loader
