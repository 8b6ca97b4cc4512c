// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/loader_protocol.h"

#include "loader/block_frame.h"
#include "loader/firmware_image.h"
#include "loader/processor_table.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <utility>

namespace loader {

TLoaderProtocol::TLoaderProtocol(TLoaderLink &link) : link_(link) {
  inicio.OnPacket = [this](TPacketDetector &, const std::string &t) { inicioPacket(t); };
  meio.OnPacket = [this](TPacketDetector &, const std::string &t) { meioPacket(t); };
  fim.OnPacket = [this](TPacketDetector &, const std::string &t) { fimPacket(t); };
  erro.OnPacket = [this](TPacketDetector &, const std::string &t) { erroPacket(t); };
}

void TLoaderProtocol::SetImage(std::vector<uint8_t> bytes) {
  image_ = std::move(bytes);
  hasImage_ = true;
}

void TLoaderProtocol::ClearImage() {
  started_ = false;
  image_.clear();
  hasImage_ = false;
  imageProcessorName_.clear();
}

void TLoaderProtocol::DetermineImageProcessorName() {
  if (hasImage_)
    imageProcessorName_ = loader::ImageProcessorName(image_);
}

void TLoaderProtocol::ConnectionStart() {
  started_ = false;
  position_ = 0;
  meio.SetStartString("");
  link_.SetReady(true);
  link_.SetDone(false);
  link_.SetProgress(0.0);
  link_.SetBarColour(TBarColour::bcAqua);
}

void TLoaderProtocol::ConnectionEnd() {
  link_.SetReady(false);
  link_.SetBarColour(TBarColour::bcBlack);
}

std::optional<double> TLoaderProtocol::LineLost() {
  if (!transferring_)
    return std::nullopt;
  transferring_ = false;
  const double reached =
      image_.empty() ? 0.0
                     : static_cast<double>(std::min(position_, image_.size())) * 100.0 /
                           static_cast<double>(image_.size());
  link_.SetTransferring(false);
  link_.SetProgress(0.0);
  return reached;
}

z48::TText TLoaderProtocol::InterruptedText(double percent) {
  // The bar's "##0.0" with the Portuguese comma, whatever the process locale.
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 1).ptr;
  std::string number(digits, end);
  std::replace(number.begin(), number.end(), '.', ',');
  return Z48_TEXT("loader", "Transferência interrompida em %1 %.").Arg(number);
}

void TLoaderProtocol::Feed(const std::string &chunk) {
  inicio.Feed(chunk);
  meio.Feed(chunk);
  fim.Feed(chunk);
  erro.Feed(chunk);
}

void TLoaderProtocol::inicioPacket(const std::string &text) {
  const std::string target = ProcessorNameForCode(text);
  link_.ShowTarget(target);
  // Whoever announces has (re)started its boot loader: it is served only once it passed the check.
  started_ = false;
  if (!hasImage_) {
    link_.ShowMessage(z48::TText("loader", NoImageMessage));
    return;
  }
  // Images that name no processor predate the table: they were all built for the ATmega128.
  if (imageProcessorName_.empty() ||
      (imageProcessorName_.front() != 'M' && imageProcessorName_ != "CAN128 "))
    imageProcessorName_ = "M128   ";
  if (target != imageProcessorName_) {
    link_.ShowMessage(z48::TText("loader", IncompatibleMessage));
    return;
  }
  link_.SetReady(false);
  started_ = true;
  // A boot loader that announces in mid-transfer has been reset: it starts from the first block
  // and asks with a bare "?", as at a connection start.
  position_ = 0;
  blockStart_ = 0;
  meio.SetStartString("");
  if (!link_.Write({StartCommand}))
    return;
  if (text.empty())
    return; // first-generation boot loaders expect no size note
  const auto blocks = image_.size() / MaxBlockSize;
  if (!link_.Write({SizeNoteMarker, static_cast<uint8_t>(blocks / 20)}))
    return;
  link_.PauseAfterSizeNote();
}

void TLoaderProtocol::meioPacket(const std::string &) {
  if (!started_)
    return;
  meio.SetStartString("o");
  // A shorter image read in mid-transfer can leave the position past its end: serve an empty
  // block then rather than reading outside the image.
  position_ = std::min(position_, image_.size());
  const std::size_t left = image_.size() - position_;
  const std::size_t count = std::min(MaxBlockSize, left);
  if (!link_.Write({static_cast<uint8_t>(count)}))
    return;
  blockStart_ = position_;
  const std::span<const uint8_t> data(image_.data() + position_, count);
  const uint8_t checksum = BlockChecksum(data);
  link_.SetTransferring(true);
  transferring_ = true;
  if (count > 0 && !link_.Write(std::vector<uint8_t>(data.begin(), data.end())))
    return;
  position_ += count;
  if (!image_.empty())
    link_.SetProgress(static_cast<double>(position_) * 100.0 / static_cast<double>(image_.size()));
  link_.Write({checksum});
}

void TLoaderProtocol::fimPacket(const std::string &) {
  link_.StartCloseDelay();
  transferring_ = false;
  link_.SetTransferring(false);
  link_.SetDone(true);
}

void TLoaderProtocol::erroPacket(const std::string &) {
  position_ = blockStart_;
  meio.SetStartString("");
}

} // namespace loader
