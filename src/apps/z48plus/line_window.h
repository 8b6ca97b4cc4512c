// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Linha Modbus": the health of every enabled generator, the frame monitor, the interval of
// the units other than the selected one, and the state of the history. Non-modal; it shows
// what the line watch gathered, at most ten times a second.

#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

#include "linewatch/line_watch.h"
#include "linewatch/view_throttle.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace z48plus {

class TFrameTableModel;

class TLineWindow : public QWidget {
  Q_OBJECT

public:
  static constexpr const char *kCaption =
      QT_TRANSLATE_NOOP("z48plus::TLineWindow", "Linha Modbus");

  // `watch` outlives the window.
  explicit TLineWindow(linewatch::TLineWatch &watch, QWidget *parent = nullptr);
  ~TLineWindow() override;

  // Something changed in the watch: the view follows within 250 ms, or when next shown.
  void WatchChanged();
  // The units or the interval changed: the table's rows and the filter's units are built again.
  void UnitsChanged();
  // The history's state line, e.g. "Histórico: /caminho (1,2 MB), gravando".
  void SetRecordingText(const QString &text);
  // Writes the frames shown to `path`, as CSV when `csv` is set, otherwise as text. Returns
  // whether the whole file was written; `error` gets the system's reason.
  bool SaveCapture(const QString &path, bool csv, QString *error = nullptr);
  // The operator changed the interval of the other units.
  std::function<void(std::chrono::milliseconds)> OnIntervalChanged;
  // The window was hidden (closed by the operator): its place is worth keeping.
  std::function<void()> OnHidden;
  // How "Salvar..." asks for the file; tests replace it. Returns an empty path on cancel.
  std::function<QString(bool *csv)> AskSavePath;

  // For tests and the picture.
  QTableWidget *HealthTable() const { return health_; }
  QTableView *FrameView() const { return frames_; }
  QComboBox *UnitFilter() const { return unitFilter_; }
  QComboBox *VerdictFilter() const { return verdictFilter_; }
  QCheckBox *PauseBox() const { return pause_; }
  QPushButton *ClearButton() const { return clear_; }
  QPushButton *ResetButton() const { return reset_; }
  QSpinBox *IntervalBox() const { return interval_; }
  QLabel *RecordingLabel() const { return recording_; }
  // How many times the view was redrawn from the watch.
  int Refreshes() const { return refreshes_; }
  // The size the window opens at, within the screen: every column of both tables in view.
  QSize OpeningSize();

protected:
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  // Every text of the window in the installed language.
  void RetranslateUi();
  void Refresh();
  void ApplyFilter();
  void Save();

  linewatch::TLineWatch &watch_;
  // Four redraws a second at most: a frame list that moves faster cannot be read anyway, and
  // each redraw of the list costs about as much as the whole panel.
  linewatch::TViewThrottle throttle_{std::chrono::milliseconds(250)};
  QTimer refreshTimer_;
  QGroupBox *healthBox_ = nullptr;
  QGroupBox *framesBox_ = nullptr;
  QLabel *intervalLabel_ = nullptr;
  QLabel *unitLabel_ = nullptr;
  QLabel *verdictLabel_ = nullptr;
  QTableWidget *health_ = nullptr;
  QPushButton *reset_ = nullptr;
  TFrameTableModel *model_ = nullptr;
  QTableView *frames_ = nullptr;
  QCheckBox *pause_ = nullptr;
  QComboBox *unitFilter_ = nullptr;
  QComboBox *verdictFilter_ = nullptr;
  QPushButton *clear_ = nullptr;
  QPushButton *save_ = nullptr;
  QSpinBox *interval_ = nullptr;
  QLabel *recording_ = nullptr;
  int refreshes_ = 0;
  // The frame list follows new frames while its last row is in view; only the operator's
  // scrolling up stops that, not a resize that moved the scroll bar's end.
  bool following_ = true;
  bool reloading_ = false;
  bool stale_ = false;            // the watch changed while the window was hidden
  std::vector<int> healthWidths_; // the longest text of each column when last sized
};

} // namespace z48plus
