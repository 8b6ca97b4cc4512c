// SPDX-License-Identifier: GPL-3.0-or-later
// Panel3, the parameter page: every parameter of the controller's block with its editor, laid
// out over the front-panel replica (798 by 537). It only shows the page model and forwards the
// operator's edits to it; the model decides values, ranges and which controls are enabled,
// the page flow when the page opens, writes and closes.
//
// Wiring in the main window: create it hidden at Panel2's place; pass a block that starts at
// register 401 to HandleParameterRead() with validReply = (ReplyStatus == rsValidReply); call
// Programao1Click(Online) from the menu item "&Parametrização do Z48Plus". The hooks reach the
// client, the LCD and Timer1.
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "desktop/text_fit.h"
#include "panel/params/parameter_page.h"
#include "panel/params/parameter_page_flow.h"

class QAbstractSpinBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace z48plus {

class Panel3 : public QWidget, private panel::IParameterPageHost {
  Q_OBJECT

public:
  struct THooks {
    std::function<void()> ReadParameters;    // ReadHoldingRegisters(401, 47, 0)
    std::function<void()> ComposeLcd;        // display
    std::function<void()> StopRefreshTimer;  // Timer1 stopped
    std::function<void()> StartRefreshTimer; // Timer1 started
    // WriteMultipleRegisters(401, values); returns its transaction number. May throw (no
    // active connection).
    std::function<std::uint32_t(const panel::TParamBlock &)> WriteParameters;
    // ReadHoldingRegisters(401, 47, 0) to check a confirmed write; returns its number.
    std::function<std::uint32_t()> ReadBackParameters;
    // How long a write and its read-back may take at most, in ms, before the page stops
    // waiting (a reply lost on the way); by default 30 s.
    std::function<int()> WriteWaitLimitMs;
    // A message for the operator; by default a warning box.
    std::function<void(const QString &)> TellOperator;
    // An error the write raised; by default an error box with its message.
    std::function<void(const QString &)> ShowError;
  };

  explicit Panel3(THooks hooks, QWidget *parent = nullptr);

  // The menu command: reads while on-line, composes the LCD either way.
  void Programao1Click(bool online);
  // The reply to the parameter read. Opens and fills the page only for a successful read of
  // all 47 registers; otherwise tells the operator and returns false.
  bool HandleParameterRead(bool validReply, std::span<const std::uint16_t> values);
  // The reply to the block's write, the read-back and the closing of the connection (see
  // TParameterPageFlow). HandleReadBack returns false for a read that is not the read-back.
  void HandleWriteReply(std::uint32_t transactionID, panel::TWriteOutcome outcome,
                        std::uint8_t exceptionCode);
  bool HandleReadBack(std::uint32_t transactionID, bool validReply,
                      std::span<const std::uint16_t> values);
  void ConnectionClosed();
  // Whether the page waits for its write to be confirmed ("Gravando..." shown).
  bool Writing() const { return flow_.Writing(); }

  const panel::TParameterPage &Model() const { return model_; }

signals:
  void PageShown();  // the page covers the replica now
  void PageHidden(); // the replica shows again

protected:
  void changeEvent(QEvent *event) override;

private slots:
  void Button4Click(); // "Ok"
  void Button5Click(); // "Cancela"

private:
  // IParameterPageHost
  void ReadParameters() override;
  void ComposeLcd() override;
  void ShowPage() override;
  void HidePage() override;
  void StopRefreshTimer() override;
  void StartRefreshTimer() override;
  void PageFilled() override;
  std::uint32_t WriteParameters(const panel::TParamBlock &block) override;
  std::uint32_t ReadBackParameters() override;
  void ShowWriting(bool writing) override;
  void TellOperator(const z48::TText &message) override;

  // Every text of the page in the installed language, each control then fitted from its
  // designed font.
  void RetranslateUi();
  void BuildLeftColumn();
  void BuildInputGroup(int input, const QRect &box);
  // A group box titled as the register table titles the group of `reg` (0: none).
  QWidget *BuildGroup(std::uint16_t reg, const QRect &box);
  // A caption, an editor for `reg` and (when the register has one) its unit, at `y` in `parent`.
  void AddRow(QWidget *parent, std::uint16_t reg, int labelX, int editorX, int y, int unitX);
  QComboBox *AddList(QWidget *parent, std::uint16_t reg, const QRect &geometry);
  QLabel *AddCaption(QWidget *parent, const QString &text, const QRect &geometry);
  QLabel *AddUnit(QWidget *parent, const QString &text, const QRect &geometry);

  void ShowModel();   // every control from the model, without running handlers
  void ShowEnables(); // enabled state of every control the rules touch

  THooks hooks_;
  panel::TParameterPage model_;
  panel::TParameterPageFlow flow_;
  std::array<QWidget *, panel::kParamCount> editors_{}; // by register index; null for the groups
  std::array<QLabel *, panel::kParamCount> captions_{}; // the caption beside an editor, if any
  std::array<QLabel *, panel::kParamCount> units_{};    // the unit label after an editor, if any
  std::array<std::array<QRadioButton *, panel::kInputCodeCount>, panel::kInputCount>
      inputButtons_{};
  std::array<QButtonGroup *, panel::kInputCount> inputGroups_{};
  QCheckBox *maintenance_ = nullptr;
  QPushButton *ok_ = nullptr;
  QPushButton *cancel_ = nullptr;
  QLabel *writing_ = nullptr; // "Gravando..." while a write waits
  QTimer *writeWatchdog_ = nullptr;
  std::vector<std::pair<QGroupBox *, std::uint16_t>> groups_;
  std::vector<QLabel *> sensorCaptions_;  // "Sensor" before each sensor list
  desktop::TDesignedFonts designedFonts_; // each language fits from these
  bool showing_ = false;                  // true while ShowModel() sets the controls
};

} // namespace z48plus
