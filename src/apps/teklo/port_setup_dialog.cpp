// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/port_setup_dialog.h"

#include "apps/teklo/loader_port.h"
#include "desktop/port_list_box.h"
#include "desktop/text_fit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace teklo {

namespace {

// Builds the modal dialog in which a port is picked or typed, beside line settings shown as
// disabled one-item boxes. The constructor taking plain names wraps them as descriptions and
// delegates to the other, which fills the editable list, makes sure the current name is in it, and
// then adds the buttons and fixes the size. ChosenPort reads the edit text back, so a typed name
// and a picked one come out the same way.
QComboBox *FixedField(const QString &value, QWidget *parent) {
  auto *box = new QComboBox(parent);
  box->addItem(value);
  box->setEnabled(false);
  return box;
}

std::vector<serialports::TPortDescription> Undescribed(const QStringList &ports) {
  std::vector<serialports::TPortDescription> list;
  for (const QString &p : ports)
    list.push_back({p.toStdString(), {}, {}, {}, {}});
  return list;
}

} // namespace

// The temporary vector lives until the delegated constructor returns, so the span over it stays
// valid throughout.
TPortSetupDialog::TPortSetupDialog(const QString &current, const QStringList &ports,
                                   QWidget *parent)
    : TPortSetupDialog(
          current, std::span<const serialports::TPortDescription>(Undescribed(ports)), parent) {}

TPortSetupDialog::TPortSetupDialog(const QString &current,
                                   std::span<const serialports::TPortDescription> ports,
                                   QWidget *parent)
    : QDialog(parent), port_(new QComboBox(this)) {
  setWindowTitle(tr("Setup"));
  setObjectName(QStringLiteral("portSetup"));
  port_->setEditable(true);
  port_->setObjectName(QStringLiteral("Porta"));
  desktop::FillPortList(port_, {ports.begin(), ports.end()});
  // Matched by item data, not by the visible text, which may be a description. A name not found
  // gives -1 and is inserted at the top with itself as data.
  int at = port_->findData(current);
  if (at < 0) {
    port_->insertItem(0, current, current);
    at = 0;
  }
  port_->setCurrentIndex(at);
  // Must follow setCurrentIndex, which puts the item's own text in the edit field; ChosenPort
  // returns this text.
  port_->setEditText(current);
  port_->setMinimumContentsLength(14);
  port_->setToolTip(tr("Uma porta serial, ou um gateway na rede: "
                       "rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA"));

  // Modal: built in the language installed, which cannot change while it is open.
  auto *group = new QGroupBox(tr("Configuração"), this);
  auto *form = new QFormLayout(group);
  form->addRow(tr("Porta"), port_);
  form->addRow(tr("Baud rate"), FixedField(QString::number(TLoaderPort::BaudRate), group));
  form->addRow(tr("Data bits"), FixedField(QStringLiteral("8"), group));
  form->addRow(tr("Stop bits"), FixedField(QStringLiteral("1"), group));
  form->addRow(tr("Paridade"), FixedField(tr("Nenhuma"), group));
  form->addRow(tr("Zavorora de fluxo"), FixedField(tr("Nenhum"), group));

  auto *ok = new QPushButton(tr("OK"), this);
  auto *cancel = new QPushButton(tr("Cancelar"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  // Taken once all rows and buttons are in, since the hint comes from the layout's contents.
  setFixedSize(sizeHint());
  desktop::LayOutNow(this);
  desktop::FitTextsToControls(this);
}

QString TPortSetupDialog::ChosenPort() const {
  return port_->currentText().trimmed();
}

} // namespace teklo
