// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/network_status.h"

#include <QCoreApplication>
#include <QLocale>

namespace teklo {

// Drops the previous connection's warnings and block times. roundTrip_ may keep its old value,
// since Text reads it only once Opened has been called.
void TNetworkStatus::Connecting(const QString &endpoint) {
  endpoint_ = endpoint;
  opened_ = false;
  warnings_.clear();
  blocks_.clear();
}

void TNetworkStatus::Opened(std::chrono::microseconds roundTrip, const QStringList &warnings) {
  opened_ = true;
  roundTrip_ = roundTrip;
  warnings_ = warnings;
  blocks_.clear();
}

void TNetworkStatus::Warn(const QString &warning) {
  warnings_ << warning;
}

void TNetworkStatus::Block(Clock::time_point now) {
  blocks_.push_back(now);
  // Times are appended as they come, so the oldest is in front. The one just added has age zero,
  // which stops the loop there at the latest.
  while (!blocks_.empty() && now - blocks_.front() > RateWindow)
    blocks_.pop_front();
}

QString TNetworkStatus::Text(Clock::time_point now) const {
  const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
  QString text;
  if (!opened_) {
    text = QCoreApplication::translate("teklo::TNetworkStatus", "Rede: conectando a %1...")
               .arg(endpoint_);
  } else {
    // Under a millisecond (loopback) shows as such rather than as 0 ms.
    const double ms = double(roundTrip_.count()) / 1000.0;
    // A round trip of 750 µs takes the first text; 23400 µs shows as "23 ms".
    text = ms < 1.0 ? QCoreApplication::translate("teklo::TNetworkStatus",
                                                  "Rede: menos de 1 ms por bloco")
                    : QCoreApplication::translate("teklo::TNetworkStatus", "Rede: %1 ms por bloco")
                          .arg(pt.toString(ms, 'f', 0));
    // Blocks that went out within the window, and not long ago: a stopped transfer shows no rate.
    if (blocks_.size() >= 2 && now - blocks_.back() < RateWindow) {
      // The rate counts the gaps between blocks, not the blocks: 5 blocks over 2 s give 4 / 2,
      // shown as "2,0". Blocks with the same time have a span of 0 and show no rate, which avoids
      // a division by zero.
      const double span = std::chrono::duration<double>(blocks_.back() - blocks_.front()).count();
      if (span > 0)
        text += QCoreApplication::translate("teklo::TNetworkStatus", " · %1 blocos/s")
                    .arg(pt.toString(double(blocks_.size() - 1) / span, 'f', 1));
    }
  }
  // Warnings follow in either state, each on its own line.
  for (const QString &w : warnings_)
    text += QLatin1Char('\n') +
            QCoreApplication::translate("teklo::TNetworkStatus", "Aviso: %1.").arg(w);
  return text;
}

} // namespace teklo
