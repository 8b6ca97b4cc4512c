// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/frame_log.h"

#include <ctime>
#include <stdexcept>

#include "common/hex_text.h"
#include "modbus/modbus_types.h"

namespace linewatch {

namespace {

// Judges the frames seen on the line, keeps the latest in a bounded ring and puts them into words
// for the monitor and for saved files. MakeEntry brings the wire bytes to their RTU form and
// ClassifyFrame settles the kind, which the text functions then read from the entry instead of
// judging again. TFrameLog numbers its frames consecutively, and its index of shown frames holds
// those numbers rather than positions, so dropping the oldest frame leaves the rest of the index
// valid. Adding, clearing and filtering must keep the ring, the index and the first number in
// step.
unsigned Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (unsigned(bytes[at]) << 8) | bytes[at + 1];
}

z48::TText ExceptionMeaning(std::uint8_t code) {
  switch (code) {
  case 1:
    return Z48_TEXT("linewatch", "função ilegal");
  case 2:
    return Z48_TEXT("linewatch", "endereço ilegal");
  case 3:
    return Z48_TEXT("linewatch", "valor ilegal");
  case 4:
    return Z48_TEXT("linewatch", "falha no controlador");
  case 6:
    return Z48_TEXT("linewatch", "controlador ocupado");
  default:
    return Z48_TEXT("linewatch", "código desconhecido");
  }
}

std::string Number(unsigned n) {
  return std::to_string(n);
}

// Quotes a field only when it holds a comma, a quote or a newline, and doubles each quote inside:
// a"b becomes "a""b".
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

// The tests run from the coarsest to the finest and the first that fits decides, so each may rely
// on those before it: the bytes are indexed only once the frame is known to be non-empty and
// whole.
TFrameKind ClassifyFrame(bool sent, std::uint8_t unit, std::uint8_t function,
                         std::span<const std::uint8_t> bytes,
                         std::optional<line::TFrameVerdict> serviceVerdict) {
  if (sent)
    return TFrameKind::fkRequest;
  if (bytes.empty())
    return TFrameKind::fkNoReply;
  if (!modbus::ViewWireFrame(modbus::TWireFraming::wfRtu, bytes).Whole)
    return TFrameKind::fkBadCrc;
  // Compared after the checksum, since in a damaged frame the address byte itself may be wrong.
  if (bytes[0] != unit)
    return TFrameKind::fkOtherUnit;
  // An exception reply is address, function with its top bit set, code and two CRC bytes: a read
  // (0x03) refused comes back as 0x83. It is tested ahead of the service's verdict, so it is shown
  // as an exception whatever the service decided.
  if (bytes.size() == 5 && bytes[1] == (function | 0x80))
    return TFrameKind::fkException;
  if (serviceVerdict)
    return *serviceVerdict == line::TFrameVerdict::fvValid ? TFrameKind::fkOk
                                                           : TFrameKind::fkInvalid;
  // The panel's own exchange: a reply of the function asked with a length that fits it.
  if (bytes[1] != function)
    return TFrameKind::fkInvalid;
  // The byte count in bytes[2] leaves out address, function, the count itself and the CRC, five
  // bytes in all: 61 registers are 122 data bytes in a frame of 127.
  if (function == modbus::fnReadHoldingRegisters)
    return bytes.size() == std::size_t(bytes[2]) + 5 ? TFrameKind::fkOk : TFrameKind::fkInvalid;
  // Every other function is held to the eight bytes of a write's reply: address, function, two
  // words and the CRC.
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
  // Neither case looks into the bytes, so they can be passed as they were on the wire, whatever
  // the framing.
  if (sent || bytes.empty())
    entry.Kind = ClassifyFrame(sent, unit, function, bytes);
  else if (view.Rtu.empty())
    entry.Kind = TFrameKind::fkInvalid;
  else if (!view.Whole)
    entry.Kind = TFrameKind::fkBadCrc;
  else
    entry.Kind = ClassifyFrame(sent, unit, function, view.Rtu, serviceVerdict);
  // Index 2 exists because ClassifyFrame gives this kind only to frames of five bytes.
  if (entry.Kind == TFrameKind::fkException)
    entry.ExceptionCode = view.Rtu[2];
  return entry;
}

z48::TText KindText(TFrameKind kind) {
  switch (kind) {
  case TFrameKind::fkRequest:
    return Z48_TEXT("linewatch", "pedido");
  case TFrameKind::fkOk:
    return Z48_TEXT("linewatch", "ok");
  case TFrameKind::fkBadCrc:
    return Z48_TEXT("linewatch", "CRC inválido");
  case TFrameKind::fkNoReply:
    return Z48_TEXT("linewatch", "sem resposta");
  case TFrameKind::fkException:
    return Z48_TEXT("linewatch", "exceção");
  case TFrameKind::fkOtherUnit:
    return Z48_TEXT("linewatch", "para outra unidade");
  case TFrameKind::fkInvalid:
    return Z48_TEXT("linewatch", "inválido");
  }
  return {};
}

z48::TText VerdictText(const TFrameEntry &entry) {
  if (entry.Kind == TFrameKind::fkException)
    return Z48_TEXT("linewatch", "exceção %1").Arg(std::to_string(entry.ExceptionCode));
  // Only the wording depends on the framing. The kind stays fkBadCrc, so one filter finds both.
  if (entry.Kind == TFrameKind::fkBadCrc && entry.Framing == modbus::TWireFraming::wfAscii)
    return Z48_TEXT("linewatch", "LRC inválido");
  return KindText(entry.Kind);
}

std::string TimeText(std::int64_t wallMs) {
  // time_t carries whole seconds, so the milliseconds are taken from wallMs again below: 1234567
  // gives second 1234 and ".567".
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

z48::TText DirectionText(const TFrameEntry &entry) {
  return entry.Sent ? Z48_TEXT("linewatch", "Enviado") : Z48_TEXT("linewatch", "Recebido");
}

z48::TText DecodeText(const TFrameEntry &entry) {
  // What the frame says is read from its RTU form; sizes are the wire's. Singular and plural
  // are whole texts of their own.
  const std::vector<std::uint8_t> rtu = modbus::ViewWireFrame(entry.Framing, entry.Bytes).Rtu;
  const std::span<const std::uint8_t> b = rtu;
  switch (entry.Kind) {
  case TFrameKind::fkNoReply:
    return Z48_TEXT("linewatch", "nada voltou no tempo de espera");
  case TFrameKind::fkBadCrc:
    return Z48_TEXT("linewatch", "%1 bytes com soma de verificação errada")
        .Arg(std::to_string(entry.Bytes.size()));
  case TFrameKind::fkOtherUnit:
    return Z48_TEXT("linewatch", "resposta da unidade %1, pedida a %2")
        .Arg(std::to_string(b[0]))
        .Arg(std::to_string(entry.Unit));
  case TFrameKind::fkException:
    return Z48_TEXT("linewatch", "exceção %1: %2")
        .Arg(std::to_string(entry.ExceptionCode))
        .Arg(ExceptionMeaning(entry.ExceptionCode));
  case TFrameKind::fkInvalid:
    return Z48_TEXT("linewatch", "%1 bytes que não formam resposta")
        .Arg(std::to_string(entry.Bytes.size()));
  case TFrameKind::fkRequest:
    // A read request holds the first register at byte 2 and the count at byte 4: in 01 03 00 01 00
    // 3d d5 db these are 1 and 0x3d, giving "ler 61 registros desde 1".
    if (b.size() == 8 && b[1] == 3)
      return (Word(b, 4) == 1 ? Z48_TEXT("linewatch", "ler %1 registro desde %2")
                              : Z48_TEXT("linewatch", "ler %1 registros desde %2"))
          .Arg(Number(Word(b, 4)))
          .Arg(Number(Word(b, 2)));
    if (b.size() == 8 && b[1] == 6)
      return Z48_TEXT("linewatch", "escrever %1 em %2")
          .Arg(Number(Word(b, 4)))
          .Arg(Number(Word(b, 2)));
    // Unlike its eight-byte reply, a request to write several registers also carries a byte count
    // and the data, hence the open length.
    if (b.size() >= 9 && b[1] == 16)
      return (Word(b, 4) == 1 ? Z48_TEXT("linewatch", "escrever %1 registro desde %2")
                              : Z48_TEXT("linewatch", "escrever %1 registros desde %2"))
          .Arg(Number(Word(b, 4)))
          .Arg(Number(Word(b, 2)));
    return Z48_TEXT("linewatch", "função %1").Arg(std::to_string(entry.Function));
  case TFrameKind::fkOk:
    // The reply does not repeat the first register, so only the number read can be told: a byte
    // count of 122 is 61 registers.
    if (b.size() >= 5 && b[1] == 3)
      return (b[2] / 2u == 1 ? Z48_TEXT("linewatch", "%1 registro lido")
                             : Z48_TEXT("linewatch", "%1 registros lidos"))
          .Arg(Number(b[2] / 2u));
    if (b.size() == 8 && b[1] == 6)
      return Z48_TEXT("linewatch", "%1 escrito em %2")
          .Arg(Number(Word(b, 4)))
          .Arg(Number(Word(b, 2)));
    if (b.size() == 8 && b[1] == 16)
      return (Word(b, 4) == 1 ? Z48_TEXT("linewatch", "%1 registro escrito desde %2")
                              : Z48_TEXT("linewatch", "%1 registros escritos desde %2"))
          .Arg(Number(Word(b, 4)))
          .Arg(Number(Word(b, 2)));
    return Z48_TEXT("linewatch", "função %1").Arg(std::to_string(entry.Function));
  }
  return {};
}

bool TFrameFilter::Matches(const TFrameEntry &entry) const {
  // Unit is the one asked, not the sender, so a reply from a stranger is listed under the unit
  // whose request it followed.
  return (Unit == 0 || entry.Unit == Unit) && (!Kind || entry.Kind == *Kind);
}

void TFrameLog::Add(TFrameEntry entry) {
  // The capacity test also keeps pop_front off an empty ring, as a size of 0 would equal a
  // capacity of 0.
  if (paused_ || capacity_ == 0)
    return;
  if (frames_.size() == capacity_) {
    frames_.pop_front();
    // shown_ is in ascending order, so the oldest frame can only be at its front. The comparison
    // has to come before firstSeq_ moves on.
    if (!shown_.empty() && shown_.front() == firstSeq_) {
      shown_.pop_front();
      ++shownDropped_;
    }
    ++firstSeq_;
  }
  // Decided before the move below, which may leave entry without its contents.
  const bool shown = filter_.Matches(entry);
  frames_.push_back(std::move(entry));
  if (shown) {
    // The number of the frame just added: with firstSeq_ at 40 and three frames in the ring it is
    // 42.
    shown_.push_back(firstSeq_ + frames_.size() - 1);
    ++shownAdded_;
  }
  ++revision_;
}

void TFrameLog::Clear() {
  // Skips the numbers already given out so that none is used twice: 5 with three frames held
  // becomes 8. It needs the size, so it runs before the clear.
  firstSeq_ += frames_.size();
  frames_.clear();
  shown_.clear();
  ++revision_;
  ++generation_;
}

void TFrameLog::SetFilter(const TFrameFilter &filter) {
  filter_ = filter;
  // The index is rebuilt from every frame still held, so frames hidden by the former filter come
  // back. The new generation tells a view to reload, and the added and dropped counters are left
  // alone.
  shown_.clear();
  for (std::size_t i = 0; i < frames_.size(); ++i)
    if (filter_.Matches(frames_[i]))
      shown_.push_back(firstSeq_ + i);
  ++revision_;
  ++generation_;
}

const TFrameEntry &TFrameLog::Shown(std::size_t row) const {
  // The distance from the first number is the position in the ring: 42 with firstSeq_ at 40 is
  // index 2. A row past the end throws std::out_of_range.
  return frames_.at(static_cast<std::size_t>(shown_.at(row) - firstSeq_));
}

std::string TFrameLog::Text() const {
  std::string out;
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    const TFrameEntry &e = Shown(row);
    out += TimeText(e.WallMs) + "  " + DirectionText(e).Portuguese() + "  " +
           std::to_string(e.Unit) + "  " + std::to_string(e.Function) + "  " + HexText(e.Bytes) +
           "  " + VerdictText(e).Portuguese() + "  " + DecodeText(e).Portuguese() + "\n";
  }
  return out;
}

std::string TFrameLog::Csv() const {
  std::string out = "hora,direção,unidade,função,bytes,veredito,decodificação\n";
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    const TFrameEntry &e = Shown(row);
    // Only the last two columns go through CsvField, as their texts can hold a comma, such as
    // "resposta da unidade 5, pedida a 1".
    out += TimeText(e.WallMs) + "," + DirectionText(e).Portuguese() + "," + std::to_string(e.Unit) +
           "," + std::to_string(e.Function) + "," + HexText(e.Bytes) + "," +
           CsvField(VerdictText(e).Portuguese()) + "," + CsvField(DecodeText(e).Portuguese()) +
           "\n";
  }
  return out;
}

} // namespace linewatch
