// SPDX-License-Identifier: GPL-3.0-or-later
// When the parameter page opens, writes and closes. The main window (or a test) implements
// IParameterPageHost; the flow decides the order of the steps.
//
// Wiring: the panel's reply handler passes a block that starts at register 401 to HandleRead()
// with `validReply` = (info.ReplyStatus == rsValidReply), unless HandleReadBack() claims it by
// its transaction number; the reply to the block's write goes to HandleWriteReply(), the
// closing of the connection to ConnectionClosed(); the menu command
// "&Parametrização do Z48Plus" calls OpenParameterPage(Online); "Ok" and "Cancela" call Ok() and
// Cancel().
//
// A write is confirmed before the page closes: "Ok" sends the block and shows the page
// disabled, "Gravando...", until the controller's reply. A valid reply is followed by one read
// of the block (the read-back); when every value came back as written, the page closes; when
// the controller kept other values, the page stays open with them and the operator gets the
// list. Every other end of the wait (no reply, an exception reply, an invalid reply, a failed
// read-back, the connection closed) tells the operator why and leaves the page open with the
// operator's values, enabled again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/text.h"
#include "panel/params/parameter_page.h"

namespace panel {

// Told to the operator instead of opening the page when the parameter read did not succeed:
// a block of zeros that never came from the controller must not be offered (and written back)
// as its parameters.
inline constexpr std::string_view kParameterReadFailedMessage =
    Z48_NOOP("parameter_page", "O controlador não respondeu à leitura dos parâmetros.");

class IParameterPageHost {
public:
  virtual ~IParameterPageHost() = default;
  virtual void ReadParameters() = 0; // ReadHoldingRegisters(401, 47, 0) on the client
  virtual void ComposeLcd() = 0;     // one LCD composition (display)
  virtual void ShowPage() = 0;       // Panel3 visible over the front-panel replica
  virtual void HidePage() = 0;
  virtual void StopRefreshTimer() = 0; // Timer1
  virtual void StartRefreshTimer() = 0;
  virtual void PageFilled() = 0; // the model changed wholesale: show it in the controls
  // WriteMultipleRegisters(401, the 47 values); returns its transaction number, whose reply
  // goes to HandleWriteReply(). May throw (no active connection); the exception leaves the
  // page open and enabled.
  virtual std::uint32_t WriteParameters(const TParamBlock &block) = 0;
  // ReadHoldingRegisters(401, 47, 0) after a confirmed write; returns its transaction number,
  // whose block goes to HandleReadBack(). May throw.
  virtual std::uint32_t ReadBackParameters() = 0;
  // true: every control of the page disabled and "Gravando..." shown; false: back as before.
  virtual void ShowWriting(bool writing) = 0;
  virtual void TellOperator(const z48::TText &message) = 0; // a message box
};

// How the write of the block ended, as the link reported it.
enum class TWriteOutcome { woConfirmed, woNoReply, woExceptionReply, woInvalidReply };

class TParameterPageFlow {
public:
  TParameterPageFlow(TParameterPage &page, IParameterPageHost &host) : page_(page), host_(host) {}

  // Menu command: while on-line asks for the block; on-line or not, composes the LCD once.
  // Never shows the page itself. Exceptions of the read request propagate.
  void OpenParameterPage(bool online);

  // Reply to the read from 401. A successful read of all 47 values shows the page, stops the
  // refresh timer, fills the model, applies the rules, tells the host the page is filled and
  // restarts the timer; returns true. A failed or short read leaves page and model as they
  // were, tells the operator kParameterReadFailedMessage and returns false.
  bool HandleRead(bool validReply, std::span<const std::uint16_t> values);

  // "Ok": builds the block, hands it to WriteParameters() and shows the page writing; the page
  // closes only once the write is confirmed (see above). Does nothing while a write waits.
  // When the write throws, the exception propagates and the page stays open and enabled.
  void Ok();
  // "Cancela": hides the page; nothing is written, the model keeps its contents. Does nothing
  // while a write waits (its controls are disabled then).
  void Cancel();

  // The reply to a write; one with another transaction number than the write waiting is
  // ignored. `exceptionCode` goes with woExceptionReply. Exceptions of the read-back request
  // end the wait as a failed read-back.
  void HandleWriteReply(std::uint32_t transactionID, TWriteOutcome outcome,
                        std::uint8_t exceptionCode = 0);
  // A block read from 401. Returns true when it is the read-back this flow asked for (then it
  // is handled here and must not open the page); false for any other read.
  bool HandleReadBack(std::uint32_t transactionID, bool validReply,
                      std::span<const std::uint16_t> values);
  // The connection closed: a wait in progress ends with kWriteConnectionClosedMessage.
  void ConnectionClosed();
  // The wait ran far beyond the link's time-outs (the reply was lost on the way): ends it as
  // a write without reply.
  void WaitExpired();

  bool Shown() const { return shown_; }
  // Whether a write or its read-back is waiting.
  bool Writing() const { return written_.has_value(); }

private:
  // Ends the wait: the page enabled again with the operator's values, and `message`.
  void Fail(const z48::TText &message);

  TParameterPage &page_;
  IParameterPageHost &host_;
  bool shown_ = false;
  std::optional<TParamBlock> written_;      // the block being written, while waiting
  std::optional<std::uint32_t> writeID_;    // waiting for the write's reply
  std::optional<std::uint32_t> readBackID_; // waiting for the read-back
};

} // namespace panel
