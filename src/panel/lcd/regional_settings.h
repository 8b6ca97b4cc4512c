// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace panel {

struct TTimeOfDay {
  int Hour = 0; // 0 to 23
  int Minute = 0;
  int Second = 0;
};

// The user's regional settings and clock as the LCD composer needs them. The window supplies the
// platform's; tests supply fixed ones, so results never depend on the machine's locale.
class TRegionalSettings {
public:
  virtual ~TRegionalSettings() = default;
  // Returns the decimal separator of the user's number format (one LCD character).
  virtual char DecimalSeparator() const = 0;
  // Returns the time written in the user's long time format.
  virtual std::string FormatLongTime(const TTimeOfDay &time) const = 0;
  // Returns the computer's current local time of day.
  virtual TTimeOfDay CurrentTime() const = 0;
};

// The rules used where the platform offers none, which are also those of Portuguese (Brazil): a
// comma, and HH:MM:SS on a 24-hour clock. The clock is the system's local time unless another
// one is given.
class TDefaultRegionalSettings : public TRegionalSettings {
public:
  using TClock = std::function<TTimeOfDay()>;

  TDefaultRegionalSettings() = default;
  explicit TDefaultRegionalSettings(TClock clock) : clock_(std::move(clock)) {}

  char DecimalSeparator() const override { return ','; }
  // Returns "HH:MM:SS", each field two digits.
  std::string FormatLongTime(const TTimeOfDay &time) const override;
  // Returns the given clock's time, or the system's local time.
  TTimeOfDay CurrentTime() const override;

private:
  TClock clock_;
};

// Returns the system's current local time of day.
TTimeOfDay SystemLocalTime();

} // namespace panel
