// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_page_flow.h"

#include <algorithm>
#include <string>

#include "panel/params/parameter_write_messages.h"

namespace panel {

// Runs the page's dialogue with the controller: a valid read fills the page, Ok sends the page's
// block, and a confirmed write is followed by a read-back that decides whether the page closes.
// The sent block and the IDs of the awaited replies are kept between these steps, and replies with
// another ID are ignored. Failures after sending go through Fail, which drops that state and tells
// the operator.
void TParameterPageFlow::OpenParameterPage(bool online) {
  if (online)
    host_.ReadParameters();
  host_.ComposeLcd();
}

bool TParameterPageFlow::HandleRead(bool validReply, std::span<const std::uint16_t> values) {
  // Checked before anything changes, so a bad reply leaves the page and its values as they were;
  // the copy below also relies on the size.
  if (!validReply || values.size() != kParamCount) {
    host_.TellOperator(ParamPageText(kParameterReadFailedMessage));
    return false;
  }
  TParamBlock block{};
  std::copy(values.begin(), values.end(), block.begin());
  shown_ = true;
  host_.ShowPage();
  host_.StopRefreshTimer();
  page_.Fill(block); // ends with atualizar
  host_.PageFilled();
  host_.StartRefreshTimer();
  return true;
}

void TParameterPageFlow::Ok() {
  if (Writing())
    return;
  // The block and its ID are stored after the host call returns, so an exception from it leaves no
  // write pending.
  const TParamBlock block = page_.Build();
  const std::uint32_t id = host_.WriteParameters(block);
  written_ = block;
  writeID_ = id;
  host_.ShowWriting(true);
}

void TParameterPageFlow::Cancel() {
  if (Writing())
    return;
  shown_ = false;
  host_.HidePage();
}

void TParameterPageFlow::HandleWriteReply(std::uint32_t transactionID, TWriteOutcome outcome,
                                          std::uint8_t exceptionCode) {
  if (!writeID_ || *writeID_ != transactionID)
    return;
  // Cleared before the outcome is handled, so a second reply with this ID is ignored.
  writeID_.reset();
  switch (outcome) {
  case TWriteOutcome::woConfirmed:
    break;
  case TWriteOutcome::woNoReply:
    Fail(ParamPageText(kWriteNoReplyMessage));
    return;
  case TWriteOutcome::woExceptionReply:
    Fail(WriteExceptionMessage(exceptionCode));
    return;
  case TWriteOutcome::woInvalidReply:
    Fail(ParamPageText(kWriteInvalidReplyMessage));
    return;
  }
  // Confirmation alone does not close the page; if the read-back cannot be started, the exception
  // ends the write as a failure.
  try {
    readBackID_ = host_.ReadBackParameters();
  } catch (...) {
    Fail(ParamPageText(kWriteReadBackFailedMessage));
  }
}

// Returns whether the reply belonged to this flow: false lets the caller treat it as something
// else, true means it was used up, even when it was invalid.
bool TParameterPageFlow::HandleReadBack(std::uint32_t transactionID, bool validReply,
                                        std::span<const std::uint16_t> values) {
  if (!readBackID_ || *readBackID_ != transactionID)
    return false;
  readBackID_.reset();
  if (!validReply || values.size() != kParamCount) {
    Fail(ParamPageText(kWriteReadBackFailedMessage));
    return true;
  }
  TParamBlock kept{};
  std::copy(values.begin(), values.end(), kept.begin());
  const TParamBlock written = *written_;
  written_.reset();
  host_.ShowWriting(false);
  const std::vector<TParamChange> changes = ChangedParameters(written, kept);
  if (changes.empty()) {
    shown_ = false;
    host_.HidePage();
    return true;
  }
  // The controller kept something other than what was sent, so the page stays open showing the
  // kept values.
  page_.Fill(kept);
  host_.PageFilled();
  host_.TellOperator(ChangedParametersMessage(changes));
  return true;
}

void TParameterPageFlow::ConnectionClosed() {
  if (Writing())
    Fail(ParamPageText(kWriteConnectionClosedMessage));
}

void TParameterPageFlow::WaitExpired() {
  if (Writing())
    Fail(ParamPageText(kWriteNoReplyMessage));
}

// State is cleared before the host is called, so a late reply no longer matches. The page's values
// are not touched, and the operator can try again.
void TParameterPageFlow::Fail(const z48::TText &message) {
  writeID_.reset();
  readBackID_.reset();
  written_.reset();
  host_.ShowWriting(false);
  host_.TellOperator(message);
}

} // namespace panel
