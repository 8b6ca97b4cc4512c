// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace helpview {

// The built-in help window: a browser over the program's HTML help pages, with back, forward
// and contents buttons. One window per help file is kept for the whole run and raised again on
// the next request, as a help viewer does. Pages are read in the help language (HelpLanguage);
// when the program changes language, the open window shows the same page in the new one.
class THelpViewer : public QWidget {
  Q_OBJECT

public:
  // Text shown when a program asks for a topic that its help does not have.
  static constexpr const char *MissingTopicText =
      QT_TR_NOOP("O tópico de ajuda \"%1\" não foi encontrado.");

  explicit THelpViewer(const QString &helpFile, QWidget *parent = nullptr);

  // Shows the page of `topic` (the contents page when empty), or the missing-topic text.
  void ShowTopic(const QString &topic);

  // Opens (or raises) the help window of `helpFile` at `topic`. The window is created on first
  // use, parented to `owner` so it closes with the program, and returned.
  static THelpViewer *Open(const QString &helpFile, const QString &topic, QWidget *owner);

  const QString &HelpFile() const { return helpFile_; }
  QTextBrowser *Browser() const { return browser_; }

protected:
  void changeEvent(QEvent *event) override;

private:
  void RetranslateUi();
  void UpdateTitle();

  QString helpFile_;
  QTextBrowser *browser_;
  QToolButton *back_;
  QToolButton *forward_;
  QToolButton *contents_ = nullptr;
  QString topic_; // the topic asked for last, to say again in the new language that it is missing
};

} // namespace helpview
