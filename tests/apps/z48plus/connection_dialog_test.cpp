// SPDX-License-Identifier: GPL-3.0-or-later
// The connection settings dialog: loading, dependent states, RTU defaults, the OK checks with
// their messages and focus, and the write-back with close-and-reopen on a pseudo-terminal.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <memory>

#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/message_boxes.h"
#include "common/port_refusal.h"
#include "texts/language.h"
#include "apps/z48plus/qt_main_thread.h"
#include "modbus/modbus_connection.h"
#include "support/fake_port_tree.h"
#include "support/pty_pair.h"

using z48plus::TModbusConnectionEditForm;

// Drives the settings dialog from outside: a test loads a form from a connection, changes the
// widgets or calls the form's setters, then checks widgets, messages or the connection after
// WriteTo. Tests of the form alone use TLoadedForm, whose connection is never opened. Tests of
// closing and reopening use Connection with a TCounts and open a pseudo-terminal. Tests through
// EditModbusConnection queue a timer first, because that call returns only when the dialog is
// closed. List positions and modbus enum values are used interchangeably, so both must keep the
// same order.
class ConnectionDialogTest : public QObject {
  Q_OBJECT

  struct TCounts {
    int opened = 0, closed = 0;
  };

  // The two callbacks keep a reference to counts, so the caller must declare its TCounts before
  // the connection; locals are destroyed in reverse order and the counters then outlive it.
  static std::unique_ptr<modbus::TModbusConnection> Connection(TCounts &counts) {
    auto c = std::make_unique<modbus::TModbusConnection>();
    c->SetPostFunction(z48plus::QtPostFunction());
    c->OnAfterOpen = [&counts](modbus::TModbusConnection &) { ++counts.opened; };
    c->OnAfterClose = [&counts](modbus::TModbusConnection &) { ++counts.closed; };
    return c;
  }

  // A form loaded from a default connection, its error messages collected.
  struct TLoadedForm {
    // The connection comes before the form so that it is built first and destroyed last.
    modbus::TModbusConnection connection;
    TModbusConnectionEditForm form;
    QStringList errors;
    TLoadedForm() {
      // Set before anything can be refused, so that a message lands in the list, where
      // okRefusesBadNumbers compares its exact text and the number of messages.
      form.ShowError = [this](const QString &m) { errors << m; };
      form.LoadFrom(connection);
      // isVisible() is true only when the widget and its parents are shown. Without this call the
      // checks that a field is hidden would pass for the wrong reason.
      form.show();
    }
  };

private slots:
  void loadsEveryControlFromTheConnection() {
    TLoadedForm f;
    QCOMPARE(f.form.size(), QSize(435, 416));
    QCOMPARE(f.form.PageControl->tabText(0), QString::fromUtf8("Communicação Serial "));
    QCOMPARE(f.form.PortComboBox->currentText(), QStringLiteral("COM1"));
    QVERIFY(f.form.PortComboBox->isEditable());
    QCOMPARE(f.form.BaudRateComboBox->count(), 16);
    QCOMPARE(f.form.BaudRateComboBox->itemText(15), QStringLiteral("Custom"));
    QCOMPARE(f.form.BaudRateComboBox->currentText(), QStringLiteral("19200"));
    QVERIFY(!f.form.CustomBaudRateEdit->isVisible());
    QCOMPARE(f.form.CustomBaudRateEdit->text(), QStringLiteral("19200"));
    // The indexes follow the button order listed in labelsAndListsReadAsGiven: 1 is "8 bits", 2 is
    // "Even", 0 is "1 bit", and for the last two 0 is "Nenhum" and "RTU".
    QCOMPARE(f.form.DataBitsIndex(), 1);
    QCOMPARE(f.form.ParityIndex(), 2);
    QCOMPARE(f.form.StopBitsIndex(), 0);
    QCOMPARE(f.form.FlowControlIndex(), 0);
    QCOMPARE(f.form.TransmissionModeIndex(), 0);
    QVERIFY(f.form.DTREnabledCheckBox->isChecked() && f.form.RTSEnabledCheckBox->isChecked());
    QCOMPARE(f.form.SilentIntervalEdit->text(), QStringLiteral("4"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("&Intervalo de Silencio  [Tempo caractere]:"));
    // These three groups are closed to the user in a freshly loaded form, while parity and flow
    // control stay open. The form's setters are still called on them in
    // rtuDefaultsSetTheFixedGroupsAndTheLabel.
    QVERIFY(!f.form.DataBitsRadioGroup->isEnabled());
    QVERIFY(!f.form.StopBitsRadioGroup->isEnabled());
    QVERIFY(!f.form.TransmissionModeRadioGroup->isEnabled());
    QVERIFY(f.form.ParitySchemeRadioGroup->isEnabled());
    QVERIFY(f.form.FlowControlRadioGroup->isEnabled());
    QCOMPARE(f.form.ReceiveTimeoutEdit->text(), QStringLiteral("1000"));
    QCOMPARE(f.form.MaxRetriesEdit->text(), QStringLiteral("1"));
    // Hidden, yet loaded and written back like the others: refusedWriteStopsInOrderAndReopens puts
    // a value in it that the connection refuses.
    QVERIFY(!f.form.MaxRetriesEdit->isVisible());
    QVERIFY(f.form.OKButton->isDefault());
  }

  void labelsAndListsReadAsGiven() {
    TLoadedForm f;
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    // Collects the captions in the order of the group's child list, which is normally the order of
    // creation. Creating the same buttons in another order therefore fails the comparison.
    const auto items = [](const QGroupBox *group) {
      QStringList texts;
      for (const QRadioButton *radio : group->findChildren<QRadioButton *>())
        texts << radio->text();
      return texts;
    };
    const struct {
      QGroupBox *group;
      QString title;
      QStringList items;
    } groups[] = {
        {f.form.DataBitsRadioGroup, u("&Data Bits:"), {"7 bits", "8 bits"}},
        {f.form.ParitySchemeRadioGroup, u("P&aridade:"), {"Nenhuma", "Odd", "Even"}},
        {f.form.StopBitsRadioGroup, u("&Stop Bits:"), {"1 bit", "2 bits"}},
        {f.form.FlowControlRadioGroup,
         u("Zavorora de &Fluxo"),
         {"Nenhum", "RTS invertido", "RTS/CTS", "DTR/DSR"}},
        {f.form.TransmissionModeRadioGroup, u("Modo de &Transmissão:"), {"RTU", "ASCII"}},
    };
    for (const auto &g : groups) {
      QCOMPARE(g.group->title(), g.title);
      QCOMPARE(items(g.group), g.items);
    }
    // Label3 is left out because its text changes with the settings; the loading and RTU defaults
    // tests check it. The remaining labels must match exactly, so one label more or less in the
    // dialog fails here.
    QStringList labels;
    for (const QLabel *label : f.form.findChildren<QLabel *>())
      if (label != f.form.Label3)
        labels << label->text();
    // text() keeps the ampersand, so the shortcut letters are checked along with the words.
    QCOMPARE(labels, QStringList({"&Porta Serial:", "&Baud Rate [bps]:"}));
    QCOMPARE(f.form.EnableLinesGroup->title(), QStringLiteral("&Habilitar Linhas:"));
    QCOMPARE(f.form.DTREnabledCheckBox->text(), QStringLiteral("DTR"));
    QCOMPARE(f.form.RTSEnabledCheckBox->text(), QStringLiteral("RTS"));
    // Positions matter as much as texts: 6 is "9600", 8 is "19200" and 15 is "Custom". Other tests
    // choose by these numbers or by a modbus rate constant used as the index, so a rate inserted
    // in the middle would make a choice write a different rate.
    const QStringList rates{"110",    "300",    "600",    "1200",  "2400",  "4800",
                            "9600",   "14400",  "19200",  "38400", "56000", "57600",
                            "115200", "128000", "256000", "Custom"};
    QStringList listed;
    for (int i = 0; i < f.form.BaudRateComboBox->count(); ++i)
      listed << f.form.BaudRateComboBox->itemText(i);
    QCOMPARE(listed, rates);
    QCOMPARE(f.form.RTUDefaultsButton->text(), QStringLiteral("&RTU Defaults"));
    QCOMPARE(f.form.OKButton->text(), QStringLiteral("OK"));
    QCOMPARE(f.form.CancelButton->text(), QStringLiteral("Cancel"));
  }

  void customRateFieldFollowsTheList() {
    TLoadedForm f;
    f.form.BaudRateComboBox->setCurrentIndex(15);
    QVERIFY(f.form.CustomBaudRateEdit->isVisible());
    // Position 6 is "9600", an ordinary rate, so the custom field must disappear again.
    f.form.BaudRateComboBox->setCurrentIndex(6);
    QVERIFY(!f.form.CustomBaudRateEdit->isVisible());
  }

  void linesFollowFlowControl_data() {
    // The bool columns say whether each line's check box can still be used. A line taken over by
    // the chosen flow control loses its box: choices 1 and 2 take RTS, choice 3 takes DTR, and
    // choice 0 takes neither.
    QTest::addColumn<int>("flow");
    QTest::addColumn<bool>("dtr");
    QTest::addColumn<bool>("rts");
    QTest::newRow("Nenhum") << 0 << true << true;
    QTest::newRow("RTS invertido") << 1 << true << false;
    QTest::newRow("RTS/CTS") << 2 << true << false;
    QTest::newRow("DTR/DSR") << 3 << false << true;
  }
  void linesFollowFlowControl() {
    QFETCH(int, flow);
    QFETCH(bool, dtr);
    QFETCH(bool, rts);
    // Each row starts from a fresh form already at flow control 0, so the first row checks that
    // the boxes are right without any real change of choice.
    TLoadedForm f;
    f.form.SetFlowControlIndex(flow);
    QCOMPARE(f.form.DTREnabledCheckBox->isEnabled(), dtr);
    QCOMPARE(f.form.RTSEnabledCheckBox->isEnabled(), rts);
  }

  void rtuDefaultsSetTheFixedGroupsAndTheLabel() {
    TLoadedForm f;
    // Moves each setting away from its default first, so that the button has something to restore:
    // data bits 1 to 0, parity 2 to 0, stop bits 0 to 1, mode 0 to 1, interval 4 to 50.
    f.form.SetDataBitsIndex(0);
    f.form.SetParityIndex(0);
    f.form.SetStopBitsIndex(1);
    f.form.SetTransmissionModeIndex(1);
    f.form.SilentIntervalEdit->setText(QStringLiteral("50"));
    // With ASCII mode and 50 in the field the label speaks of milliseconds; after the button, with
    // RTU and 4, it must speak of character times again.
    QCOMPARE(f.form.Label3->text(), QStringLiteral("&Intervalo de Silencio  [milisegundos]:"));
    QTest::mouseClick(f.form.RTUDefaultsButton, Qt::LeftButton);
    QCOMPARE(f.form.DataBitsIndex(), 1);
    QCOMPARE(f.form.ParityIndex(), 2);
    QCOMPARE(f.form.StopBitsIndex(), 0);
    QCOMPARE(f.form.TransmissionModeIndex(), 0);
    QCOMPARE(f.form.SilentIntervalEdit->text(), QStringLiteral("4"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("&Intervalo de Silencio  [Tempo caractere]:"));
  }

  void okRefusesBadNumbers_data() {
    // The column custom says whether "Custom" is chosen in the rate list; focused is the object
    // name of the field that must hold the focus after the refusal.
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<QString>("silentText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("abc") << true << "abc"
                         << "4"
                         << "'abc' is not a valid integer value"
                         << "CustomBaudRateEdit";
    // A well-formed number outside the range, so the range message is expected and not the one for
    // text that is no number.
    QTest::newRow("-5") << true << "-5"
                        << "4"
                        << "Value must be between 0 and 4294967295"
                        << "CustomBaudRateEdit";
    // One more than 4294967295, the largest unsigned 32-bit value, so it is the smallest number
    // that must be refused at the upper end.
    QTest::newRow("too big") << true << "4294967296"
                             << "4"
                             << "Value must be between 0 and 4294967295"
                             << "CustomBaudRateEdit";
    // Both fields are empty, but "Custom" is not chosen: the rate field is skipped and only the
    // silent interval is reported.
    QTest::newRow("empty silence") << false << ""
                                   << ""
                                   << "'' is not a valid integer value"
                                   << "SilentIntervalEdit";
    // Both fields are wrong. Only the custom rate may be reported, which fixes the order of the
    // checks and that they stop at the first fault.
    QTest::newRow("custom first") << true << "x"
                                  << "y"
                                  << "'x' is not a valid integer value"
                                  << "CustomBaudRateEdit";
  }
  void okRefusesBadNumbers() {
    QFETCH(bool, custom);
    QFETCH(QString, customText);
    QFETCH(QString, silentText);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    TLoadedForm f;
    if (custom)
      f.form.BaudRateComboBox->setCurrentIndex(15);
    f.form.CustomBaudRateEdit->setText(customText);
    f.form.SilentIntervalEdit->setText(silentText);
    QTest::mouseClick(f.form.OKButton, Qt::LeftButton);
    // Compares the whole list, so a second message for the same click would fail as well.
    QCOMPARE(f.errors, QStringList{message});
    QVERIFY(f.form.isVisible());
    // Rejected is also the result of a dialog that was never closed. Together with the visible
    // form it shows that OK did not accept and left the dialog open.
    QCOMPARE(f.form.result(), int(QDialog::Rejected));
    // focusWidget() on the form gives the child last given the focus, even when the window is not
    // the active one. It can be null, so it is checked before its name is read.
    QVERIFY(f.form.focusWidget());
    QCOMPARE(f.form.focusWidget()->objectName(), focused);
  }

  void badCustomRateIsIgnoredForAnotherRate() {
    TLoadedForm f;
    f.form.BaudRateComboBox->setCurrentIndex(15);
    f.form.CustomBaudRateEdit->setText(QStringLiteral("abc"));
    // Back to "9600", with "abc" left behind in the field that is now hidden.
    f.form.BaudRateComboBox->setCurrentIndex(6);
    QTest::mouseClick(f.form.OKButton, Qt::LeftButton);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.form.result(), int(QDialog::Accepted));
    // The form was opened without EditModbusConnection, so the test does the write-back itself
    // after OK.
    f.form.WriteTo(f.connection);
    QCOMPARE(f.connection.BaudRate(), modbus::br9600);
    // Still the rate the connection started with: the leftover "abc" is neither converted nor
    // written when another rate is chosen.
    QCOMPARE(f.connection.CustomBaudRate(), 19200u);
  }

  void writesEveryChoiceBack() {
    TLoadedForm f;
    // The connection stays closed throughout this test, so the path need not exist.
    f.form.PortComboBox->setEditText(QStringLiteral("/dev/ttyUSB3"));
    f.form.BaudRateComboBox->setCurrentIndex(15);
    f.form.CustomBaudRateEdit->setText(QStringLiteral("31250"));
    f.form.SetParityIndex(1);
    f.form.SetFlowControlIndex(3);
    f.form.RTSEnabledCheckBox->setChecked(false);
    // A leading plus sign is accepted; "+7" is written as 7.
    f.form.SilentIntervalEdit->setText(QStringLiteral("+7"));
    f.form.WriteTo(f.connection);
    QCOMPARE(f.connection.Port(), std::string("/dev/ttyUSB3"));
    QCOMPARE(f.connection.BaudRate(), modbus::brCustom);
    QCOMPARE(f.connection.CustomBaudRate(), 31250u);
    QCOMPARE(f.connection.Parity(), modbus::psOdd);
    QCOMPARE(f.connection.FlowControl(), modbus::fcDtrDsr);
    // Choice 3 disables the DTR box but leaves its check mark, and WriteTo stores the mark whether
    // or not the box is enabled.
    QVERIFY(f.connection.DTREnabled());
    QVERIFY(!f.connection.RTSEnabled());
    QCOMPARE(f.connection.SilentInterval(), 7u);
    // These two fields were not touched, so the values loaded into the form must come back
    // unchanged.
    QCOMPARE(f.connection.ReceiveTimeout(), 1000u);
    QCOMPARE(f.connection.MaxRetries(), 1u);
  }

  // Which changes on an open connection close it and open it again.
  void reopensOnlyForClosedOnlySettings_data() {
    QTest::addColumn<QString>("change");
    // A count and not a flag: it is compared with the number of closings and added to the first
    // opening.
    QTest::addColumn<int>("reopened");
    QTest::newRow("baud rate only") << "baud" << 0;
    QTest::newRow("parity only") << "parity" << 0;
    QTest::newRow("port") << "port" << 1;
    QTest::newRow("flow control") << "flow" << 1;
    QTest::newRow("RTS line") << "rts" << 1;
  }
  void reopensOnlyForClosedOnlySettings() {
    QFETCH(QString, change);
    QFETCH(int, reopened);
    // The port change needs a second line that can really be opened; otherwise the reopening would
    // fail and Active() with it.
    testsupport::PtyPair first, second;
    TCounts counts;
    auto c = Connection(counts);
    c->SetPort(first.SlavePath());
    c->Open();
    QCOMPARE(counts.opened, 1);
    TModbusConnectionEditForm form;
    // Loaded after SetPort, so the form holds the first line's path and only the change made below
    // differs from the connection.
    form.LoadFrom(*c);
    // The modbus constants serve directly as list positions. The last branch takes every name not
    // matched before it, so a new row needs its own branch or it will test the RTS line.
    if (change == "baud")
      form.BaudRateComboBox->setCurrentIndex(modbus::br38400);
    else if (change == "parity")
      form.SetParityIndex(modbus::psNone);
    else if (change == "port")
      form.PortComboBox->setEditText(QString::fromStdString(second.SlavePath()));
    else if (change == "flow")
      form.SetFlowControlIndex(modbus::fcRtsCts);
    else
      form.RTSEnabledCheckBox->setChecked(false);
    form.WriteTo(*c);
    QVERIFY(c->Active());
    QCOMPARE(counts.closed, reopened);
    // The opening made by the test plus the one made by WriteTo: "port" gives 1 + 1 = 2, "parity"
    // gives 1 + 0 = 1.
    QCOMPARE(counts.opened, 1 + reopened);
    if (change == "baud")
      QCOMPARE(c->BaudRate(), modbus::br38400);
    if (change == "port")
      QCOMPARE(c->Port(), second.SlavePath());
    // Closed only after the comparisons, because this would add to counts.closed.
    c->Close();
  }

  // A rate the device refuses ends the write-back with the connection's error; the settings
  // after it are not written.
  void refusedSettingReachesTheCaller() {
    testsupport::PtyPair line;
    TCounts counts;
    auto c = Connection(counts);
    c->SetPort(line.SlavePath());
    c->Open();
    TModbusConnectionEditForm form;
    form.LoadFrom(*c);
    form.BaudRateComboBox->setCurrentIndex(15);
    // Zero lies inside the range that the OK check accepts, so the refusal has to come from the
    // open device when WriteTo applies the rate.
    form.CustomBaudRateEdit->setText(QStringLiteral("0"));
    // A marker for the stop: parity is written after the rate, so the connection must still have
    // its loaded psEven at the end.
    form.SetParityIndex(modbus::psOdd);
    // Stays empty if WriteTo throws nothing, and the comparison below then fails.
    QString message;
    try {
      form.WriteTo(*c);
    } catch (const std::exception &e) {
      message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("Failed to update device control block"));
    QVERIFY(c->Active());
    QCOMPARE(c->Parity(), modbus::psEven);
    c->Close();
  }

  // A setter that refuses its value ends the write-back there, in the fixed order, and a
  // connection closed for the change is opened again before the error goes on.
  void refusedWriteStopsInOrderAndReopens() {
    testsupport::PtyPair first, second;
    TCounts counts;
    auto c = Connection(counts);
    c->SetPort(first.SlavePath());
    c->Open();
    TModbusConnectionEditForm form;
    form.LoadFrom(*c);
    // The port can change only on a closed connection, so this forces the close and reopen around
    // the writes that follow.
    form.PortComboBox->setEditText(QString::fromStdString(second.SlavePath()));
    form.ReceiveTimeoutEdit->setText(QStringLiteral("777"));
    // The value to be refused: the least allowed is 1. The receive timeout of 777 is written
    // before it and the turnaround delay of 55 would come after it.
    form.MaxRetriesEdit->setText(QStringLiteral("0"));
    form.TurnaroundDelayEdit->setText(QStringLiteral("55"));
    QString message;
    try {
      form.WriteTo(*c);
    } catch (const std::exception &e) {
      message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("Value must be between 1 and 4294967295"));
    QVERIFY(c->Active());
    QCOMPARE(counts.closed, 1);
    // The test's own opening and the reopening after the error. The new port had already been
    // written, so the line now open is the second one.
    QCOMPARE(counts.opened, 2);
    QCOMPARE(c->Port(), second.SlavePath());
    QCOMPARE(c->ReceiveTimeout(), 777u);  // before the refused value
    QCOMPARE(c->TurnaroundDelay(), 100u); // after it: not written
    c->Close();
  }

  // Through EditModbusConnection: the caption, and Cancel writes nothing.
  void cancelWritesNothing() {
    TCounts counts;
    auto c = Connection(counts);
    QString caption;
    // Queued before the call below, which blocks in the dialog's own event loop. The timer fires
    // inside that loop, when the form is the active modal widget.
    QTimer::singleShot(0, [&caption] {
      auto *form = qobject_cast<TModbusConnectionEditForm *>(QApplication::activeModalWidget());
      QVERIFY(form);
      caption = form->windowTitle();
      form->PortComboBox->setEditText(QStringLiteral("/dev/ttyUSB9"));
      QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    });
    // False means the dialog was cancelled. The caption goes in as UTF-8, and its accented letter
    // must reach the window title intact.
    QVERIFY(!z48plus::EditModbusConnection(*c, "Conexão Modbus"));
    QCOMPARE(caption, QString::fromUtf8("Conexão Modbus"));
    QCOMPARE(c->Port(), std::string("COM1"));
  }

  // Adapters are listed by maker, model and serial number; choosing one takes its by-id name,
  // which OK stores, so that the setting survives another USB socket.
  void choosingAnAdapterStoresItsStableName() {
    testsupport::FakePortTree tree;
    tree.AddUart("ttyS0");
    tree.AddUsbAdapter("ttyUSB0", "1-2", "FTDI", "FT232R USB UART", "A50285BI",
                       "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    // No maker, model or serial number: the list falls back to the by-id name, followed by the
    // device name.
    tree.AddUsbAdapter("ttyUSB1", "1-3", "", "", "", "usb-1a86_USB2.0-Serial-if00-port0");
    // The port list is read from this folder instead of the machine's own devices, so it must be
    // set before the dialog is opened.
    qputenv("Z48_PORT_ROOT", QByteArray::fromStdString(tree.Root()));
    TCounts counts;
    auto c = Connection(counts);
    QStringList listed;
    QTimer::singleShot(0, [&listed] {
      auto *form = qobject_cast<TModbusConnectionEditForm *>(QApplication::activeModalWidget());
      QVERIFY(form);
      QComboBox *ports = form->PortComboBox;
      for (int i = 0; i < ports->count(); ++i)
        listed << ports->itemText(i);
      // Position 1 is the first USB adapter, after the built-in port. The edit field must then
      // show the by-id path and not the descriptive list text.
      ports->setCurrentIndex(1);
      QCOMPARE(ports->currentText(),
               QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
      QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    QVERIFY(z48plus::EditModbusConnection(*c, "Conexão Modbus"));
    // The environment belongs to the whole process. It is restored before the comparisons, since a
    // failing one returns from the test at once.
    qunsetenv("Z48_PORT_ROOT");
    QCOMPARE(listed, (QStringList{"/dev/ttyS0", "FTDI FT232R USB UART (A50285BI) - ttyUSB0",
                                  "usb-1a86_USB2.0-Serial-if00-port0 - ttyUSB1"}));
    QCOMPARE(c->Port(), std::string("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
  }

  // With Z48PLUS_SHOTS=<folder>, the documentation pictures: the port list of a laptop with
  // three adapters, and a busy port's message box in Portuguese with its details open.
  void docsScreenshots() {
    if (qEnvironmentVariableIsEmpty("Z48PLUS_SHOTS"))
      QSKIP("set Z48PLUS_SHOTS=<folder> to save the documentation pictures");
    const QDir shots(qEnvironmentVariable("Z48PLUS_SHOTS"));
    texts::SwitchLanguage(texts::DefaultLanguage(), {});
    testsupport::FakePortTree tree;
    tree.AddUart("ttyS0");
    tree.AddUsbAdapter("ttyUSB0", "1-2", "FTDI", "FT232R USB UART", "A50285BI",
                       "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    tree.AddUsbAdapter("ttyUSB1", "1-3", "Silicon Labs", "CP2102 USB to UART Bridge Controller",
                       "0001",
                       "usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0");
    tree.AddUsbAdapter("ttyUSB2", "1-4", "", "", "", "usb-1a86_USB2.0-Serial-if00-port0");
    qputenv("Z48_PORT_ROOT", QByteArray::fromStdString(tree.Root()));
    TCounts counts;
    auto c = Connection(counts);
    c->SetPort("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    bool saved = false;
    // The locals captured by reference stay alive because EditModbusConnection does not return
    // until the form is rejected inside the inner timer.
    QTimer::singleShot(100, [&] {
      auto *form = qobject_cast<TModbusConnectionEditForm *>(QApplication::activeModalWidget());
      QVERIFY(form);
      form->PortComboBox->showPopup();
      // The popup needs a turn of the event loop to be laid out and drawn before it is grabbed.
      // The form pointer is copied, since it is a local of the outer lambda.
      QTimer::singleShot(100, [&, form] {
        // The list is a window of its own: drawn over the dialog where it opened.
        QWidget *popup = form->PortComboBox->view()->window();
        const QPoint at = popup->mapToGlobal(QPoint()) - form->mapToGlobal(QPoint());
        // Everything is in the form's coordinates, and the popup may begin left of or above it.
        // For a 435x416 form and a popup at (20, -30) that ends inside it, the union starts at (0,
        // -30) and is 446 high; subtracting its corner draws the form at (0, 30) and the popup at
        // (20, 0).
        const QRect both = form->rect().united(QRect(at, popup->size()));
        QImage image(both.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawPixmap(-both.topLeft(), form->grab());
        p.drawPixmap(at - both.topLeft(), popup->grab());
        // The painter must let go of the image before it is saved.
        p.end();
        saved = image.save(shots.filePath("z48plus-connection-ports.png"));
        form->PortComboBox->hidePopup();
        form->reject();
      });
    });
    z48plus::EditModbusConnection(*c, "Conexão Modbus");
    qunsetenv("Z48_PORT_ROOT");
    QVERIFY(saved);

    // Cleared again, or the success of the first picture would hide a failure of the second.
    saved = false;
    QWidget window;
    window.resize(400, 300);
    window.show();
    QTimer::singleShot(100, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (QAbstractButton *b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::ActionRole)
          b->click(); // "Mostrar detalhes..."
      // Opening the details changes the box's size, so the picture waits for another turn of the
      // event loop. Accepting the box then lets ShowPlainMessage return.
      QTimer::singleShot(100, [&, box] {
        saved = box->grab().save(shots.filePath("z48plus-port-busy.png"));
        box->accept();
      });
    });
    // An invented holder and a fixed EBUSY give the same picture on any machine, with no port
    // really in use.
    const serialports::TPortHolder holder{"ModemManager", 812};
    z48plus::ShowPlainMessage(
        &window, QString::fromUtf8("Porta selecionada não pode ser aberta."),
        QString::fromStdString(serialports::ExplainOpenFailure(
            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", EBUSY,
            serialports::TLanguage::Portuguese, &holder)));
    QVERIFY(saved);
  }

  // The counterpart of cancelWritesNothing: the same edit, ended with OK. The connection is
  // closed, so storing the path opens no device.
  void okWritesAndReturnsTrue() {
    TCounts counts;
    auto c = Connection(counts);
    QTimer::singleShot(0, [] {
      auto *form = qobject_cast<TModbusConnectionEditForm *>(QApplication::activeModalWidget());
      QVERIFY(form);
      form->PortComboBox->setEditText(QStringLiteral("/dev/ttyUSB9"));
      QTest::mouseClick(form->OKButton, Qt::LeftButton);
    });
    QVERIFY(z48plus::EditModbusConnection(*c, "Conexão Modbus"));
    QCOMPARE(c->Port(), std::string("/dev/ttyUSB9"));
  }
};

QTEST_MAIN(ConnectionDialogTest)
#include "connection_dialog_test.moc"
