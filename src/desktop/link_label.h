// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <functional>

namespace desktop {

// A label that behaves as a link: blue, underlined, hand cursor, a hint, and a click handler.
class TLinkLabel : public QLabel {
public:
  TLinkLabel(const QString &text, const QString &hint, std::function<void()> onClick,
             QWidget *parent);

protected:
  // A click is a left-button release over the link, as with a push button.
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  std::function<void()> onClick_;
};

} // namespace desktop
