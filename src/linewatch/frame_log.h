// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame monitor's ring: the last frames on the line with their verdict, a filter by unit and
// by verdict, and the frames shown as text or CSV.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/text.h"
#include "line/line_frame.h"
#include "modbus/wire_frame.h"

namespace linewatch {

enum class TFrameKind : std::uint8_t {
  fkRequest,   // a request as it went out
  fkOk,        // the reply that matched
  fkBadCrc,    // the checksum does not match the bytes
  fkNoReply,   // nothing came back
  fkException, // an exception reply (ExceptionCode)
  fkOtherUnit, // a sound frame from another address than the one asked
  fkInvalid,   // bytes that made no reply otherwise (length, function, echo)
};

struct TFrameEntry {
  std::int64_t WallMs = 0; // wall clock, ms since 1970
  bool Sent = false;
  std::uint8_t Unit = 0;           // the unit asked
  std::uint8_t Function = 0;       // the request's function code
  std::vector<std::uint8_t> Bytes; // as on the wire
  TFrameKind Kind = TFrameKind::fkRequest;
  std::uint8_t ExceptionCode = 0;
  modbus::TWireFraming Framing = modbus::TWireFraming::wfRtu;
};

// The verdict of an RTU frame from its bytes. `serviceVerdict` is what the service decided for
// a received frame (absent for the panel's own exchanges, which are judged on the bytes alone).
TFrameKind ClassifyFrame(bool sent, std::uint8_t unit, std::uint8_t function,
                         std::span<const std::uint8_t> bytes,
                         std::optional<line::TFrameVerdict> serviceVerdict = std::nullopt);
// A whole entry from a frame as it was on the wire in `framing`: judged on its RTU form (a
// failed LRC counts as a bad checksum, a broken MBAP header as invalid), the kind and the
// exception code filled in.
TFrameEntry MakeEntry(std::int64_t wallMs, bool sent, std::uint8_t unit, std::uint8_t function,
                      std::span<const std::uint8_t> bytes,
                      std::optional<line::TFrameVerdict> serviceVerdict = std::nullopt,
                      modbus::TWireFraming framing = modbus::TWireFraming::wfRtu);

// "pedido", "ok", "CRC inválido" ("LRC inválido" in ASCII), "sem resposta", "exceção N",
// "para outra unidade", "inválido".
z48::TText VerdictText(const TFrameEntry &entry);
// The kinds' names in the verdict filter, in TFrameKind order (exception without its code).
z48::TText KindText(TFrameKind kind);
// "HH:MM:SS.mmm" in local time.
std::string TimeText(std::int64_t wallMs);
// "01 03 00 01 00 3d d5 db".
std::string HexText(std::span<const std::uint8_t> bytes);
// One line of what the frame says, e.g. "ler 61 registros desde 1", "61 registros",
// "escrever 5 em 100", "exceção 2: endereço inválido".
z48::TText DecodeText(const TFrameEntry &entry);
// "Enviado" or "Recebido".
z48::TText DirectionText(const TFrameEntry &entry);

struct TFrameFilter {
  std::uint8_t Unit = 0;          // 0: every unit
  std::optional<TFrameKind> Kind; // none: every verdict
  bool Matches(const TFrameEntry &entry) const;
};

class TFrameLog {
public:
  static constexpr std::size_t kCapacity = 10000;

  explicit TFrameLog(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // Adds a frame, dropping the oldest one when the ring is full. Ignored while paused.
  void Add(TFrameEntry entry);
  void Clear();
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  void SetFilter(const TFrameFilter &filter);
  const TFrameFilter &Filter() const { return filter_; }

  std::size_t Size() const { return frames_.size(); }
  // The frames the filter lets through, oldest first.
  std::size_t ShownCount() const { return shown_.size(); }
  const TFrameEntry &Shown(std::size_t row) const;
  // A number of the shown frame at `row` that no other frame of this log ever has (not even
  // after a clear), so a view can keep what it made of a frame.
  std::uint64_t ShownSequence(std::size_t row) const { return shown_.at(row); }
  // Grows with every change (add, clear, filter), so a view knows when to look again.
  std::uint64_t Revision() const { return revision_; }
  // Grows when the shown rows are replaced as a whole (a filter, a clear); between two of
  // those, rows only leave at the front (ShownDropped) and join at the end (ShownAdded), so a
  // view can follow by removing and inserting rows instead of reading everything again.
  std::uint64_t ShownGeneration() const { return generation_; }
  std::uint64_t ShownAdded() const { return shownAdded_; }
  std::uint64_t ShownDropped() const { return shownDropped_; }

  // The shown frames, one per line: time, direction, unit, function, bytes, verdict, decoding,
  // separated by two spaces (text) or as CSV with a header line (fields quoted where needed);
  // saved files are in Portuguese, whatever the window's language.
  std::string Text() const;
  std::string Csv() const;

private:
  std::size_t capacity_;
  std::deque<TFrameEntry> frames_;
  std::uint64_t firstSeq_ = 0;      // sequence number of frames_.front()
  std::deque<std::uint64_t> shown_; // sequence numbers of the frames the filter lets through
  TFrameFilter filter_;
  bool paused_ = false;
  std::uint64_t revision_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t shownAdded_ = 0;
  std::uint64_t shownDropped_ = 0;
};

} // namespace linewatch
