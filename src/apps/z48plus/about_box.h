// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TAboutBox, the remote panel's about box: the program picture, the program's name, version,
// author and firm, and two links, the maker's web page and a new support e-mail.

#include <QDialog>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace z48plus {

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  // Portuguese sources, shown translated.
  static constexpr const char *kCaption = QT_TR_NOOP("Sobre O Z48Plus CR");
  static constexpr int kClientWidth = 246;
  static constexpr int kClientHeight = 395;
  static constexpr const char *kMailSubject = QT_TR_NOOP("Suporte/Informações");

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
  void changeEvent(QEvent *event) override;

private:
  void RetranslateUi();
  void FollowLink(const QString &address);

  std::array<QLabel *, 4> pairCaptions_{};
  QLabel *websiteCaption_ = nullptr;
  QLabel *supportCaption_ = nullptr;

  QLabel *label6_;
  QLabel *label9_;
  QPushButton *okButton_;
};

} // namespace z48plus
