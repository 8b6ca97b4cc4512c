// SPDX-License-Identifier: GPL-3.0-or-later
// The controller side of the parameter-set commands: reading the identification and the block,
// and the confirmed write of a whole block. Its reads are the page's own requests, told apart by
// their transaction numbers, so that their replies never open the parameter page.
//
// Wiring: every finished holding-register read goes to HandleRead() first (it returns true for
// the reads it asked for, which then go no further), every multiple-register write reply to
// HandleWriteReply(), and the closing of the connection to ConnectionClosed().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/text.h"
#include "panel/params/parameter_block.h"
#include "panel/params/parameter_page_flow.h"
#include "panel/params/parameter_write_messages.h"
#include "paramset/param_set.h"

namespace paramset {

// The requests the exchange sends; each returns the transaction number of its request and may
// throw (no active connection).
class IParamSetLink {
public:
  virtual ~IParamSetLink() = default;
  virtual std::uint32_t ReadIdent() = 0;                                 // 3 registers from 1
  virtual std::uint32_t ReadBlock() = 0;                                 // 47 registers from 401
  virtual std::uint32_t WriteBlock(const panel::TParamBlock &block) = 0; // 47 values from 401
};

// A read of the controller: its registers 1 to 3 and its parameter block, or why not.
struct TParamSetRead {
  bool Ok = false;
  TControllerIdent Ident;
  panel::TParamBlock Block{};
  z48::TText Failure; // for the operator, when !Ok
};

// A confirmed write: the block the controller holds afterwards (read back), the values it kept
// otherwise than written, or why the write is not confirmed.
struct TParamSetWrite {
  bool Ok = false;
  panel::TParamBlock Kept{};
  std::vector<panel::TParamChange> Changes; // empty: every value came back as written
  z48::TText Failure;
};

class TParamSetExchange {
public:
  explicit TParamSetExchange(IParamSetLink &link) : link_(link) {}

  // Queues the read of registers 1 to 3 and of the block; `done` gets both once the block has
  // come back, or the failure of either. Throws what the link throws (nothing is then waiting)
  // and std::logic_error while another exchange waits.
  void Read(std::function<void(const TParamSetRead &)> done);
  // Writes `block` whole, and once the controller confirmed it reads the block back; `done`
  // gets the outcome. Throws as Read() does.
  void Write(const panel::TParamBlock &block, std::function<void(const TParamSetWrite &)> done);

  // A finished read; returns true when it is one this exchange asked for.
  bool HandleRead(std::uint32_t transactionID, bool validReply,
                  std::span<const std::uint16_t> values);
  void HandleWriteReply(std::uint32_t transactionID, panel::TWriteOutcome outcome,
                        std::uint8_t exceptionCode = 0);
  // The connection closed: a waiting exchange ends with its failure.
  void ConnectionClosed();
  // The wait ran far beyond the link's time-outs (a reply lost on the way).
  void WaitExpired();

  bool Busy() const { return readDone_ || writeDone_; }

private:
  void FailRead(z48::TText message);
  void FailWrite(z48::TText message);
  void Drop(std::optional<std::uint32_t> &id);

  IParamSetLink &link_;
  // Read
  std::function<void(const TParamSetRead &)> readDone_;
  std::optional<std::uint32_t> identID_;
  std::optional<std::uint32_t> blockID_;
  std::optional<TControllerIdent> ident_;
  bool readBack_ = false; // the block read is the read-back of a write
  // Write
  std::function<void(const TParamSetWrite &)> writeDone_;
  std::optional<std::uint32_t> writeID_;
  panel::TParamBlock written_{};
  std::vector<std::uint32_t> dropped_; // given up, still claimed when they come
};

// Told when registers 1 to 3 could not be read.
inline constexpr std::string_view kIdentReadFailedMessage =
    Z48_NOOP("paramset", "O controlador não respondeu à leitura da identificação.");
// Told when another command is still waiting for the controller.
inline constexpr std::string_view kExchangeBusyMessage =
    Z48_NOOP("paramset", "Aguarde: o comando anterior ainda espera a resposta do controlador.");
// One of the two messages above as a text to translate.
inline z48::TText ExchangeText(std::string_view message) {
  return z48::TText("paramset", message.data());
}

} // namespace paramset
