// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Ferramentas" > "Procurar controladores...": a bus scan of the panel's line, its progress, the
// units found, and the button that adds the ticked ones to the generator list.
//
// Off-line the dialog opens the port itself at its own settings (a line of its own: the rate and
// parity may be looked for too); on-line it scans through the panel's line service between the
// panel's polls, at the line's settings, passing over the generator the panel itself polls.

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "line/bus_scan.h"
#include "panel/settings/generator_list.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace modbus {
class TModbusConnection;
}

namespace z48plus {

class TBusScanDialog : public QDialog {
  Q_OBJECT

public:
  // What the dialog needs of the main window.
  struct THost {
    // The panel's connection: its port and settings (off-line: copied; never opened here).
    modbus::TModbusConnection *PanelConnection = nullptr;
    std::function<bool()> Online;
    // On-line: the line service on the panel's connection, through which the scan probes.
    std::function<line::TLineService *()> OnlineService;
    panel::TGeneratorList *List = nullptr;
    // The list changed: the generator buttons and the line watch follow it.
    std::function<void()> ListChanged;
    // A question; true: yes.
    std::function<bool(const QString &title, const QString &text)> Ask;
  };

  explicit TBusScanDialog(THost host, QWidget *parent = nullptr);
  ~TBusScanDialog() override;

  // For tests and the screenshot: the controls by what they do.
  void StartScan();
  void CancelScan();
  bool Scanning() const;
  void TickAll(bool ticked);
  void AddTicked();
  const std::optional<line::TScanResult> &Result() const { return result_; }
  QComboBox *SettingsChoice() const { return settings_; }
  QSpinBox *FromBox() const { return from_; }
  QSpinBox *ToBox() const { return to_; }

protected:
  void reject() override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void RetranslateUi();
  // The status line, rendered now and again after a change of language.
  void SetStatus(std::function<QString()> text);
  static QString ProgressText(const line::TScanProgress &p);
  QString ResultText() const;
  QString ModeText() const;
  void Progress(const line::TScanProgress &p);
  void Finished(const line::TScanResult &r);
  void ShowResult();
  // The units of the result, one row each, ticked where they can be added.
  void ShowUnits();
  void OfferSettings(const line::TScanResult &r);
  void Pump();
  void CloseOwnLine();
  void UpdateButtons();
  // Off-line or on-line, as the panel is now.
  void ShowMode();

  THost host_;
  QComboBox *settings_ = nullptr;
  QSpinBox *from_ = nullptr;
  QSpinBox *to_ = nullptr;
  QLabel *mode_ = nullptr;
  QProgressBar *bar_ = nullptr;
  QLabel *status_ = nullptr;
  QTableWidget *table_ = nullptr;
  QPushButton *start_ = nullptr;
  QPushButton *stop_ = nullptr;
  QPushButton *add_ = nullptr;
  QPushButton *close_ = nullptr;
  QLabel *lineLabel_ = nullptr;
  QLabel *fromLabel_ = nullptr;
  QLabel *toLabel_ = nullptr;
  std::function<QString()> statusText_;
  // What ShowMode last found: on-line or off-line, and the panel's port.
  bool modeOnline_ = false;
  QString modePort_;
  QTimer pump_;
  // Off-line: the dialog's own connection and service.
  std::unique_ptr<modbus::TModbusConnection> ownConnection_;
  std::unique_ptr<line::TLineService> ownService_;
  line::TLineService *service_ = nullptr;
  std::unique_ptr<line::TBusScan> scan_;
  std::optional<line::TScanResult> result_;
};

} // namespace z48plus
