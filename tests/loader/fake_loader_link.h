// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "loader/loader_link.h"

#include <cstdint>
#include <string>
#include <vector>

namespace loadertest {

// Records everything the protocol does to the outside, in order.
class TFakeLoaderLink : public loader::TLoaderLink {
public:
  // The bytes are recorded before the result is decided, so a write that fails still appears in
  // writes, sent and events. With writesBeforeFailure at 2, two writes succeed and count it down
  // to 0, and the third and later ones fail.
  bool Write(const std::vector<uint8_t> &bytes) override {
    writes.push_back(bytes);
    sent.insert(sent.end(), bytes.begin(), bytes.end());
    events.push_back("write");
    if (writesBeforeFailure < 0)
      return true;
    if (writesBeforeFailure == 0)
      return false;
    --writesBeforeFailure;
    return true;
  }
  void SetReady(bool on) override { ready = on, events.push_back(on ? "ready on" : "ready off"); }
  void SetTransferring(bool on) override {
    transferring = on, events.push_back(on ? "transf on" : "transf off");
  }
  void SetDone(bool on) override { done = on, events.push_back(on ? "ok on" : "ok off"); }
  // The event carries no value; the percentages are in progress, in the same order.
  void SetProgress(double percent) override {
    progress.push_back(percent);
    events.push_back("progress");
  }
  void SetBarColour(loader::TBarColour c) override {
    bar = c;
    events.push_back(c == loader::TBarColour::bcAqua ? "bar aqua" : "bar black");
  }
  void ShowTarget(const std::string &name) override {
    target = name;
    events.push_back("target " + name);
  }
  void ShowMessage(const z48::TText &text) override {
    messages.push_back(text.Portuguese());
    texts.push_back(text);
    events.push_back("message");
  }
  void StartCloseDelay() override { events.push_back("close delay"); }
  void PauseAfterSizeNote() override { events.push_back("pause"); }

  // Empties the records but keeps the state: target, the indicators, the bar colour and
  // writesBeforeFailure stay as they were. A test can so check an indicator set before the call,
  // but must reset the failure count itself.
  void Clear() {
    writes.clear();
    sent.clear();
    events.clear();
    progress.clear();
    messages.clear();
    texts.clear();
  }

  // Number of writes that still succeed; negative: all do. Once it reaches 0 every write fails.
  int writesBeforeFailure = -1;

  // One element for each call to Write, which shows how the bytes were split; sent holds the same
  // bytes run together.
  std::vector<std::vector<uint8_t>> writes;
  std::vector<uint8_t> sent;
  std::vector<std::string> events;
  std::vector<double> progress;
  std::vector<std::string> messages; // in Portuguese
  std::vector<z48::TText> texts;     // as shown, for the window to translate
  std::string target;
  bool ready = false, transferring = false, done = false;
  loader::TBarColour bar = loader::TBarColour::bcAqua;
};

} // namespace loadertest
