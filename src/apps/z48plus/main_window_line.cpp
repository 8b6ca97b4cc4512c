// SPDX-License-Identifier: GPL-3.0-or-later
// The line watch of TForm1: every generator watched on the line, the history switch, the line
// window, and the lamps on the generator buttons (the menu's items: main_window_menus.cpp).
#include <QFileInfo>
#include <QLocale>

#include "adapters/file_settings_store.h"
#include "apps/z48plus/line_window.h"
#include "apps/z48plus/main_window.h"
#include "apps/z48plus/monitoring_panel.h"
#include "apps/z48plus/unit_lamp_colours.h"
#include "modbus/modbus_types.h"
#include "panel/settings/generator_list.h"
#include "widgets/colour_button.h"
#include "widgets/led.h"

namespace z48plus {

namespace {

// Beside the panel's own group, so the panel's start-up and shut-down never meet these values.
constexpr const char *kToolsKey = "Software\\QOR\\Z48Plus\\Ferramentas";
// Seconds between readings of the other generators when the stored "IntervaloOutros" is missing or
// out of range.
constexpr int kDefaultOthersSeconds = 5;

} // namespace

QString TForm1::ReadTool(const char *name, const QString &fallback) const {
  return ReadToolIn(settingsFile_, name, fallback);
}

// Takes the file as an argument so that the language can be read by path alone. A key that does
// not open, an empty value and a read that throws all give the fallback, so storing an empty text
// is the same as storing nothing.
QString TForm1::ReadToolIn(const QString &settingsFile, const char *name, const QString &fallback) {
  panel::TFileSettingsStore store(settingsFile);
  try {
    if (!store.OpenKey(kToolsKey, false))
      return fallback;
    const std::string value = store.ReadString(name);
    return value.empty() ? fallback : QString::fromStdString(value);
  } catch (const std::exception &) {
    return fallback; // a value typed by hand that is no text: the default
  }
}

// The setters change their member before they call this, so a write that throws is reported while
// the new choice stays in force for the run.
void TForm1::StoreTool(const char *name, const QString &value) {
  panel::TFileSettingsStore store(settingsFile_);
  try {
    if (store.OpenKey(kToolsKey, true))
      store.WriteString(name, value.toStdString());
  } catch (const std::exception &error) {
    ShowError(error.what());
  }
}

// Must run before StartDesktopNotices, which adds its listener to watch_->Service(). The timer and
// the watch drive each other: a wake-up pumps the service, and each change of the next moment arms
// the timer again.
void TForm1::StartLineWatch() {
  watch_ = std::make_unique<linewatch::TLineWatch>(panel_->Cycle.Line(),
                                                   panel_->Cycle.ModbusConnection1());
  // The comparisons set what odd text means: monitoring is on only for exactly "1", while
  // recording is off only for exactly "0".
  monitorAll_ = ReadTool("MonitorarTodos", QStringLiteral("0")) == QLatin1String("1");
  recordHistory_ = ReadTool("GravarHistorico", QStringLiteral("1")) != QLatin1String("0");
  bool ok = false;
  int seconds = ReadTool("IntervaloOutros", QString::number(kDefaultOthersSeconds)).toInt(&ok);
  // "0", "abc" and "4000" all become 5 s; "3600" is still accepted.
  if (!ok || seconds < 1 || seconds > 3600)
    seconds = kDefaultOthersSeconds;
  watch_->SetOthersInterval(std::chrono::seconds(seconds));

  // Single shot, because the next moment differs each time; the handler has to arm it again after
  // every pump.
  serviceTimer_.setSingleShot(true);
  connect(&serviceTimer_, &QTimer::timeout, this, [this] {
    watch_->Service().Pump();
    ArmServiceTimer();
  });
  watch_->OnWakeupChanged = [this] { ArmServiceTimer(); };
  watch_->OnChange = [this] {
    ShowLamps();
    if (lineWindow_)
      lineWindow_->WatchChanged();
  };

  // Generators count from 1 and the arrays from 0. The lamps must all exist before
  // UpdateWatchedUnits below, since ShowLamps dereferences each one.
  for (int n = 1; n <= panel::kGeneratorCount; ++n) {
    widgets::TColourButton *button = view_->gg.at(std::size_t(n - 1));
    auto *lamp = new widgets::TLed(button);
    lamp->setObjectName(QStringLiteral("Lampada%1").arg(n));
    // The lamp lies on top of the button, so without this a click on it would not select the
    // generator.
    lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Top right corner with a 4-pixel margin: a 12-pixel lamp on a 100-pixel button would sit at x
    // = 84.
    lamp->move(button->width() - widgets::TLed::kLampSize - 4, 4);
    lamp->setVisible(false);
    lamps_.at(std::size_t(n - 1)) = lamp;
  }
  UpdateWatchedUnits();
  UpdateLineRecording();
}

// The menu item is set before the early return, so its tick agrees with the state even when
// nothing changes.
void TForm1::SetMonitorAll(bool on) {
  if (QAction *item = MenuItem(QStringLiteral("MonitorarTodos1")))
    item->setChecked(on);
  if (on == monitorAll_)
    return;
  monitorAll_ = on;
  StoreTool("MonitorarTodos", on ? QStringLiteral("1") : QStringLiteral("0"));
  // UpdateWatchedUnits returns early for an unchanged list and does not compare monitorAll_; an
  // emptied list makes it hand the new mode to the watch.
  watchedUnits_.clear(); // applied again below
  UpdateWatchedUnits();
  UpdateLineRecording();
  ShowLamps();
}

void TForm1::SetRecordHistory(bool on) {
  if (QAction *item = MenuItem(QStringLiteral("GravarHistorico1")))
    item->setChecked(on);
  if (on == recordHistory_)
    return;
  recordHistory_ = on;
  StoreTool("GravarHistorico", on ? QStringLiteral("1") : QStringLiteral("0"));
  UpdateLineRecording();
}

// Brings the recording in line with the switch and the recorder. An existing recording is kept, so
// repeated calls do not restart it; without a recorder there is none, whatever the switch says.
void TForm1::UpdateLineRecording() {
  const bool wanted = recorder_ && recordHistory_;
  if (!wanted)
    lineRecording_.reset();
  else if (!lineRecording_)
    lineRecording_ = std::make_unique<recording::TLineRecording>(panel_->Cycle.Line(), *recorder_);
  if (lineWindow_)
    lineWindow_->SetRecordingText(RecordingText());
}

// Cheap to call repeatedly: the watch is given its units again only when the list, a name or the
// selected address has changed.
void TForm1::UpdateWatchedUnits() {
  std::vector<linewatch::TWatchedUnit> units;
  for (const panel::TEnabledUnit &unit : lineList_.EnabledUnits())
    units.push_back({unit.Name, unit.Address});
  const std::uint8_t selected = panel_->Cycle.SelectedAddress();
  // The sizes are compared first because std::equal here takes its length from the first range
  // alone and would read past the end of a shorter second one.
  const bool same = units.size() == watchedUnits_.size() && selected == watchedSelected_ &&
                    std::equal(units.begin(), units.end(), watchedUnits_.begin(),
                               [](const auto &a, const auto &b) {
                                 return a.Address == b.Address && a.Name == b.Name;
                               });
  // An empty remembered list never counts as unchanged, which is what SetMonitorAll relies on when
  // it clears it.
  if (same && !watchedUnits_.empty())
    return;
  watchedUnits_ = units;
  watchedSelected_ = selected;
  watch_->SetUnits(units, selected, monitorAll_);
  if (lineWindow_)
    lineWindow_->UnitsChanged();
  ShowLamps();
}

void TForm1::ArmServiceTimer() {
  const auto due = watch_->Service().NextWakeup();
  // max() stands for no wake-up planned. The timer then rests until OnWakeupChanged arms it again.
  if (due == line::TClock::time_point::max()) {
    serviceTimer_.stop();
    return;
  }
  const auto wait =
      std::chrono::duration_cast<std::chrono::milliseconds>(due - line::TClock::now());
  // Rounded up by a ms, so the timer never fires just before the moment and wakes twice.
  serviceTimer_.start(int(std::clamp<std::int64_t>(wait.count() + 1, 0, 24 * 3600 * 1000)));
}

// A lamp shows only while all generators are monitored and its own row is enabled.
void TForm1::ShowLamps() {
  for (int n = 1; n <= panel::kGeneratorCount; ++n) {
    widgets::TLed *lamp = lamps_.at(std::size_t(n - 1));
    const panel::TGeneratorRow &row = lineList_.Row(n);
    lamp->setVisible(monitorAll_ && row.Enabled);
    // The range is tested before the cast to eight bits: an address of 300 would turn into 44 and
    // show another unit's state.
    if (!lamp->isVisible() || row.Address < modbus::MinServerAddress ||
        row.Address > modbus::MaxServerAddress)
      continue;
    const auto address = static_cast<std::uint8_t>(row.Address);
    ShowLamp(*lamp, watch_->Lamp(address), watch_->Health(address).Status);
  }
}

// The switch is looked at before the recorder's state, so a paused recorder with recording
// switched off reads as switched off.
QString TForm1::RecordingText() const {
  if (!recorder_)
    return tr("Histórico: nenhum arquivo");
  const QString path = QString::fromStdString(recorder_->Path());
  // The recent rows wait in the write-ahead log until a checkpoint: they are the file's too.
  const QString size = QLocale().formattedDataSize(QFileInfo(path).size() +
                                                   QFileInfo(path + QStringLiteral("-wal")).size());
  QString state;
  if (!recordHistory_)
    state = tr("desligado em Ferramentas");
  else if (recorder_->Status().State == recording::TRecorderState::rsPaused)
    state = tr("pausado: %1").arg(QString::fromStdString(recorder_->Status().Reason));
  else
    state = tr("gravando");
  return tr("Histórico: %1 (%2), %3").arg(path, size, state);
}

void TForm1::StoreLineWindowPlace() {
  if (!lineWindow_)
    return;
  const QRect r = lineWindow_->geometry();
  StoreTool("JanelaLinha",
            QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

// The window goes before watch_, because it was built on a reference to it. Its place is stored
// first, while the geometry can still be read; a hidden window is skipped, since OnHidden stores
// its place.
void TForm1::StopLineWatch() {
  if (lineWindow_ && lineWindow_->isVisible())
    StoreLineWindowPlace();
  serviceTimer_.stop();
  delete lineWindow_;
  lineWindow_ = nullptr;
  lineRecording_.reset();
  watch_.reset();
}

// The window is built at the first click and kept, so later clicks only refresh its recording text
// and bring it forward.
void TForm1::LinhaModbusClick() {
  Guarded([&] {
    if (!lineWindow_) {
      lineWindow_ = new TLineWindow(*watch_, this);
      lineWindow_->OnIntervalChanged = [this](std::chrono::milliseconds interval) {
        watch_->SetOthersInterval(interval);
        // Kept in whole seconds, the unit StartLineWatch reads: 5000 ms is stored as "5".
        StoreTool("IntervaloOutros", QString::number(interval.count() / 1000));
      };
      const QStringList place = ReadTool("JanelaLinha", {}).split(QLatin1Char(','));
      // With nothing stored the split gives one empty part, so the window keeps its own geometry.
      // A stored "10,20,300,200" opens at 10,20 with the minimum size of 400 by 300.
      if (place.size() == 4)
        lineWindow_->setGeometry(place[0].toInt(), place[1].toInt(),
                                 std::max(400, place[2].toInt()), std::max(300, place[3].toInt()));
      // Set after the stored place has been applied.
      lineWindow_->OnHidden = [this] { StoreLineWindowPlace(); };
    }
    lineWindow_->SetRecordingText(RecordingText());
    lineWindow_->show();
    lineWindow_->raise();
    lineWindow_->activateWindow();
  });
}

} // namespace z48plus
