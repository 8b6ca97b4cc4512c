// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TAboutBox, the remote panel's about box: the program picture, the program's name, version,
// author and firm, and two links, the maker's web page and a new support e-mail.

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace z48plus {

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  static constexpr const char *kCaption = "Sobre O Z48Plus CR";
  static constexpr int kClientWidth = 246;
  static constexpr int kClientHeight = 395;
  static constexpr const char *kMailSubject = "Suporte/Informações";

  explicit TAboutBox(QWidget *parent = nullptr);

  // Hands `address` to the desktop's URL handler: a web address ("www.example.com") opens in
  // the browser, a "mailto:" text opens a new message. Raises std::runtime_error with the
  // system's reason (in Portuguese) when the desktop does not take it.
  void GoFor(const QString &address);

  // Returns the URL that GoFor hands over for `address`: a bare host gets "http://"; in a
  // "mailto:" text the header values after "?" are percent-encoded as UTF-8, "/" included.
  static QUrl AddressUrl(const QString &address);

  // The click handlers of the web link (Label6) and the support link (Label9). A failure is
  // shown in the error box and the about box stays open.
  void Label6Click();
  void Label9Click();
  void OKButtonClick();

  QLabel *WebLink() const { return label6_; }
  QLabel *SupportLink() const { return label9_; }
  QPushButton *OKButton() const { return okButton_; }

  // How addresses are opened (default: QDesktopServices::openUrl); returns whether the desktop
  // took the URL. Tests replace it.
  std::function<bool(const QUrl &)> Opener;
  // How a failed link is reported (default: the program's error box). Tests replace it.
  std::function<void(const QString &message)> ShowError;

protected:
  // Centres the box on the screen, not over the main window, each time it is shown.
  void showEvent(QShowEvent *event) override;

private:
  void FollowLink(const QString &address);

  QLabel *label6_;
  QLabel *label9_;
  QPushButton *okButton_;
};

} // namespace z48plus
