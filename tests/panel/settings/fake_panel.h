// SPDX-License-Identifier: GPL-3.0-or-later
// A panel stand-in for the settings tests: the connection's line settings, the meters and the
// generator list as plain members, and the start-up actions recorded.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "panel/settings/generator_buttons.h"
#include "panel/settings/settings_target.h"

namespace panel::testing {

class TFakePanel : public ISettingsTarget, public ISettingsHost {
public:
  // The connection as the main window creates it: "COM1", 9600 baud, no parity.
  std::string port = "COM1";
  modbus::TBaudRate baud = modbus::br9600;
  modbus::TParityScheme parity = modbus::psNone;
  modbus::TFlowControl flow = modbus::fcNone;
  TMeterScales scales;
  TGeneratorList generators;

  std::vector<std::string> calls;
  std::optional<int> serverAddress; // the client's address after SelectGenerator
  std::array<TGeneratorButton, kGeneratorCount> buttons{};
  bool closeThrows = false;

  std::string Port() const override { return port; }
  void SetPort(const std::string &p) override { port = p; }
  modbus::TBaudRate BaudRate() const override { return baud; }
  void SetBaudRate(modbus::TBaudRate r) override { baud = r; }
  modbus::TParityScheme Parity() const override { return parity; }
  void SetParity(modbus::TParityScheme p) override { parity = p; }
  modbus::TFlowControl FlowControl() const override { return flow; }
  void SetFlowControl(modbus::TFlowControl f) override { flow = f; }
  const TMeterScales &MeterScales() const override { return scales; }
  void ApplyFullScaleChoice(const TFullScaleChoice &choice) override {
    calls.push_back("scale:" + std::string(choice.Item));
    panel::ApplyFullScaleChoice(scales, choice);
  }
  TGeneratorList &Generators() override { return generators; }

  void CloseConnection() override {
    calls.push_back("close");
    if (closeThrows)
      throw std::runtime_error("port vanished");
  }
  void SelectGenerator(int n) override {
    calls.push_back("select:" + std::to_string(n));
    serverAddress = generators.Row(n).Address;
  }
  void RebuildGeneratorButtons() override {
    calls.push_back("rebuild");
    buttons = LayoutGeneratorButtons(generators);
  }
  void ShowError(const std::string &message) override { calls.push_back("error:" + message); }
};

} // namespace panel::testing
