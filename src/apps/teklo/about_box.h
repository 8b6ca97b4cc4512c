// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace teklo {

// The about box "Qor Bootloader". Its caption and value pair cycles through four pages every
// 2500 ms from the moment it is created (program start), also while hidden, so it opens on
// whatever page is current.
class TAboutBox : public QDialog {
  Q_OBJECT

public:
  static constexpr int PageIntervalMs = 2500;
  static constexpr const char *WebAddress = "www.example.com";
  static constexpr const char *SupportAddress = "suporte@example.com";

  explicit TAboutBox(QWidget *parent = nullptr);

  // Hands `address` to the desktop to open (a web page, or a new mail for "mailto:"). Raises
  // nothing; when the desktop refuses, an error box says so.
  void GoFor(const QString &address);

  // The click handlers of the two links, and the page step.
  void Label6Click();
  void Label9Click();
  void Timer1Timer();

  int Page() const { return page_; }
  QString PageCaption() const;
  QString PageValue() const;

  // How addresses are opened; tests replace it. Returns whether the desktop took the address.
  std::function<bool(const QUrl &)> Opener;

  bool Cycling() const { return timer1_.isActive(); }

protected:
  void changeEvent(QEvent *event) override;

private:
  void ShowPage();
  void RetranslateUi();

  int page_ = 1;
  QTimer timer1_;
  QLabel *caption_;
  QLabel *value_;
  QLabel *web_ = nullptr;
  QLabel *mail_ = nullptr;
  QPushButton *ok_ = nullptr;
};

} // namespace teklo
