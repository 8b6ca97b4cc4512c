#pragma once

#include <QColor>
#include <QWidget>

namespace teklo {

// The decorative strip behind the indicators: a vertical gradient between two colours.
class TGradientPanel : public QWidget {
  Q_OBJECT

public:
  explicit TGradientPanel(QWidget *parent = nullptr) : QWidget(parent) {}
  void SetColours(const QColor &top, const QColor &bottom);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor top_ = QColor(0, 32, 96);
  QColor bottom_ = QColor(0, 110, 170);
};

} // namespace teklo
