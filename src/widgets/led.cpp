// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/led.h"

#include "widgets/lamp_painter.h"

#include <QFontMetrics>
#include <QPainter>

namespace widgets {

const QColor TLed::kDefaultLitColour = QColor(0, 255, 0);
const QColor TLed::kDefaultDarkColour = QColor(0, 128, 0);

namespace {
// Space between the lamp and its caption.
constexpr int kCaptionGap = 4;
} // namespace

TLed::TLed(QWidget *parent) : QWidget(parent) {
  // Read once, at construction; a later palette change does not alter the caption colour.
  captionColour_ = palette().color(QPalette::WindowText);
  // Coarse timers may be off by about five percent, which could make the blink uneven.
  flashTimer_.setTimerType(Qt::PreciseTimer);
  connect(&flashTimer_, &QTimer::timeout, this, &TLed::flashTick);
  // Only the lamp and caption are painted, so whatever lies behind the widget shows around them.
  setAttribute(Qt::WA_TranslucentBackground);
  resize(sizeHint());
}

TLed::TLed(const QString &caption, const QColor &lit, const QColor &dark, QWidget *parent)
    : TLed(parent) {
  caption_ = caption;
  lit_ = lit;
  dark_ = dark;
  // The delegated constructor sized the widget for a bare lamp, before the caption was known.
  resize(sizeHint());
}

void TLed::setCaption(const QString &caption) {
  if (caption == caption_)
    return;
  caption_ = caption;
  // Informs a parent layout only. Without a layout the widget keeps its size, and the caller
  // resizes it to sizeHint() if the new caption is longer.
  updateGeometry();
  update();
}

void TLed::setLitColour(const QColor &colour) {
  if (colour == lit_)
    return;
  lit_ = colour;
  update();
}

void TLed::setDarkColour(const QColor &colour) {
  if (colour == dark_)
    return;
  dark_ = colour;
  update();
}

void TLed::setCaptionColour(const QColor &colour) {
  if (colour == captionColour_)
    return;
  captionColour_ = colour;
  update();
}

void TLed::setOn(bool on) {
  // Also keeps the blink steady: a caller that repeats setOn(true) does not restart the phase.
  if (on == on_)
    return;
  on_ = on;
  restartFlashing();
  update();
}

void TLed::setFlashRate(double hz) {
  if (hz < 0.0)
    hz = 0.0;
  if (hz == flashRate_)
    return;
  flashRate_ = hz;
  restartFlashing();
  update();
}

void TLed::restartFlashing() {
  // Each switch-on starts with the lit half so that a short alarm is never missed.
  flashPhaseLit_ = true;
  if (on_ && flashRate_ > 0.0) {
    // The interval is half a period in milliseconds: 2 Hz gives 250. Above 1000 Hz the quotient
    // can round to 0, which would fire on every event-loop pass, hence the minimum of 1.
    flashTimer_.start(qMax(1, qRound(500.0 / flashRate_)));
  } else {
    flashTimer_.stop();
  }
}

// Runs only while the lamp is on with a rate above zero, since restartFlashing stops the timer
// otherwise.
void TLed::flashTick() {
  flashPhaseLit_ = !flashPhaseLit_;
  update();
}

QSize TLed::sizeHint() const {
  if (caption_.isEmpty())
    return {kLampSize, kLampSize};
  const QFontMetrics fm(font());
  return {kLampSize + kCaptionGap + fm.horizontalAdvance(caption_) + 1,
          qMax(kLampSize, fm.height())};
}

void TLed::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const qreal top = (height() - kLampSize) / 2.0;
  // Rounded to a whole pixel to keep the lamp's edge even: a height of 16 gives 2.5, drawn at 3.
  const QRectF lamp(0.0, qRound(top), kLampSize, kLampSize);
  const bool lit = lampLit();
  paintLamp(p, lamp, lit ? lit_ : dark_, lit);

  if (!caption_.isEmpty()) {
    p.setPen(captionColour_);
    // Starts at x = 15, the same lamp size and gap that sizeHint() reserves, so the two must
    // change together.
    const QRect text(kLampSize + kCaptionGap, 0, width() - kLampSize - kCaptionGap, height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
  }
}

} // namespace widgets
