// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The connection settings dialog: the serial line settings of a TModbusConnection, loaded into
// the controls, checked on OK and written back in a fixed order, the connection closed and
// reopened around the settings it can only take while closed.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

#include "modbus/line_settings.h"
#include "modbus/modbus_connection.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace z48plus {

// The sixteen texts of the baud-rate list, in the order of TBaudRate ("Custom" last).
extern const char *const kBaudRateTexts[16];

class TModbusConnectionEditForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int kClientWidth = 435;
  static constexpr int kClientHeight = 416;
  static constexpr const char *kPageTitle = QT_TR_NOOP("Communicação Serial ");

  // The port list is filled from the machine's serial ports; the serial page is active.
  explicit TModbusConnectionEditForm(QWidget *parent = nullptr);

  // Loads every control (and the values carried unseen) from `connection`, then sets the
  // dependent states as if the operator had just made the current choices.
  void LoadFrom(const modbus::TModbusConnection &connection);

  // The checks of OK in their order. On the first failure the field gets the focus, the message
  // goes to ShowError and false is returned.
  bool CheckValues();

  // Writes the controls back to `connection` in the fixed order. When the connection is open and
  // the port, flow control, DTR, RTS, transmission mode or connection mode differ, it is closed
  // first and opened again afterwards, also when a write fails. Raises what a setter or the
  // reopening raises (a setter's error wins over a failed reopen).
  void WriteTo(modbus::TModbusConnection &connection) const;

  // "&RTU Defaults": 8 data bits, even parity, 1 stop bit, RTU, silent interval 4.
  void RTUDefaultsButtonClick();

  // Shows a failed check; a message box by default, replaceable by tests.
  std::function<void(const QString &message)> ShowError;

  // The controls, under the names the operator's documentation uses.
  QTabWidget *PageControl;
  QComboBox *PortComboBox;
  QComboBox *BaudRateComboBox;
  QLineEdit *CustomBaudRateEdit;
  QGroupBox *DataBitsRadioGroup;
  QGroupBox *ParitySchemeRadioGroup;
  QGroupBox *StopBitsRadioGroup;
  QGroupBox *FlowControlRadioGroup;
  QGroupBox *TransmissionModeRadioGroup;
  QGroupBox *EnableLinesGroup;
  QCheckBox *DTREnabledCheckBox;
  QCheckBox *RTSEnabledCheckBox;
  QLabel *Label3;
  QLineEdit *SilentIntervalEdit;
  QPushButton *RTUDefaultsButton;
  QPushButton *OKButton;
  QPushButton *CancelButton;
  // Carried without being shown.
  QLineEdit *RefetchDelayEdit;
  QLineEdit *SendTimeoutEdit;
  QLineEdit *ReceiveTimeoutEdit;
  QLineEdit *MaxRetriesEdit;
  QLineEdit *TurnaroundDelayEdit;

  // Item index of each radio group (the choice's position in its list), -1 for none.
  int DataBitsIndex() const;
  int ParityIndex() const;
  int StopBitsIndex() const;
  int FlowControlIndex() const;
  int TransmissionModeIndex() const;
  void SetDataBitsIndex(int index);
  void SetParityIndex(int index);
  void SetStopBitsIndex(int index);
  void SetFlowControlIndex(int index);
  void SetTransmissionModeIndex(int index);

public slots:
  void done(int result) override;

private:
  void BaudRateComboBoxChange();
  void FlowControlRadioGroupClick();
  void TransmissionModeRadioGroupClick();

  QButtonGroup *dataBits_;
  QButtonGroup *parity_;
  QButtonGroup *stopBits_;
  QButtonGroup *flowControl_;
  QButtonGroup *transmissionMode_;
  bool echoQueryBeforeReply_ = false;
  modbus::TConnectionMode connectionMode_ = modbus::cmClient;
  modbus::TThreadPriority threadPriority_ = modbus::tpNormal;
};

// Shows the dialog for `connection` with `caption`, centred on the screen and without an owner;
// writes the edited values back when the operator confirms. Returns true for OK, false for
// Cancel or a closed window (nothing written). Raises what the write-back raises.
bool EditModbusConnection(modbus::TModbusConnection &connection, const std::string &caption);

} // namespace z48plus
