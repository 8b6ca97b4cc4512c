// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Panel2, the monitoring view: the front-panel replica (faceplate, LCD, status and mode LEDs,
// alarm and on-line LEDs, the on-line switch, the keypad), the eight meters and the generator
// bar, each at its place on the 798 by 537 panel. It only holds and lays out the controls; the
// main window wires them to the panel logic.

#include <QFrame>
#include <QWidget>

class QLabel;

#include <array>

#include "controller/meter_scales.h"
#include "panel/cycle/keypad_keys.h"
#include "panel/settings/generator_list.h"

namespace widgets {
class TColourButton;
class TLCD;
class TLed;
class TMeter180;
class TRockerSwitch;
} // namespace widgets

namespace z48plus {

class TPicture;

class TMonitoringPanel : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 798;
  static constexpr int kHeight = 537;

  explicit TMonitoringPanel(QWidget *parent = nullptr);

  // Shows `scales` on the eight meters.
  void ShowScales(const panel::TMeterScales &scales);

  TPicture *FrontPanel;  // faceplate picture, 789 by 173 at 4,3
  TPicture *StatusImage; // picture behind the status LEDs, 80 by 100 at 35,49
  QFrame *Panel1;        // black, lowered bevel, holding the two LCD lines
  widgets::TLCD *LCD1;
  widgets::TLCD *LCD2;
  widgets::TLed *rok, *rac, *gac, *gok;     // status column
  widgets::TLed *test, *autom, *man, *desl; // mode column (`auto` is a C++ keyword)
  widgets::TLed *alm, *OL;
  widgets::TRockerSwitch *botao;
  // The keys in the order of panel::kKeypadKeys (pt, pr, lr, dsl, lg, rst, mais, menos, sobe,
  // desce).
  std::array<widgets::TColourButton *, 10> Keys{};
  widgets::TMeter180 *g1, *Pativa, *Preativa, *temp, *aa1, *aa2, *aa3, *pres;
  QFrame *GeneratorBar; // flat strip, 788 by 41 at 4,486
  // Under the generator buttons, hidden unless "Avisos de manutenção" has something to say.
  QLabel *MaintenanceLine = nullptr;
  std::array<widgets::TColourButton *, panel::kGeneratorCount> gg{}; // gg1..gg5

  // Returns the key named `name` ("pt", "mais", ...), nullptr when there is none.
  widgets::TColourButton *Key(std::string_view name) const;

  // The captions, name lines and hints in the installed language (the LCD keeps the
  // controller's own texts).
  void RetranslateUi();

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;
};

} // namespace z48plus
