// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window stand-in: records every call the panel logic makes, in order, as short texts, and
// plays the rocker switch (a change of position calls back SetOnline, as the real
// switch does).

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "panel/cycle/panel_host.h"
#include "panel/cycle/polling_cycle.h"

namespace panel::testing {

class FakeHost : public TPanelHost {
public:
  std::vector<std::string> Calls;
  std::string MessageDetail; // the detail of the last message
  std::vector<z48::TText> Texts; // captions, messages and details, as the window gets them
  // The settings dialog: returns OK (true) or Cancel; may change the connection or raise.
  std::function<bool(modbus::TModbusConnection &)> Dialog = [](modbus::TModbusConnection &) {
    return false;
  };
  TPollingCycle *Cycle = nullptr;
  bool Switch = false;
  TLcdComposition LastComposition;
  TLcdLines LastLines;
  std::string Lcd1, Lcd2; // what the two LCD views show
  TStatusLeds LastLeds{};
  int LedUpdates = 0; // one per decoded live block, answered or failed
  TNeedles LastNeedles;
  TMeterScales LastScales;

  // Turns the switch as the operator does.
  void Flip(bool on) {
    Switch = on;
    if (Cycle)
      Cycle->SetOnline(on);
  }

  void SetPollTimerEnabled(bool enabled) override {
    Calls.push_back(enabled ? "timer on" : "timer off");
  }
  bool ReconnectTimer = false;
  void SetReconnectTimerEnabled(bool enabled) override {
    Calls.push_back(enabled ? "reconnect on" : "reconnect off");
    ReconnectTimer = enabled;
  }
  void SetOnlineLed(bool lit) override { Calls.push_back(lit ? "OL on" : "OL off"); }
  void SetSwitch(bool on) override {
    Calls.push_back(on ? "switch on" : "switch off");
    if (on != Switch)
      Flip(on);
  }
  bool EditModbusConnection(modbus::TModbusConnection &connection,
                            const z48::TText &caption) override {
    Calls.push_back("dialog " + caption.Portuguese());
    Texts.push_back(caption);
    return Dialog(connection);
  }
  void ShowMessage(const z48::TText &text, const z48::TText &detail) override {
    Calls.push_back("message " + text.Portuguese());
    MessageDetail = detail.Portuguese();
    Texts.push_back(text);
    Texts.push_back(detail);
  }
  void ShowComposition(const TLcdComposition &composition) override {
    Calls.push_back("compose");
    LastComposition = composition;
    Lcd1 = composition.Line1.value_or(Lcd1);
    Lcd2 = composition.Line2.value_or(Lcd2);
  }
  void ShowLcdLines(const TLcdLines &lines) override {
    Calls.push_back("lines " + lines.Line1.value_or("-") + "|" + lines.Line2.value_or("-"));
    LastLines = lines;
    Lcd1 = lines.Line1.value_or(Lcd1);
    Lcd2 = lines.Line2.value_or(Lcd2);
  }
  void ShowStatusLeds(const TStatusLeds &leds) override {
    Calls.push_back("leds");
    ++LedUpdates;
    LastLeds = leds;
  }
  void SetGeneratorButtonChecked(int n, bool checked) override {
    Calls.push_back("gg" + std::to_string(n) + (checked ? " on" : " off"));
  }
  void ShowNeedles(const TNeedles &needles) override {
    Calls.push_back("needles");
    LastNeedles = needles;
  }
  void ShowMeterScales(const TMeterScales &scales) override {
    Calls.push_back("scales");
    LastScales = scales;
  }
};

} // namespace panel::testing
