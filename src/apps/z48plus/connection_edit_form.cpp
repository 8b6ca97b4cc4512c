// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/connection_edit_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "apps/z48plus/integer_text.h"
#include "apps/z48plus/message_boxes.h"
#include "common/port_description.h"
#include "desktop/port_list_box.h"
#include "desktop/text_fit.h"
#include "texts/translate.h"
#include "modbus/serial_port_list.h"

namespace z48plus {

// Builds the modal form for a Modbus connection's settings and carries them in and out.
// EditModbusConnection sets the order: LoadFrom fills the controls, done() keeps the form open
// until CheckValues passes, and WriteTo stores the result, closing and reopening an active
// connection where needed. List positions and radio ids are cast straight to the modbus
// enumerations, so the order of these texts and of the radio items must match the enumeration
// values. Settings without a visible control travel through hidden fields and members.
const char *const kBaudRateTexts[16] = {"110",    "300",    "600",    "1200",  "2400",  "4800",
                                        "9600",   "14400",  "19200",  "38400", "56000", "57600",
                                        "115200", "128000", "256000", "Custom"};

namespace {

// Upper limit for the number fields, 4294967295: a value that passed CheckValues fits the 32-bit
// cast in Cardinal.
constexpr std::int64_t kMaxCardinal = std::numeric_limits<std::uint32_t>::max();
// Position the baud-rate list takes for a stored value beyond it (19200 baud).
constexpr int kBaudRateFallback = 8;

// Ids count from 0 in the order of `items`, and the rest of the form uses them as enumeration
// values, so inserting or moving an item changes what is stored. Rows are 21 pixels apart: the
// third item, id 2, sits at y = 22 + 42 = 64. The button group belongs to the box and goes with
// it.
QGroupBox *RadioGroup(QWidget *page, const QString &title, const QStringList &items,
                      QButtonGroup *&buttons, const QRect &at) {
  auto *box = new QGroupBox(title, page);
  box->setGeometry(at);
  buttons = new QButtonGroup(box);
  int id = 0;
  for (const QString &item : items) {
    auto *radio = new QRadioButton(item, box);
    radio->setGeometry(12, 22 + id * 21, at.width() - 20, 20);
    buttons->addButton(radio, id++);
  }
  return box;
}

// No validator is set, so the field accepts arbitrary text while typing; CheckValues judges it
// when the form is accepted.
QLineEdit *NumberEdit(QWidget *parent, const char *name) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Text that does not parse becomes 0 and the cast does not check the range, so WriteTo relies on
// CheckValues having passed first.
std::uint32_t Cardinal(const QLineEdit *edit) {
  return static_cast<std::uint32_t>(ParseInteger(edit->text().toStdString()).value_or(0));
}

// An id without a button leaves the selection as it was. Checking one button releases the previous
// one, because a button group is exclusive by default.
void Check(QButtonGroup *group, int index) {
  if (QAbstractButton *button = group->button(index))
    button->setChecked(true);
}

// An index read back from a stored enumeration value, or `fallback` when it lies beyond the list.
int Within(int value, int count, int fallback) {
  return value >= 0 && value < count ? value : fallback;
}

} // namespace

// Places the controls at fixed coordinates and connects the handlers once their controls exist. No
// radio button is checked here, so the index getters return -1 until LoadFrom or a setter chooses
// one.
TModbusConnectionEditForm::TModbusConnectionEditForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ModbusConnectionEditForm"));
  setFixedSize(kClientWidth, kClientHeight);

  PageControl = new QTabWidget(this);
  PageControl->setGeometry(8, 8, 419, 364);
  auto *page = new QWidget;
  PageControl->addTab(page, tr(kPageTitle));

  auto *portLabel = new QLabel(tr("&Porta Serial:"), page);
  portLabel->setGeometry(10, 6, 190, 18);
  PortComboBox = new QComboBox(page);
  PortComboBox->setObjectName(QStringLiteral("PortComboBox"));
  PortComboBox->setEditable(true);
  // A port typed by hand stays in the edit field only; pressing Enter does not add it to the list.
  PortComboBox->setInsertPolicy(QComboBox::NoInsert);
  PortComboBox->setGeometry(10, 24, 190, 24);
  portLabel->setBuddy(PortComboBox);
  // Already in natural order ("ttyS2" before "ttyS10"); an adapter is listed by maker and model
  // and stored by its by-id name, which survives plugging it into another USB socket.
  desktop::FillPortList(PortComboBox, serialports::DescribeSerialPorts());

  auto *baudLabel = new QLabel(tr("&Baud Rate [bps]:"), page);
  baudLabel->setGeometry(212, 6, 190, 18);
  BaudRateComboBox = new QComboBox(page);
  BaudRateComboBox->setObjectName(QStringLiteral("BaudRateComboBox"));
  BaudRateComboBox->setGeometry(212, 24, 190, 24);
  // The rates are numbers; only "Custom" is a word.
  for (int i = 0; i < static_cast<int>(std::size(kBaudRateTexts)); ++i)
    BaudRateComboBox->addItem(i == modbus::brCustom ? tr("Custom")
                                                    : QString::fromLatin1(kBaudRateTexts[i]));
  baudLabel->setBuddy(BaudRateComboBox);
  CustomBaudRateEdit = NumberEdit(page, "CustomBaudRateEdit");
  CustomBaudRateEdit->setGeometry(212, 52, 190, 24);

  DataBitsRadioGroup = RadioGroup(page, tr("&Data Bits:"), {tr("7 bits"), tr("8 bits")}, dataBits_,
                                  QRect(10, 84, 124, 72));
  ParitySchemeRadioGroup =
      RadioGroup(page, tr("P&aridade:"), {tr("Nenhuma"), tr("Odd"), tr("Even")}, parity_,
                 QRect(144, 84, 124, 94));
  StopBitsRadioGroup = RadioGroup(page, tr("&Stop Bits:"), {tr("1 bit"), tr("2 bits")}, stopBits_,
                                  QRect(278, 84, 124, 72));
  // The handshakes and framings are known by these names in every language.
  FlowControlRadioGroup = RadioGroup(
      page, tr("Zavorora de &Fluxo"),
      {tr("Nenhum"), tr("RTS invertido"), QStringLiteral("RTS/CTS"), QStringLiteral("DTR/DSR")},
      flowControl_, QRect(10, 184, 190, 114));
  TransmissionModeRadioGroup = RadioGroup(page, tr("Modo de &Transmissão:"),
                                          {QStringLiteral("RTU"), QStringLiteral("ASCII")},
                                          transmissionMode_, QRect(212, 184, 190, 72));
  DataBitsRadioGroup->setObjectName(QStringLiteral("DataBitsRadioGroup"));
  ParitySchemeRadioGroup->setObjectName(QStringLiteral("ParitySchemeRadioGroup"));
  StopBitsRadioGroup->setObjectName(QStringLiteral("StopBitsRadioGroup"));
  FlowControlRadioGroup->setObjectName(QStringLiteral("FlowControlRadioGroup"));
  TransmissionModeRadioGroup->setObjectName(QStringLiteral("TransmissionModeRadioGroup"));
  // Fixed by the Modbus framing the panel uses; only "&RTU Defaults" sets them.
  DataBitsRadioGroup->setEnabled(false);
  StopBitsRadioGroup->setEnabled(false);
  TransmissionModeRadioGroup->setEnabled(false);

  EnableLinesGroup = new QGroupBox(tr("&Habilitar Linhas:"), page);
  EnableLinesGroup->setGeometry(212, 258, 190, 40);
  DTREnabledCheckBox = new QCheckBox(QStringLiteral("DTR"), EnableLinesGroup);
  DTREnabledCheckBox->setObjectName(QStringLiteral("DTREnabledCheckBox"));
  DTREnabledCheckBox->setGeometry(12, 18, 70, 20);
  RTSEnabledCheckBox = new QCheckBox(QStringLiteral("RTS"), EnableLinesGroup);
  RTSEnabledCheckBox->setObjectName(QStringLiteral("RTSEnabledCheckBox"));
  RTSEnabledCheckBox->setGeometry(100, 18, 70, 20);

  Label3 = new QLabel(page);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(10, 306, 250, 20);
  SilentIntervalEdit = NumberEdit(page, "SilentIntervalEdit");
  SilentIntervalEdit->setGeometry(270, 304, 132, 24);
  Label3->setBuddy(SilentIntervalEdit);

  // These five have no place on the page. They hold the connection's values as text between
  // LoadFrom and WriteTo, and CheckValues tests them like the visible fields. As children of the
  // dialog they would appear with it unless hidden explicitly.
  RefetchDelayEdit = NumberEdit(this, "RefetchDelayEdit");
  SendTimeoutEdit = NumberEdit(this, "SendTimeoutEdit");
  ReceiveTimeoutEdit = NumberEdit(this, "ReceiveTimeoutEdit");
  MaxRetriesEdit = NumberEdit(this, "MaxRetriesEdit");
  TurnaroundDelayEdit = NumberEdit(this, "TurnaroundDelayEdit");
  for (QLineEdit *carried :
       {RefetchDelayEdit, SendTimeoutEdit, ReceiveTimeoutEdit, MaxRetriesEdit, TurnaroundDelayEdit})
    carried->hide();

  RTUDefaultsButton = new QPushButton(tr("&RTU Defaults"), this);
  RTUDefaultsButton->setObjectName(QStringLiteral("RTUDefaultsButton"));
  // Push buttons in a dialog are auto-default, so Enter would press this one while it has the
  // focus. Switching that off here and on Cancel leaves Enter to OK.
  RTUDefaultsButton->setAutoDefault(false);
  RTUDefaultsButton->setGeometry(8, 382, 120, 26);
  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  OKButton->setGeometry(240, 382, 90, 26);
  CancelButton = new QPushButton(tr("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setAutoDefault(false);
  CancelButton->setGeometry(337, 382, 90, 26);

  // A text too long for its control at the desktop's font gets a smaller one, not a new layout.
  desktop::FitTextsToControls(this);

  connect(RTUDefaultsButton, &QPushButton::clicked, this, [this] { RTUDefaultsButtonClick(); });
  // Both accept and reject end in done(), which is where the values are checked.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(BaudRateComboBox, &QComboBox::currentIndexChanged, this,
          [this] { BaudRateComboBoxChange(); });
  // idToggled also fires when code changes the selection, as the setters and
  // RTUDefaultsButtonClick do; idClicked would not. One change reports both the released and the
  // newly checked button, so the handler must tolerate running twice.
  connect(flowControl_, &QButtonGroup::idToggled, this, [this] { FlowControlRadioGroupClick(); });
  connect(transmissionMode_, &QButtonGroup::idToggled, this,
          [this] { TransmissionModeRadioGroupClick(); });

  // CheckValues reports through this callable. The box is modal, so the check returns to done()
  // only after the message has been dismissed.
  ShowError = [this](const QString &message) {
    QMessageBox box(QMessageBox::Critical, z48plus::ApplicationTitle(), message, QMessageBox::Ok,
                    this);
    box.exec();
  };

  // Brings the dependent controls in line with the initial choices, since building them before the
  // connections were made triggered no handler.
  PageControl->setCurrentIndex(0);
  BaudRateComboBoxChange();
  FlowControlRadioGroupClick();
  TransmissionModeRadioGroupClick();
}

int TModbusConnectionEditForm::DataBitsIndex() const {
  return dataBits_->checkedId();
}
int TModbusConnectionEditForm::ParityIndex() const {
  return parity_->checkedId();
}
int TModbusConnectionEditForm::StopBitsIndex() const {
  return stopBits_->checkedId();
}
int TModbusConnectionEditForm::FlowControlIndex() const {
  return flowControl_->checkedId();
}
int TModbusConnectionEditForm::TransmissionModeIndex() const {
  return transmissionMode_->checkedId();
}
// The setters go through Check, so an index outside the group changes nothing.
void TModbusConnectionEditForm::SetDataBitsIndex(int index) {
  Check(dataBits_, index);
}
void TModbusConnectionEditForm::SetParityIndex(int index) {
  Check(parity_, index);
}
void TModbusConnectionEditForm::SetStopBitsIndex(int index) {
  Check(stopBits_, index);
}
void TModbusConnectionEditForm::SetFlowControlIndex(int index) {
  Check(flowControl_, index);
}
void TModbusConnectionEditForm::SetTransmissionModeIndex(int index) {
  Check(transmissionMode_, index);
}

// Copies the connection into the form without changing the connection. Enumeration values outside
// a list are replaced by a fallback, so each group ends up with a selection: a data-bits value of
// 5 with two choices becomes db8.
void TModbusConnectionEditForm::LoadFrom(const modbus::TModbusConnection &c) {
  const QString port = QString::fromStdString(c.Port());
  // The list opens on the adapter in use, known by the name it stores.
  if (const int listed = PortComboBox->findData(port); listed >= 0)
    PortComboBox->setCurrentIndex(listed);
  // Must follow the index change, because selecting an entry replaces the edit text with that
  // entry's label. It also shows a stored port that is not in the list at present.
  PortComboBox->setEditText(port);
  BaudRateComboBox->setCurrentIndex(
      Within(c.BaudRate(), static_cast<int>(std::size(kBaudRateTexts)), kBaudRateFallback));
  CustomBaudRateEdit->setText(QString::number(c.CustomBaudRate()));
  SetDataBitsIndex(Within(c.DataBits(), 2, modbus::db8));
  SetParityIndex(Within(c.Parity(), 3, modbus::psEven));
  SetStopBitsIndex(Within(c.StopBits(), 2, modbus::sb1));
  SetFlowControlIndex(Within(c.FlowControl(), 4, modbus::fcNone));
  DTREnabledCheckBox->setChecked(c.DTREnabled());
  RTSEnabledCheckBox->setChecked(c.RTSEnabled());
  SetTransmissionModeIndex(Within(c.TransmissionMode(), 2, modbus::tmRTU));
  SilentIntervalEdit->setText(QString::number(c.SilentInterval()));
  // The form offers no control for the connection mode or the thread priority; both wait in
  // members for WriteTo. The mode also decides which fields are checked and stored.
  connectionMode_ =
      static_cast<modbus::TConnectionMode>(Within(c.ConnectionMode(), 2, modbus::cmClient));
  // The count is the last priority plus one, so tpTimeCritical itself is still accepted.
  threadPriority_ = static_cast<modbus::TThreadPriority>(
      Within(c.ThreadPriority(), modbus::tpTimeCritical + 1, modbus::tpNormal));
  RefetchDelayEdit->setText(QString::number(c.RefetchDelay()));
  SendTimeoutEdit->setText(QString::number(c.SendTimeout()));
  ReceiveTimeoutEdit->setText(QString::number(c.ReceiveTimeout()));
  MaxRetriesEdit->setText(QString::number(c.MaxRetries()));
  TurnaroundDelayEdit->setText(QString::number(c.TurnaroundDelay()));
  echoQueryBeforeReply_ = c.EchoQueryBeforeReply();

  // Called directly because the signals fire only on a change; loading the values already selected
  // would trigger none of them.
  BaudRateComboBoxChange();
  FlowControlRadioGroupClick();
  TransmissionModeRadioGroupClick();
}

// Hiding the field keeps its text, so returning to Custom shows the earlier number again.
void TModbusConnectionEditForm::BaudRateComboBoxChange() {
  CustomBaudRateEdit->setVisible(BaudRateComboBox->currentIndex() == modbus::brCustom);
}

// Disabling a box does not clear its tick, and WriteTo stores the tick either way. With RTS/CTS
// chosen, for example, the RTS box is locked in its present state while DTR stays editable.
void TModbusConnectionEditForm::FlowControlRadioGroupClick() {
  const int flow = FlowControlIndex();
  // DTR/DSR uses DTR as its handshake; RTS toggling and RTS/CTS use RTS.
  DTREnabledCheckBox->setEnabled(flow != modbus::fcDtrDsr);
  RTSEnabledCheckBox->setEnabled(flow != modbus::fcRtsToggle && flow != modbus::fcRtsCts);
}

void TModbusConnectionEditForm::TransmissionModeRadioGroupClick() {
  // RTU counts the silent interval in character times, ASCII in milliseconds.
  const QString unit =
      TransmissionModeIndex() == modbus::tmASCII ? tr("milisegundos") : tr("Tempo caractere");
  Label3->setText(tr("&Intervalo de Silencio  [%1]:").arg(unit));
  // The constructor's fitting pass ran before this label had a text, and the two units differ in
  // length, so the font is fitted again at each change.
  desktop::FitTextToControl(Label3);
}

// Sets the framing and the silent interval only; port, baud rate and flow control stay. The 4 is
// read in character times, since RTU is selected just before. Nothing reaches the connection until
// the form is accepted.
void TModbusConnectionEditForm::RTUDefaultsButtonClick() {
  SetDataBitsIndex(modbus::db8);
  SetParityIndex(modbus::psEven);
  SetStopBitsIndex(modbus::sb1);
  SetTransmissionModeIndex(modbus::tmRTU);
  SilentIntervalEdit->setText(QStringLiteral("4"));
}

// Tests the fields in the order of the rules and stops at the first refusal, giving that field the
// focus and showing the reason. The minimum differs by field: 0 is accepted for the silent
// interval but not for the retries, which start at 1.
bool TModbusConnectionEditForm::CheckValues() {
  struct TRule {
    QLineEdit *field;
    std::int64_t min;
  };
  std::vector<TRule> rules;
  // A leftover custom rate must not block OK while a listed rate is selected. WriteTo skips the
  // field under the same condition.
  if (BaudRateComboBox->currentIndex() == modbus::brCustom)
    rules.push_back({CustomBaudRateEdit, 0});
  rules.push_back({SilentIntervalEdit, 0});
  // The refetch delay, retries and turnaround delay are checked for a client only. WriteTo repeats
  // this condition, so change both together.
  const bool client = connectionMode_ == modbus::cmClient;
  if (client)
    rules.push_back({RefetchDelayEdit, 0});
  rules.push_back({SendTimeoutEdit, 0});
  rules.push_back({ReceiveTimeoutEdit, 0});
  if (client) {
    rules.push_back({MaxRetriesEdit, 1});
    rules.push_back({TurnaroundDelayEdit, 0});
  }
  for (const TRule &rule : rules) {
    // A returned value describes the refusal; an empty one means the text is an integer within the
    // limits.
    const auto problem = CheckInteger(rule.field->text().toStdString(), rule.min, kMaxCardinal);
    if (problem) {
      rule.field->setFocus(Qt::OtherFocusReason);
      ShowError(texts::Translate(*problem));
      return false;
    }
  }
  return true;
}

// Returning without calling the base class keeps the dialog open, so its exec() goes on and the
// user can correct the value. Cancel passes without a check.
void TModbusConnectionEditForm::done(int result) {
  if (result == QDialog::Accepted && !CheckValues())
    return;
  QDialog::done(result);
}

// Expects a form that was loaded and has passed CheckValues, because the indexes and numbers are
// cast without further tests.
void TModbusConnectionEditForm::WriteTo(modbus::TModbusConnection &c) const {
  const std::string port = PortComboBox->currentText().toStdString();
  const auto flow = static_cast<modbus::TFlowControl>(FlowControlIndex());
  const auto mode = static_cast<modbus::TTransmissionMode>(TransmissionModeIndex());
  // Decided before the first setter runs, while `c` still holds the old values, and remembered
  // because Active() cannot tell after Close() that the connection was open. Only the settings
  // compared here cause a reopening: a new port does, whereas a change of parity alone is set on
  // the open connection.
  const bool reopen =
      c.Active() && (port != c.Port() || flow != c.FlowControl() ||
                     DTREnabledCheckBox->isChecked() != c.DTREnabled() ||
                     RTSEnabledCheckBox->isChecked() != c.RTSEnabled() ||
                     mode != c.TransmissionMode() || connectionMode_ != c.ConnectionMode());
  if (reopen)
    c.Close();
  try {
    const bool client = connectionMode_ == modbus::cmClient;
    c.SetPort(port);
    c.SetBaudRate(static_cast<modbus::TBaudRate>(BaudRateComboBox->currentIndex()));
    // With a listed rate selected, the connection keeps the custom rate it already had.
    if (BaudRateComboBox->currentIndex() == modbus::brCustom)
      c.SetCustomBaudRate(Cardinal(CustomBaudRateEdit));
    c.SetEchoQueryBeforeReply(echoQueryBeforeReply_);
    c.SetDataBits(static_cast<modbus::TDataBits>(DataBitsIndex()));
    c.SetParity(static_cast<modbus::TParityScheme>(ParityIndex()));
    c.SetStopBits(static_cast<modbus::TStopBits>(StopBitsIndex()));
    c.SetFlowControl(flow);
    c.SetDTREnabled(DTREnabledCheckBox->isChecked());
    c.SetRTSEnabled(RTSEnabledCheckBox->isChecked());
    c.SetTransmissionMode(mode);
    c.SetSilentInterval(Cardinal(SilentIntervalEdit));
    c.SetConnectionMode(connectionMode_);
    c.SetThreadPriority(threadPriority_);
    // For other modes the connection keeps its own delay, as the field was not checked either.
    if (client)
      c.SetRefetchDelay(Cardinal(RefetchDelayEdit));
    c.SetSendTimeout(Cardinal(SendTimeoutEdit));
    c.SetReceiveTimeout(Cardinal(ReceiveTimeoutEdit));
    if (client) {
      c.SetMaxRetries(Cardinal(MaxRetriesEdit));
      c.SetTurnaroundDelay(Cardinal(TurnaroundDelayEdit));
    }
  } catch (...) {
    // Tries to give the caller back an open connection, as it was before the call. Settings stored
    // before the exception are not rolled back.
    if (reopen) {
      try {
        c.Open();
      } catch (...) {
        // The refused setting is the cause the caller must see, not the reopening after it.
      }
    }
    // The inner handler has ended by now, so this rethrows the setter's exception and not one from
    // Open().
    throw;
  }
  // Runs after the setters so that the port opens with the complete new settings. An exception
  // from here reaches the caller with those settings already stored.
  if (reopen)
    c.Open();
}

// Returns true only when the form was accepted and its values were written. Cancelling leaves the
// connection untouched, and exceptions from WriteTo pass through to the caller.
bool EditModbusConnection(modbus::TModbusConnection &connection, const std::string &caption) {
  TModbusConnectionEditForm form;
  form.setWindowTitle(QString::fromStdString(caption));
  form.LoadFrom(connection);
  // Subtracting the form's own centre from the screen's gives the top-left corner that centres it.
  // Without a primary screen the position is left to the platform.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    form.move(screen->availableGeometry().center() - form.rect().center());
  if (form.exec() != QDialog::Accepted)
    return false;
  form.WriteTo(connection);
  return true;
}

} // namespace z48plus
