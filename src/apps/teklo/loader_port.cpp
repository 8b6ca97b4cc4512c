// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/loader_port.h"

#include "common/port_name.h"
#include "common/port_refusal.h"
#include "common/system_reason.h"
#include "texts/translate.h"
#include "netport/network_line.h"
#include "netport/network_port_name.h"

#include <QMetaObject>
#include <QPointer>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace teklo {

namespace {

// QSerialPort keeps errno to itself. The cause (missing, permission, busy) is told from the
// device node instead of a probing open: opening and closing a real UART raises and then drops
// DTR and RTS, which resets or keys whatever the board wires to them.
int RefusalErrno(const QString &path, QSerialPort::SerialPortError qtError) {
  const QByteArray name = path.toLocal8Bit();
  struct stat st {};
  if (::stat(name.constData(), &st) != 0)
    return errno;
  if (S_ISDIR(st.st_mode))
    return EISDIR;
  if (!S_ISCHR(st.st_mode))
    return ENOTTY;
  if (::access(name.constData(), R_OK | W_OK) != 0)
    return errno;
  // Ours to open, yet refused: another program holds its lock file or its exclusive mode.
  if (qtError == QSerialPort::PermissionError)
    return EBUSY;
  return 0;
}

// The errno behind a lost line, for the operator's message. Qt gives only its own English text;
// one more read of the dead descriptor tells the real cause (end of file for a hung-up terminal,
// EIO or ENODEV for an adapter pulled out).
int ProbeLostErrno(qintptr fd, QSerialPort::SerialPortError error) {
  const int fallback = error == QSerialPort::ResourceError ? ENODEV : EIO;
  if (fd < 0)
    return fallback;
  char byte = 0;
  const ssize_t n = ::read(static_cast<int>(fd), &byte, 1);
  if (n == 0)
    return EPIPE; // end of file: the other side has gone
  if (n < 0 && errno != EAGAIN && errno != EINTR)
    return errno;
  return fallback;
}

// The operator's text of the port's last error: ours, translated, where it is one of the system's.
QString ReasonOf(const QSerialPort &serial) {
  return texts::Translate(serialports::SystemReasonFromText(serial.errorString().toStdString()));
}

} // namespace

TLoaderPort::TLoaderPort(QObject *parent) : QObject(parent) {
  connect(&serial_, &QSerialPort::readyRead, this, &TLoaderPort::HandleReadyRead);
  // Queued: a lost device is handled after the current handler, never inside it.
  connect(&serial_, &QSerialPort::errorOccurred, this, &TLoaderPort::HandleError,
          Qt::QueuedConnection);
}

TLoaderPort::~TLoaderPort() {
  OnAfterClose = nullptr; // the owner may be half destroyed already
  if (serial_.isOpen())
    serial_.close();
  network_.reset(); // joins its thread; what it posted is dropped with this object
}

QString TLoaderPort::DevicePath() const {
  if (IsNetwork())
    return port_;
  return QString::fromStdString(serialports::ResolvePortName(port_.toStdString()));
}

bool TLoaderPort::IsNetwork() const {
  return netport::IsNetworkPortName(port_.toStdString());
}

bool TLoaderPort::Connected() const {
  return serial_.isOpen() || (network_ && network_->Active());
}

void TLoaderPort::MakeNetworkLine() {
  if (!network_) {
    // Results come back as queued calls on this object: on the GUI thread, in order, and
    // dropped with the object.
    auto post = [this](std::function<void()> f) {
      QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
    };
    netport::TNetworkLine::TEvents events;
    events.opened = [this](const netport::TNetworkLine::TOpened &opened) {
      networkOpen_ = true;
      lastError_.clear();
      QStringList warnings;
      for (const auto &w : opened.warnings)
        warnings << texts::Translate(w);
      if (OnNetworkOpened)
        OnNetworkOpened(opened.roundTrip, warnings);
      if (OnAfterOpen)
        OnAfterOpen();
    };
    events.openFailed = [this](const z48::TText &reason) {
      if (OnOpenFailed)
        OnOpenFailed(texts::Translate(reason));
    };
    events.received = [this](const std::string &chunk) { NetworkReceived(chunk); };
    events.warning = [this](const z48::TText &warning) {
      if (OnNetworkWarning)
        OnNetworkWarning(texts::Translate(warning));
    };
    events.lost = [this](const z48::TText &reason) { NetworkLost(texts::Translate(reason)); };
    network_ = std::make_unique<netport::TNetworkLine>(post, std::move(events));
  }
}

bool TLoaderPort::Open(TPortOpenFailure *failure) {
  if (Connected())
    return true;
  if (IsNetwork()) {
    z48::TText error;
    const auto name = netport::ParseNetworkPortName(port_.toStdString(), &error);
    if (!name) {
      if (failure)
        failure->reason = texts::Translate(error);
      return false;
    }
    MakeNetworkLine();
    networkPending_.clear();
    networkOpen_ = false;
    network_->Open(*name);
    return true;
  }
  const QString path = DevicePath();
  serial_.setPortName(path);
  serial_.setBaudRate(BaudRate);
  serial_.setDataBits(QSerialPort::Data8);
  serial_.setParity(QSerialPort::NoParity);
  serial_.setStopBits(QSerialPort::OneStop);
  serial_.setFlowControl(QSerialPort::NoFlowControl);
  if (!serial_.open(QIODevice::ReadWrite)) {
    if (failure) {
      const int error = RefusalErrno(path, serial_.error());
      failure->reason =
          error != 0
              ? texts::Translate(serialports::ExplainRefusedPortText(path.toStdString(), error))
              : path + QStringLiteral(": ") + ReasonOf(serial_);
    }
    serial_.clearError();
    return false;
  }
  // Pseudo-terminals and some adapters have no modem lines; their refusal is no fault here.
  serial_.setDataTerminalReady(false);
  serial_.setRequestToSend(false);
  serial_.clearError();
  lastError_.clear();
  if (OnAfterOpen)
    OnAfterOpen();
  return true;
}

void TLoaderPort::Close() {
  if (network_ && network_->Active()) {
    network_->Close();
    networkPending_.clear();
    // A connection still being made was never open: nothing to tell.
    if (std::exchange(networkOpen_, false) && OnAfterClose)
      OnAfterClose();
    return;
  }
  if (!serial_.isOpen())
    return;
  serial_.close();
  if (OnAfterClose)
    OnAfterClose();
}

void TLoaderPort::NetworkReceived(const std::string &chunk) {
  networkPending_ += chunk;
  if (!delivering_)
    Deliver();
}

void TLoaderPort::Deliver() {
  delivering_ = true;
  while (networkOpen_ && !networkPending_.empty()) {
    const std::string chunk = std::exchange(networkPending_, std::string());
    if (OnReceived)
      OnReceived(chunk);
  }
  delivering_ = false;
  if (!lostReason_.isEmpty())
    ReportLoss();
}

void TLoaderPort::NetworkLost(const QString &reason) {
  // The line has closed its socket already; as on a serial line, the notifications wait for a
  // running handler to return.
  networkPending_.clear();
  if (!std::exchange(networkOpen_, false))
    return;
  lostReason_ = reason;
  if (!delivering_)
    ReportLoss();
}

bool TLoaderPort::Write(const std::vector<uint8_t> &bytes) {
  if (network_ && network_->Active()) {
    z48::TText error;
    if (network_->Write(bytes, std::chrono::milliseconds(WriteTimeoutMs), &error))
      return true;
    lastError_ = texts::Translate(error);
    return false;
  }
  if (!serial_.isOpen()) {
    lastError_ = tr("porta fechada");
    return false;
  }
  if (bytes.empty())
    return true;
  const auto size = static_cast<qint64>(bytes.size());
  if (serial_.write(reinterpret_cast<const char *>(bytes.data()), size) != size) {
    lastError_ = ReasonOf(serial_);
    return false;
  }
  while (serial_.bytesToWrite() > 0) {
    if (!serial_.waitForBytesWritten(WriteTimeoutMs)) {
      lastError_ = serial_.error() == QSerialPort::TimeoutError
                       ? tr("a porta não aceitou os dados em %1 ms").arg(WriteTimeoutMs)
                       : ReasonOf(serial_);
      return false;
    }
  }
  return true;
}

void TLoaderPort::HandleReadyRead() {
  if (delivering_)
    return; // picked up by the loop below once the running handler returns
  delivering_ = true;
  while (serial_.isOpen() && serial_.bytesAvailable() > 0) {
    const QByteArray chunk = serial_.readAll();
    if (OnReceived)
      OnReceived(chunk.toStdString());
  }
  delivering_ = false;
  if (!lostReason_.isEmpty())
    ReportLoss();
}

void TLoaderPort::ReportLoss() {
  const QString reason = std::exchange(lostReason_, QString());
  if (OnAfterClose)
    OnAfterClose();
  if (OnLineLost)
    OnLineLost(reason);
}

void TLoaderPort::HandleError(QSerialPort::SerialPortError error) {
  // A device that went away shows as a resource or read error, and Qt raises it again on every
  // poll of the dead descriptor: the port must be closed. Other errors (a pseudo-terminal's
  // missing modem lines) leave the line usable.
  if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !serial_.isOpen())
    return;
  lostReason_ =
      texts::Translate(serialports::SystemReason(ProbeLostErrno(serial_.handle(), error)));
  serial_.clearError();
  // Closed at once, even under a running handler: the dead descriptor stays readable, and while
  // it is watched Qt wakes up for it without pause, a whole core spent as long as a message box
  // waits for the operator. The notifications follow once the handler has returned.
  serial_.close();
  if (!delivering_)
    ReportLoss();
}

} // namespace teklo
