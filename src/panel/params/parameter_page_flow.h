// SPDX-License-Identifier: GPL-3.0-or-later
// When the parameter page opens, writes and closes. The main window (or a test) implements
// IParameterPageHost; the flow decides the order of the steps.
//
// Wiring: the panel's reply handler passes a block that starts at register 401 to HandleRead()
// with `validReply` = (info.ReplyStatus == rsValidReply); the menu command
// "&Parametrização do Z48Plus" calls Programao1Click(Online); "Ok" and "Cancela" call Ok() and
// Cancel().
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "panel/params/parameter_page.h"

namespace panel {

// Told to the operator instead of opening the page when the parameter read did not succeed:
// a block of zeros that never came from the controller must not be offered (and written back)
// as its parameters.
inline constexpr std::string_view kParameterReadFailedMessage =
    "O controlador não respondeu à leitura dos parâmetros.";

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
  // WriteMultipleRegisters(401, the 47 values): only queued, the reply is not examined. May
  // throw (no active connection); the exception leaves the page open.
  virtual void WriteParameters(const TParamBlock &block) = 0;
  virtual void TellOperator(std::string_view message) = 0; // a message box
};

class TParameterPageFlow {
public:
  TParameterPageFlow(TParameterPage &page, IParameterPageHost &host) : page_(page), host_(host) {}

  // Menu command: while on-line asks for the block; on-line or not, composes the LCD once.
  // Never shows the page itself. Exceptions of the read request propagate.
  void Programao1Click(bool online);

  // Reply to the read from 401. A successful read of all 47 values shows the page, stops the
  // refresh timer, fills the model, applies the rules, tells the host the page is filled and
  // restarts the timer; returns true. A failed or short read leaves page and model as they
  // were, tells the operator kParameterReadFailedMessage and returns false.
  bool HandleRead(bool validReply, std::span<const std::uint16_t> values);

  // "Ok": builds the block, hands it to WriteParameters(), then hides the page. When the write
  // throws, the exception propagates and the page stays open with its contents.
  void Ok();
  // "Cancela": hides the page; nothing is written, the model keeps its contents.
  void Cancel();

  bool Shown() const { return shown_; }

private:
  TParameterPage &page_;
  IParameterPageHost &host_;
  bool shown_ = false;
};

} // namespace panel
