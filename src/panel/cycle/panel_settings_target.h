// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's real objects as the settings logic loads and stores them: the connection's line
// settings, the meter scales and the generator list.

#include "panel/cycle/panel.h"
#include "panel/settings/settings_target.h"

namespace panel {

class TPanelSettingsTarget : public ISettingsTarget {
public:
  // `panel` must outlive the target.
  explicit TPanelSettingsTarget(TPanel &panel) : Panel(panel) {}

  std::string Port() const override { return Connection().Port(); }
  // The line setters raise what the connection raises (the port only while it is closed).
  void SetPort(const std::string &port) override { Connection().SetPort(port); }
  modbus::TBaudRate BaudRate() const override { return Connection().BaudRate(); }
  void SetBaudRate(modbus::TBaudRate rate) override { Connection().SetBaudRate(rate); }
  modbus::TParityScheme Parity() const override { return Connection().Parity(); }
  void SetParity(modbus::TParityScheme parity) override { Connection().SetParity(parity); }
  modbus::TFlowControl FlowControl() const override { return Connection().FlowControl(); }
  void SetFlowControl(modbus::TFlowControl flow) override { Connection().SetFlowControl(flow); }

  const TMeterScales &MeterScales() const override { return Panel.Instruments.Scales(); }
  // The same path as the menu item: the scales change and the meters show them.
  void ApplyFullScaleChoice(const TFullScaleChoice &choice) override {
    Panel.Instruments.Choose(choice);
  }

  TGeneratorList &Generators() override { return Panel.GeneratorList; }

private:
  modbus::TModbusConnection &Connection() const { return Panel.Cycle.ModbusConnection1(); }

  TPanel &Panel;
};

} // namespace panel
