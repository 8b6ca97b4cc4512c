// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_set_exchange.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace paramset {

// Runs one exchange with the controller at a time: a read queues the identification and block
// requests together, while a write sends the block and, once it is confirmed, reads it back.
// Replies come later through HandleRead() and HandleWriteReply(), which match them by transaction
// number with the requests still waiting. An exchange ends when its stored callback is taken out
// and called with the result, or with a message through FailRead() or FailWrite(). A read succeeds
// only when the identification arrives before the block. Numbers of abandoned reads move to
// dropped_, so that their late replies are still claimed here.
void TParamSetExchange::Read(std::function<void(const TParamSetRead &)> done) {
  if (Busy())
    throw std::logic_error(std::string(kExchangeBusyMessage));
  const std::uint32_t identID = link_.ReadIdent();
  // The ident read is queued; should the block's request throw now, its reply is let go.
  identID_ = identID;
  try {
    blockID_ = link_.ReadBlock();
  } catch (...) {
    identID_.reset();
    throw;
  }
  ident_.reset();
  readBack_ = false;
  readDone_ = std::move(done);
}

void TParamSetExchange::Write(const panel::TParamBlock &block,
                              std::function<void(const TParamSetWrite &)> done) {
  if (Busy())
    throw std::logic_error(std::string(kExchangeBusyMessage));
  // The link is asked first, so a throw leaves no callback stored and the exchange idle. The block
  // is kept for the comparison with the read-back.
  writeID_ = link_.WriteBlock(block);
  written_ = block;
  writeDone_ = std::move(done);
}

bool TParamSetExchange::HandleRead(std::uint32_t transactionID, bool validReply,
                                   std::span<const std::uint16_t> values) {
  if (const auto it = std::find(dropped_.begin(), dropped_.end(), transactionID);
      it != dropped_.end()) {
    dropped_.erase(it);
    return true;
  }
  if (identID_ && *identID_ == transactionID) {
    identID_.reset();
    // IdentFromLiveBlock() throws on fewer than three values, so a short reply ends the read here.
    // FailRead() also drops the block request still waiting.
    if (!validReply || values.size() < 3) {
      FailRead(ExchangeText(kIdentReadFailedMessage));
      return true;
    }
    ident_ = IdentFromLiveBlock(values);
    return true;
  }
  if (!blockID_ || *blockID_ != transactionID)
    return false;
  blockID_.reset();
  // Requiring the exact count lets both copies below fill their array completely and never run
  // past it.
  const bool complete = validReply && values.size() == panel::kParamCount;
  if (readBack_) {
    readBack_ = false;
    if (!complete) {
      FailWrite(panel::ParamPageText(panel::kWriteReadBackFailedMessage));
      return true;
    }
    TParamSetWrite result;
    result.Ok = true;
    std::copy(values.begin(), values.end(), result.Kept.begin());
    result.Changes = panel::ChangedParameters(written_, result.Kept);
    // The member is emptied before the call, so Busy() is already false and the callback may start
    // the next exchange.
    auto done = std::exchange(writeDone_, nullptr);
    done(result);
    return true;
  }
  if (!complete) {
    FailRead(panel::ParamPageText(panel::kParameterReadFailedMessage));
    return true;
  }
  if (!ident_) { // its reply came first or failed: already told
    FailRead(ExchangeText(kIdentReadFailedMessage));
    return true;
  }
  TParamSetRead result;
  result.Ok = true;
  result.Ident = *ident_;
  std::copy(values.begin(), values.end(), result.Block.begin());
  auto done = std::exchange(readDone_, nullptr);
  done(result);
  return true;
}

void TParamSetExchange::HandleWriteReply(std::uint32_t transactionID, panel::TWriteOutcome outcome,
                                         std::uint8_t exceptionCode) {
  if (!writeID_ || *writeID_ != transactionID)
    return;
  writeID_.reset();
  switch (outcome) {
  case panel::TWriteOutcome::woConfirmed:
    break;
  case panel::TWriteOutcome::woNoReply:
    FailWrite(panel::ParamPageText(panel::kWriteNoReplyMessage));
    return;
  case panel::TWriteOutcome::woExceptionReply:
    FailWrite(panel::WriteExceptionMessage(exceptionCode));
    return;
  case panel::TWriteOutcome::woInvalidReply:
    FailWrite(panel::ParamPageText(panel::kWriteInvalidReplyMessage));
    return;
  }
  // The callback stays stored, so Busy() holds until the read-back ends. The flag is set only once
  // the request is queued, and it sends the block's reply to the write branch of HandleRead().
  try {
    blockID_ = link_.ReadBlock();
    readBack_ = true;
  } catch (...) {
    FailWrite(panel::ParamPageText(panel::kWriteReadBackFailedMessage));
  }
}

void TParamSetExchange::ConnectionClosed() {
  if (writeDone_)
    FailWrite(panel::ParamPageText(panel::kWriteConnectionClosedMessage));
  if (readDone_)
    FailRead(panel::ParamPageText(panel::kParameterReadFailedMessage));
}

void TParamSetExchange::WaitExpired() {
  if (writeDone_)
    FailWrite(panel::ParamPageText(panel::kWriteNoReplyMessage));
  if (readDone_)
    FailRead(panel::ParamPageText(panel::kParameterReadFailedMessage));
}

void TParamSetExchange::Drop(std::optional<std::uint32_t> &id) {
  // A reply still on its way is claimed by its number and dropped, so that a late block never
  // opens the page. Replies the link frees without an event would pile up: keep the latest few.
  if (!id)
    return;
  if (dropped_.size() >= 16)
    dropped_.erase(dropped_.begin());
  dropped_.push_back(*id);
  id.reset();
}

void TParamSetExchange::FailRead(z48::TText message) {
  Drop(identID_);
  Drop(blockID_);
  ident_.reset();
  auto done = std::exchange(readDone_, nullptr);
  if (done) {
    TParamSetRead result;
    result.Failure = std::move(message);
    done(result);
  }
}

void TParamSetExchange::FailWrite(z48::TText message) {
  writeID_.reset();
  // The block request belongs to a write only during its read-back; before that there is none to
  // drop.
  if (readBack_)
    Drop(blockID_);
  readBack_ = false;
  auto done = std::exchange(writeDone_, nullptr);
  if (done) {
    TParamSetWrite result;
    result.Failure = std::move(message);
    done(result);
  }
}

} // namespace paramset
