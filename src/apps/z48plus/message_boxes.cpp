// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/message_boxes.h"

#include <QMessageBox>

namespace z48plus {

// Builds the two modal message boxes on the stack: exec() holds the caller until the user closes
// the box, and both take their caption from ApplicationTitle().
QString ApplicationTitle() {
  return QString::fromUtf8(kApplicationTitle);
}

void ShowPlainMessage(QWidget *parent, const QString &text, const QString &detail) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("PlainMessage"));
  // QMessageBox adds a button for the details once a detail text is set.
  if (!detail.isEmpty())
    box.setDetailedText(detail);
  box.exec();
}

void ShowErrorBox(QWidget *parent, const QString &message, const QString &detail) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  if (!detail.isEmpty())
    box.setDetailedText(detail);
  box.exec();
}

} // namespace z48plus
