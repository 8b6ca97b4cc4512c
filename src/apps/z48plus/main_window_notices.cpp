// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" > "Notificações na área de trabalho": an alarm raised, a unit lost and a mains
// failure of 10 s, for the selected generator or, with "Monitorar todos os geradores", for
// every one, as desktop notifications; a click brings the panel forward with that generator
// selected. Off by default: the panel behaves as before until the operator switches it on.
#include "apps/z48plus/main_window.h"
#include "desktop/desktop_notifier.h"
#include "texts/translate.h"
#include "panel/settings/generator_list.h"

namespace z48plus {

// The line service's events (the other generators) into the decisions.
class TForm1::TNoticeListener : public line::TLineListener {
public:
  explicit TNoticeListener(linewatch::TDesktopNotices &notices) : notices_(notices) {}
  void Event(const line::TLineEvent &event) override {
    notices_.Event(event, linewatch::TDesktopNotices::TClock::now());
  }

private:
  linewatch::TDesktopNotices &notices_;
};

void TForm1::StartDesktopNotices() {
  desktopNotices_ = ReadTool("NotificacoesDesktop", QStringLiteral("0")) == QLatin1String("1");
  notices_.SetEnabled(desktopNotices_);
  notifier_ = new desktop::TDesktopNotifier(this);
  notifier_->OnClicked = [this](int address) { BringForward(address); };
  notices_.OnNotice = [this](const linewatch::TDesktopNotice &n) {
    notifier_->Show(texts::Translate(n.Title), texts::Translate(n.Body), n.Urgent, n.Address);
  };
  panelEvents_.OnEvent = [this](const line::TLineEvent &event) {
    notices_.Event(event, linewatch::TDesktopNotices::TClock::now());
  };

  // The selected unit's events are the line service's like every unit's.
  noticeListener_ = std::make_unique<TNoticeListener>(notices_);
  watch_->Service().AddListener(noticeListener_.get());

  noticeTimer_.setInterval(1000);
  connect(&noticeTimer_, &QTimer::timeout, this, [this] {
    UpdateNoticeScope();
    notices_.Tick(linewatch::TDesktopNotices::TClock::now());
  });
  noticeTimer_.start();
  UpdateNoticeScope();
}

void TForm1::StopDesktopNotices() {
  noticeTimer_.stop();
  if (noticeListener_ && watch_)
    watch_->Service().RemoveListener(noticeListener_.get());
  noticeListener_.reset();
  notices_.OnNotice = nullptr;
}

void TForm1::UpdateNoticeScope() {
  for (int n = 1; n <= panel::kGeneratorCount; ++n) {
    const panel::TGeneratorRow &row = panel_->GeneratorList.Row(n);
    if (row.Enabled && row.Address >= panel::kMinServerAddress &&
        row.Address <= panel::kMaxServerAddress)
      notices_.SetUnitName(static_cast<std::uint8_t>(row.Address),
                           QString::fromStdString(row.Name).trimmed().toStdString());
  }
  notices_.SetScope(monitorAll_, panel_->Cycle.SelectedAddress());
}

void TForm1::SetDesktopNotices(bool on) {
  if (QAction *item = MenuItem(QStringLiteral("NotificacoesDesktop1")))
    item->setChecked(on);
  if (on == desktopNotices_)
    return;
  desktopNotices_ = on;
  notices_.SetEnabled(on);
  StoreTool("NotificacoesDesktop", on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TForm1::BringForward(int address) {
  Guarded([&] {
    if (isMinimized())
      showNormal();
    raise();
    activateWindow();
    // The first enabled button on that address; the selected one already is.
    if (panel_->Cycle.SelectedAddress() == address)
      return;
    for (int n = 1; n <= panel::kGeneratorCount; ++n) {
      const panel::TGeneratorRow &row = panel_->GeneratorList.Row(n);
      if (row.Enabled && row.Address == address) {
        ggClick(n);
        return;
      }
    }
  });
}

} // namespace z48plus
