// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/port_list_box.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace desktop {

// Appends the ports to the combo box, each with its stored name as item data and tooltip, and
// connects a handler that swaps the chosen description for that name in the edit field. The typed
// text is saved first and put back last, because adding to an empty box selects its first item and
// changes the text.
void FillPortList(QComboBox *box, const std::vector<serialports::TPortDescription> &ports) {
  const QString typed = box->currentText();
  for (const serialports::TPortDescription &p : ports) {
    const QString stored = QString::fromStdString(p.StoredName());
    box->addItem(QString::fromStdString(p.ListText()), stored);
    box->setItemData(box->count() - 1, stored, Qt::ToolTipRole);
  }
  // The line shown is a description; the setting is the name.
  const auto takeName = [box](int index) {
    if (index >= 0 && box->isEditable())
      box->setEditText(box->itemData(index).toString());
  };
  // Both signals are needed: choosing the item that is already current changes no index, and only
  // activated reports it.
  QObject::connect(box, &QComboBox::currentIndexChanged, box, takeName);
  QObject::connect(box, &QComboBox::activated, box, takeName);
  box->setEditText(typed);
  box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
}

} // namespace desktop
