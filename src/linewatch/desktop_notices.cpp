// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/desktop_notices.h"

namespace linewatch {

namespace {

// The LCD text without the spaces that centre it on the display.
std::string Trimmed(const std::string &text) {
  // An LCD line of spaces alone comes back empty, which makes Event fall back to the alarm's code
  // for the body.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void TDesktopNotices::SetEnabled(bool on) {
  enabled_ = on;
  // While off, Event ignores a mains return, so a failure left on hold here could be told after
  // the operator switches notices on again, with the mains long back.
  if (!on)
    mainsDown_.clear();
}

void TDesktopNotices::SetScope(bool all, std::uint8_t selected) {
  all_ = all;
  selected_ = selected;
  // Units that fall out of scope lose their held failure, because Event would no longer see their
  // mains return and Tick would announce it regardless. erase hands back the next entry, which
  // keeps the walk valid.
  for (auto it = mainsDown_.begin(); it != mainsDown_.end();)
    it = InScope(it->first) ? std::next(it) : mainsDown_.erase(it);
}

void TDesktopNotices::SetUnitName(std::uint8_t address, const std::string &name) {
  names_[address] = name;
}

bool TDesktopNotices::InScope(std::uint8_t address) const {
  return all_ || address == selected_;
}

z48::TText TDesktopNotices::Name(std::uint8_t address) const {
  // An empty name counts as none, so setting "" brings back the text with the address.
  const auto it = names_.find(address);
  if (it != names_.end() && !it->second.empty())
    return z48::TText("", "%1").Arg(it->second); // the operator's own name for it
  return Z48_TEXT("linewatch", "Gerador no endereço %1").Arg(std::to_string(address));
}

void TDesktopNotices::Send(TDesktopNotice notice) {
  if (OnNotice)
    OnNotice(notice);
}

void TDesktopNotices::Event(const line::TLineEvent &event, TClock::time_point now) {
  if (!enabled_ || !InScope(event.Address))
    return;
  const std::uint8_t a = event.Address;
  switch (event.Kind) {
  case line::TEventKind::ekAlarmRaised: {
    const std::string text = Trimmed(event.Text);
    // The LCD's text is the controller's and is shown as it is.
    Send({a, Z48_TEXT("linewatch", "%1: alarme").Arg(Name(a)),
          text.empty() ? Z48_TEXT("linewatch", "Alarme %1").Arg(std::to_string(event.Code))
                       : z48::TText("", "%1").Arg(text),
          true});
    break;
  }
  case line::TEventKind::ekUnitLost:
    // Its mains is no longer known: the lost unit is the news.
    mainsDown_.erase(a);
    Send(
        {a, Z48_TEXT("linewatch", "%1: sem resposta").Arg(Name(a)),
         Z48_TEXT("linewatch", "O controlador no endereço %1 não responde.").Arg(std::to_string(a)),
         true});
    break;
  case line::TEventKind::ekMainsFailed:
    // emplace leaves an existing entry alone, so a repeated failure does not restart the hold:
    // failed at 0 s and again at 6 s is still told at 10 s.
    mainsDown_.emplace(a, now);
    break;
  case line::TEventKind::ekMainsReturned:
    // A return within the hold cancels the notice. After Tick has told the failure there is no
    // entry left, and erasing a missing key does nothing.
    mainsDown_.erase(a);
    break;
  default:
    break;
  }
}

void TDesktopNotices::Tick(TClock::time_point now) {
  for (auto it = mainsDown_.begin(); it != mainsDown_.end();) {
    if (now - it->second < kMainsHold) {
      ++it;
      continue;
    }
    // The address is copied first because erase destroys the entry. Taking it off the map makes
    // each failure told once; another notice needs a new ekMainsFailed.
    const std::uint8_t a = it->first;
    it = mainsDown_.erase(it);
    Send({a, Z48_TEXT("linewatch", "%1: falha da rede").Arg(Name(a)),
          Z48_TEXT("linewatch", "A rede está fora há mais de 10 s."), false});
  }
}

} // namespace linewatch
