// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>

namespace teklo {

// The window's line about a network port: the round trip through the gateway measured while
// opening (each block costs one, on top of its line time), the blocks per second while a
// transfer runs, and the warnings of the connection.
class TNetworkStatus {
public:
  using Clock = std::chrono::steady_clock;
  // Blocks per second are counted over this much of the latest transfer.
  static constexpr std::chrono::milliseconds RateWindow{2000};

  void Connecting(const QString &endpoint);
  void Opened(std::chrono::microseconds roundTrip, const QStringList &warnings);
  void Warn(const QString &warning);
  // One block went out.
  void Block(Clock::time_point now);

  // "Rede: 35 ms por bloco", with " · 18,2 blocos/s" while blocks go out, and one line
  // "Aviso: ..." per warning.
  QString Text(Clock::time_point now) const;

private:
  QString endpoint_;
  bool opened_ = false;
  std::chrono::microseconds roundTrip_{0};
  QStringList warnings_;
  std::deque<Clock::time_point> blocks_;
};

} // namespace teklo
