// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Histórico": the recorded trends and events of one generator at a time. The window reads the
// history file on a read-only connection of its own while the recorder writes it; the decisions
// (spans, resolution, decimation, CSV) are the history core's, the window shows them.

#include <QWidget>

#include <QTimer>

#include <atomic>
#include <thread>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "history/history_data.h"
#include "history/time_span.h"
#include "recording/records.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;

namespace z48plus {

class THistoryPlot;

class THistoryWindow : public QWidget {
  Q_OBJECT

public:
  static constexpr const char *kEmptyText = QT_TRANSLATE_NOOP(
      "z48plus::THistoryWindow",
      "Nenhum dado gravado para este gerador. Ative Ferramentas > Gravar histórico.");

  struct TOptions {
    QString path; // the history file
    // The generator list's units (address, name), shown even before anything was recorded.
    std::vector<recording::TUnitRecord> generators;
    // Unix ms; the system clock when empty (tests give a fixed one).
    std::function<std::int64_t()> now;
  };

  explicit THistoryWindow(TOptions options, QWidget *parent = nullptr);
  ~THistoryWindow() override;

  // --- what the operator does ------------------------------------------------------------
  void SelectUnit(std::uint8_t unit);
  void ShowSpan(history::TSpanKind kind);
  void ShowRange(const history::TTimeSpan &span);
  void SetTrendTicked(std::size_t trend, bool ticked);
  void SetLive(bool live);
  void SetEventFilter(int group); // -1: every kind; else a history::TEventGroup
  void CentreOnEvent(int row);
  // Each asks for a file name through the chooser (a save dialog unless a test replaced it).
  // The CSV is written on a thread of its own with a reader of its own (a month takes
  // seconds): returns whether it started; exportFinished tells the end.
  bool ExportCsv();
  bool Exporting() const { return exporter_.joinable(); }
  bool SaveImage();
  // The chooser gets the dialog's caption and its filters (";;" between them) and returns the
  // name chosen, empty when cancelled, with the filter chosen in `*chosenFilter`. A name
  // without an extension gets the chosen filter's.
  using TFileChooser = std::function<QString(const QString &caption, const QString &filters,
                                             QString *chosenFilter)>;
  void SetFileChooser(TFileChooser c) { chooseFile_ = std::move(c); }
  // What the saved picture says above the plot: the generator and the period shown.
  QString ImageTitle() const;

  // Re-reads what the view needs and redraws (a pan, a zoom, a live tick).
  void Refresh();

  // --- for tests and the benchmark -----------------------------------------------------------
  THistoryPlot &Plot() { return *plot_; }
  QPushButton &ExportButton() { return *exportCsv_; }
  QListWidget &Channels() { return *channels_; }
  QTableWidget &EventTable() { return *events_; }
  QLabel &EmptyLabel() { return *empty_; }
  QCheckBox &LiveBox() { return *live_; }
  QComboBox &UnitBox() { return *units_; }
  // The line under the plot: the cursor's reading, an export's progress or a read error.
  QLabel &StatusLine() { return *cursor_; }
  bool ShowingEmpty() const;
  std::uint8_t Unit() const { return unit_; }

signals:
  void exportFinished(bool ok, qint64 rows);

protected:
  void changeEvent(QEvent *event) override;

private:
  // Why an export failed, put in words on the window's thread, in its language.
  struct TExportError {
    enum TKind { ekNone, ekRead, ekWrite } Kind = ekNone;
    QString Detail; // the reader's reason, or the file
  };
  void FinishExport(bool ok, qint64 rows, const TExportError &error);
  void BuildUi();
  // Every text of the window in the installed language.
  void RetranslateUi();
  // The line under the plot when it is not the cursor's reading: rendered again at a language
  // change. nullptr clears it.
  void ShowStatus(std::function<QString()> text);
  bool OpenData();
  void FillUnits();
  void ShowEvents(const history::TTimeSpan &span);
  void FillEventTable();
  void LiveTick();
  std::int64_t Now() const;
  void ShowError(const QString &text);

  TOptions options_;
  std::unique_ptr<history::THistoryData> data_;
  std::uint8_t unit_ = 0;
  std::vector<bool> ticked_;
  std::vector<recording::TEventRecord> spanEvents_;
  history::TTimeSpan eventsSpan_{};
  int eventFilter_ = -1;
  bool refreshing_ = false;
  QTimer liveTimer_;
  std::function<void(std::function<void()>)> post_; // to this thread's event loop, in order
  std::thread exporter_;
  std::atomic<bool> cancelExport_{false};
  TFileChooser chooseFile_;
  std::function<QString()> status_;
  bool splitterSized_ = false;

  QLabel *unitLabel_ = nullptr;
  QLabel *fromLabel_ = nullptr;
  QLabel *toLabel_ = nullptr;
  QLabel *eventsLabel_ = nullptr;
  QPushButton *show_ = nullptr;
  QPushButton *saveImage_ = nullptr;
  QSplitter *splitter_ = nullptr;
  QComboBox *units_ = nullptr;
  QButtonGroup *spans_ = nullptr;
  QDateTimeEdit *from_ = nullptr;
  QDateTimeEdit *to_ = nullptr;
  QCheckBox *live_ = nullptr;
  QPushButton *exportCsv_ = nullptr;
  QListWidget *channels_ = nullptr;
  QStackedWidget *plotArea_ = nullptr;
  THistoryPlot *plot_ = nullptr;
  QLabel *empty_ = nullptr;
  QLabel *cursor_ = nullptr;
  QComboBox *filter_ = nullptr;
  QTableWidget *events_ = nullptr;
};

} // namespace z48plus
