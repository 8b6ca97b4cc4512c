// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which events of the line become a desktop notification, and with what text: an alarm raised,
// a unit lost, a mains failure that lasted 10 s (a blip says nothing). Off until the operator
// switches it on; only the selected unit unless every generator is monitored. The delivery
// (D-Bus) is the owner's: this part decides and words, and builds and tests without Qt.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "common/text.h"
#include "line/line_event.h"

namespace linewatch {

struct TDesktopNotice {
  std::uint8_t Address = 0; // the unit it is about: a click selects it
  z48::TText Title;         // "Gerador 1: alarme"
  z48::TText Body;          // the alarm's LCD text (as the controller wrote it), or what happened
  bool Urgent = false;      // alarms and lost units; a mains failure is normal for a set on auto
};

class TDesktopNotices {
public:
  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kMainsHold{10};

  // Off drops the mains failures on hold.
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  // Every unit (the line watch polls them all) or only the one the panel polls.
  void SetScope(bool all, std::uint8_t selected);
  void SetUnitName(std::uint8_t address, const std::string &name);

  // An event of the selected unit (from the panel's own reads) or of another (the service).
  void Event(const line::TLineEvent &event, TClock::time_point now);
  // Sends the mains failures held for kMainsHold; call about once a second.
  void Tick(TClock::time_point now);

  std::function<void(const TDesktopNotice &)> OnNotice;

private:
  bool InScope(std::uint8_t address) const;
  z48::TText Name(std::uint8_t address) const;
  void Send(TDesktopNotice notice);

  bool enabled_ = false;
  bool all_ = false;
  std::uint8_t selected_ = 0;
  std::map<std::uint8_t, std::string> names_;
  std::map<std::uint8_t, TClock::time_point> mainsDown_; // failed since, not yet told
};

} // namespace linewatch
