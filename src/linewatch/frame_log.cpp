// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/frame_log.h"

#include <ctime>
#include <stdexcept>

#include "common/hex_text.h"
#include "modbus/modbus_types.h"

namespace linewatch {

namespace {

unsigned Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (unsigned(bytes[at]) << 8) | bytes[at + 1];
}

const char *ExceptionMeaning(std::uint8_t code) {
  switch (code) {
  case 1:
    return "função ilegal";
  case 2:
    return "endereço ilegal";
  case 3:
    return "valor ilegal";
  case 4:
    return "falha no controlador";
  case 6:
    return "controlador ocupado";
  default:
    return "código desconhecido";
  }
}

std::string Registers(unsigned n) {
  return std::to_string(n) + (n == 1 ? " registro" : " registros");
}

std::string CsvField(const std::string &text) {
  if (text.find_first_of(",\"\n") == std::string::npos)
    return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + "\"";
}

} // namespace

TFrameKind ClassifyFrame(bool sent, std::uint8_t unit, std::uint8_t function,
                         std::span<const std::uint8_t> bytes,
                         std::optional<line::TFrameVerdict> serviceVerdict) {
  if (sent)
    return TFrameKind::fkRequest;
  if (bytes.empty())
    return TFrameKind::fkNoReply;
  if (!modbus::ViewWireFrame(modbus::TWireFraming::wfRtu, bytes).Whole)
    return TFrameKind::fkBadCrc;
  if (bytes[0] != unit)
    return TFrameKind::fkOtherUnit;
  if (bytes.size() == 5 && bytes[1] == (function | 0x80))
    return TFrameKind::fkException;
  if (serviceVerdict)
    return *serviceVerdict == line::TFrameVerdict::fvValid ? TFrameKind::fkOk
                                                           : TFrameKind::fkInvalid;
  // The panel's own exchange: a reply of the function asked with a length that fits it.
  if (bytes[1] != function)
    return TFrameKind::fkInvalid;
  if (function == modbus::fnReadHoldingRegisters)
    return bytes.size() == std::size_t(bytes[2]) + 5 ? TFrameKind::fkOk : TFrameKind::fkInvalid;
  return bytes.size() == 8 ? TFrameKind::fkOk : TFrameKind::fkInvalid;
}

TFrameEntry MakeEntry(std::int64_t wallMs, bool sent, std::uint8_t unit, std::uint8_t function,
                      std::span<const std::uint8_t> bytes,
                      std::optional<line::TFrameVerdict> serviceVerdict,
                      modbus::TWireFraming framing) {
  TFrameEntry entry;
  entry.WallMs = wallMs;
  entry.Sent = sent;
  entry.Unit = unit;
  entry.Function = function;
  entry.Bytes.assign(bytes.begin(), bytes.end());
  entry.Framing = framing;
  // A received frame is judged on its RTU form: in RTU the bytes themselves.
  const modbus::TWireFrameView view = modbus::ViewWireFrame(framing, bytes);
  if (sent || bytes.empty())
    entry.Kind = ClassifyFrame(sent, unit, function, bytes);
  else if (view.Rtu.empty())
    entry.Kind = TFrameKind::fkInvalid;
  else if (!view.Whole)
    entry.Kind = TFrameKind::fkBadCrc;
  else
    entry.Kind = ClassifyFrame(sent, unit, function, view.Rtu, serviceVerdict);
  if (entry.Kind == TFrameKind::fkException)
    entry.ExceptionCode = view.Rtu[2];
  return entry;
}

std::string KindText(TFrameKind kind) {
  switch (kind) {
  case TFrameKind::fkRequest:
    return "pedido";
  case TFrameKind::fkOk:
    return "ok";
  case TFrameKind::fkBadCrc:
    return "CRC inválido";
  case TFrameKind::fkNoReply:
    return "sem resposta";
  case TFrameKind::fkException:
    return "exceção";
  case TFrameKind::fkOtherUnit:
    return "para outra unidade";
  case TFrameKind::fkInvalid:
    return "inválido";
  }
  return {};
}

std::string VerdictText(const TFrameEntry &entry) {
  if (entry.Kind == TFrameKind::fkException)
    return "exceção " + std::to_string(entry.ExceptionCode);
  if (entry.Kind == TFrameKind::fkBadCrc && entry.Framing == modbus::TWireFraming::wfAscii)
    return "LRC inválido";
  return KindText(entry.Kind);
}

std::string TimeText(std::int64_t wallMs) {
  const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(wallMs % 1000));
  return text;
}

std::string HexText(std::span<const std::uint8_t> bytes) {
  return common::HexText(bytes, common::THexCase::hcLower);
}

std::string DirectionText(const TFrameEntry &entry) {
  return entry.Sent ? "Enviado" : "Recebido";
}

std::string DecodeText(const TFrameEntry &entry) {
  // What the frame says is read from its RTU form; sizes are the wire's.
  const std::vector<std::uint8_t> rtu = modbus::ViewWireFrame(entry.Framing, entry.Bytes).Rtu;
  const std::span<const std::uint8_t> b = rtu;
  switch (entry.Kind) {
  case TFrameKind::fkNoReply:
    return "nada voltou no tempo de espera";
  case TFrameKind::fkBadCrc:
    return std::to_string(entry.Bytes.size()) + " bytes com soma de verificação errada";
  case TFrameKind::fkOtherUnit:
    return "resposta da unidade " + std::to_string(b[0]) + ", pedida a " +
           std::to_string(entry.Unit);
  case TFrameKind::fkException:
    return "exceção " + std::to_string(entry.ExceptionCode) + ": " +
           ExceptionMeaning(entry.ExceptionCode);
  case TFrameKind::fkInvalid:
    return std::to_string(entry.Bytes.size()) + " bytes que não formam resposta";
  case TFrameKind::fkRequest:
    if (b.size() == 8 && b[1] == 3)
      return "ler " + Registers(Word(b, 4)) + " desde " + std::to_string(Word(b, 2));
    if (b.size() == 8 && b[1] == 6)
      return "escrever " + std::to_string(Word(b, 4)) + " em " + std::to_string(Word(b, 2));
    if (b.size() >= 9 && b[1] == 16)
      return "escrever " + Registers(Word(b, 4)) + " desde " + std::to_string(Word(b, 2));
    return "função " + std::to_string(entry.Function);
  case TFrameKind::fkOk:
    if (b.size() >= 5 && b[1] == 3)
      return Registers(b[2] / 2u) + (b[2] / 2u == 1 ? " lido" : " lidos");
    if (b.size() == 8 && b[1] == 6)
      return std::to_string(Word(b, 4)) + " escrito em " + std::to_string(Word(b, 2));
    if (b.size() == 8 && b[1] == 16)
      return Registers(Word(b, 4)) + (Word(b, 4) == 1 ? " escrito desde " : " escritos desde ") +
             std::to_string(Word(b, 2));
    return "função " + std::to_string(entry.Function);
  }
  return {};
}

bool TFrameFilter::Matches(const TFrameEntry &entry) const {
  return (Unit == 0 || entry.Unit == Unit) && (!Kind || entry.Kind == *Kind);
}

void TFrameLog::Add(TFrameEntry entry) {
  if (paused_ || capacity_ == 0)
    return;
  if (frames_.size() == capacity_) {
    frames_.pop_front();
    if (!shown_.empty() && shown_.front() == firstSeq_) {
      shown_.pop_front();
      ++shownDropped_;
    }
    ++firstSeq_;
  }
  const bool shown = filter_.Matches(entry);
  frames_.push_back(std::move(entry));
  if (shown) {
    shown_.push_back(firstSeq_ + frames_.size() - 1);
    ++shownAdded_;
  }
  ++revision_;
}

void TFrameLog::Clear() {
  firstSeq_ += frames_.size();
  frames_.clear();
  shown_.clear();
  ++revision_;
  ++generation_;
}

void TFrameLog::SetFilter(const TFrameFilter &filter) {
  filter_ = filter;
  shown_.clear();
  for (std::size_t i = 0; i < frames_.size(); ++i)
    if (filter_.Matches(frames_[i]))
      shown_.push_back(firstSeq_ + i);
  ++revision_;
  ++generation_;
}

const TFrameEntry &TFrameLog::Shown(std::size_t row) const {
  return frames_.at(static_cast<std::size_t>(shown_.at(row) - firstSeq_));
}

std::string TFrameLog::Text() const {
  std::string out;
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    const TFrameEntry &e = Shown(row);
    out += TimeText(e.WallMs) + "  " + DirectionText(e) + "  " + std::to_string(e.Unit) + "  " +
           std::to_string(e.Function) + "  " + HexText(e.Bytes) + "  " + VerdictText(e) + "  " +
           DecodeText(e) + "\n";
  }
  return out;
}

std::string TFrameLog::Csv() const {
  std::string out = "hora,direção,unidade,função,bytes,veredito,decodificação\n";
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    const TFrameEntry &e = Shown(row);
    out += TimeText(e.WallMs) + "," + DirectionText(e) + "," + std::to_string(e.Unit) + "," +
           std::to_string(e.Function) + "," + HexText(e.Bytes) + "," + CsvField(VerdictText(e)) +
           "," + CsvField(DecodeText(e)) + "\n";
  }
  return out;
}

} // namespace linewatch
