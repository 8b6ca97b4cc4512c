// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace teklo {

// The decorative strip behind the indicators: a vertical gradient between two colours.
class TGradientPanel : public QWidget {
  Q_OBJECT

public:
  explicit TGradientPanel(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent *event) override;
};

} // namespace teklo
