// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace loader {

// Colour of the progress bar: aqua while a connection is open, black once it has closed.
enum class TBarColour { bcAqua, bcBlack };

// Everything the protocol does to the outside world: the serial line, the indicators of the window
// and the operator. The window implements it over the real port and widgets; tests record calls.
class TLoaderLink {
public:
  virtual ~TLoaderLink() = default;

  // Hands the bytes to the port and returns when they are written. Returns false when the write
  // failed; the protocol then stops its current reaction and sends nothing more for it.
  virtual bool Write(const std::vector<uint8_t> &bytes) = 0;

  virtual void SetReady(bool on) = 0;
  virtual void SetTransferring(bool on) = 0;
  virtual void SetDone(bool on) = 0;
  virtual void SetProgress(double percent) = 0;
  virtual void SetBarColour(TBarColour colour) = 0;
  virtual void ShowTarget(const std::string &processorName) = 0;
  // Tells the operator something in a plain message box; returns when the operator closed it.
  virtual void ShowMessage(const z48::TText &text) = 0;
  // Starts the one-shot delay after which the window closes the port.
  virtual void StartCloseDelay() = 0;
  // Gives the boot loader a moment after the size note, during which no received data is handled.
  virtual void PauseAfterSizeNote() = 0;
};

} // namespace loader
