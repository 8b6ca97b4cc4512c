// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings logic loads and stores, and the window actions its start-up and shut-down
// sequences call. The panel implements both interfaces over its real objects:
//
//   ISettingsTarget::Port/BaudRate/Parity/FlowControl  -> ModbusConnection1's properties
//   ISettingsTarget::MeterScales                       -> the panel's TMeterScales
//   ISettingsTarget::ApplyFullScaleChoice              -> exactly what picking the menu item does
//                                                          (ApplyFullScaleChoice + the meters)
//   ISettingsTarget::Generators                        -> the TGeneratorList the dialog edits
//   ISettingsHost::CloseConnection                     -> ModbusConnection1.Close()
//   ISettingsHost::SelectGenerator(n)                  -> the gg<n> click (mark it, ServerAddress)
//   ISettingsHost::RebuildGeneratorButtons             -> the dialog's OK step
//   ISettingsHost::ShowError                           -> the default error box
#pragma once

#include <string>

#include "controller/meter_scales.h"
#include "modbus/line_settings.h"
#include "panel/settings/generator_list.h"

namespace panel {

class ISettingsTarget {
public:
  virtual ~ISettingsTarget() = default;

  // Line settings of the connection; the settings logic sets them while it is closed.
  virtual std::string Port() const = 0;
  virtual void SetPort(const std::string &port) = 0;
  virtual modbus::TBaudRate BaudRate() const = 0;
  virtual void SetBaudRate(modbus::TBaudRate rate) = 0;
  virtual modbus::TParityScheme Parity() const = 0;
  virtual void SetParity(modbus::TParityScheme parity) = 0;
  virtual modbus::TFlowControl FlowControl() const = 0;
  virtual void SetFlowControl(modbus::TFlowControl flow) = 0;

  // The meters' scales; g1 is the generator voltage meter, aa1 the phase-1 ammeter, Pativa the
  // active power meter.
  virtual const TMeterScales &MeterScales() const = 0;
  // Applies a full-scale menu item exactly as when the operator picks it.
  virtual void ApplyFullScaleChoice(const TFullScaleChoice &choice) = 0;

  // The generator list that the dialog shows and edits.
  virtual TGeneratorList &Generators() = 0;
};

class ISettingsHost {
public:
  virtual ~ISettingsHost() = default;
  virtual void CloseConnection() = 0;         // may throw; the shut-down discards it
  virtual void SelectGenerator(int n) = 0;    // generator n, 1..5, as its button's click
  virtual void RebuildGeneratorButtons() = 0; // the generator dialog's OK step
  virtual void ShowError(const std::string &message) = 0;
};

} // namespace panel
