// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace netport {
class TNetworkLine;
}

namespace teklo {

// Why a port could not be opened: the operator's message comes from the window, the reason
// (errno text with the fix, e.g. the dialout hint) from here.
struct TPortOpenFailure {
  QString reason;
};

// The loader's serial port: 56000 baud, 8N1, no flow control, DTR and RTS inactive. A name
// rfc2217://HOST:PORT or raw+tcp://HOST:PORT reaches the port through a network gateway instead
// (netport::TNetworkLine, on its own thread): Open then only starts the connection, and
// OnAfterOpen follows once the gateway has confirmed the line settings, or OnOpenFailed. Received
// bytes reach OnReceived on the GUI thread chunk by chunk; while a chunk is being handled
// (message boxes and their nested event loops included) no further chunk is handed on, and what
// arrived meanwhile follows as soon as the handler returns.
class TLoaderPort : public QObject {
  Q_OBJECT

public:
  // 56000 is no termios constant; Qt sets it as a custom rate (BOTHER).
  static constexpr qint32 BaudRate = 56000;

  explicit TLoaderPort(QObject *parent = nullptr);
  ~TLoaderPort() override;

  // The operator's name for the port ("COM1", "ttyUSB0", "/dev/ttyUSB0"); resolved on open.
  const QString &Port() const { return port_; }
  void SetPort(const QString &name) { port_ = name; }
  // The device path the name stands for (a network name as it is).
  QString DevicePath() const;
  // Whether the name is a gateway's (rfc2217:// or raw+tcp://).
  bool IsNetwork() const;

  // Open, or (on a network port) opening.
  bool Connected() const;

  // Opens the port with the line settings above and raises OnAfterOpen. Does nothing when already
  // open. Returns false and fills `failure` when the port cannot be opened.
  bool Open(TPortOpenFailure *failure = nullptr);
  // Closes the port and raises OnAfterClose; does nothing when closed.
  void Close();

  // Writes the bytes and returns once the port has taken all of them. Returns false when the
  // write fails or stalls (LastError() then says why).
  bool Write(const std::vector<uint8_t> &bytes);
  QString LastError() const { return lastError_; }

  std::function<void()> OnAfterOpen;
  std::function<void()> OnAfterClose;
  std::function<void(const std::string &chunk)> OnReceived;
  // The device went away or stopped reading while open (USB adapter pulled, peer hung up). The
  // port is closed at once (Connected() turns false, even under a running receive handler);
  // once no handler runs, OnAfterClose and then OnLineLost are raised, the latter with the
  // system's reason in Portuguese.
  std::function<void(const QString &reason)> OnLineLost;
  // Network ports only: the connection could not be made or the gateway refused the line
  // settings (nothing was sent to the line); the reason in Portuguese. The port is closed.
  std::function<void(const QString &reason)> OnOpenFailed;
  // Network ports only, right before OnAfterOpen: one round trip through the gateway as
  // measured while opening, and what the operator should be warned of (in Portuguese).
  std::function<void(std::chrono::microseconds roundTrip, const QStringList &warnings)>
      OnNetworkOpened;
  // Network ports only: a warning that came up later (DTR and RTS left unconfirmed).
  std::function<void(const QString &warning)> OnNetworkWarning;

  // Longest wait for the port to take one write. A block of 130 bytes needs 23 ms at 56000 baud.
  static constexpr int WriteTimeoutMs = 2000;

private:
  void HandleReadyRead();
  void HandleError(QSerialPort::SerialPortError error);
  void ReportLoss();
  void MakeNetworkLine();
  void NetworkReceived(const std::string &chunk);
  void NetworkLost(const QString &reason);
  void Deliver();

  QSerialPort serial_;
  std::unique_ptr<netport::TNetworkLine> network_;
  bool networkOpen_ = false;    // OnAfterOpen raised for the network line
  std::string networkPending_;  // received from the gateway, not yet handed on
  QString port_ = QStringLiteral("COM1");
  QString lastError_;
  QString lostReason_; // a loss not yet reported (seen while a handler ran)
  bool delivering_ = false;
};

} // namespace teklo
