// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <span>

#include "common/port_description.h"

class QComboBox;

namespace teklo {

// The port setup dialog "Setup". The loader's line settings are fixed by the boot loader, so only
// the port can change; the other fields show the settings in use, disabled. The port list offers
// the machine's serial ports, and any other name or path can be typed.
class TPortSetupDialog : public QDialog {
  Q_OBJECT

public:
  // `ports` are the device paths found on the machine; `current` is the name in use, which is
  // listed and selected even when it is not among them.
  TPortSetupDialog(const QString &current, const QStringList &ports, QWidget *parent = nullptr);
  // The same with the ports described: each line names the adapter, and choosing one takes its
  // by-id name when it has one.
  TPortSetupDialog(const QString &current, std::span<const serialports::TPortDescription> ports,
                   QWidget *parent = nullptr);

  // The port name as chosen or typed, without surrounding blanks.
  QString ChosenPort() const;
  QComboBox *PortList() const { return port_; }

private:
  QComboBox *port_;
};

} // namespace teklo
