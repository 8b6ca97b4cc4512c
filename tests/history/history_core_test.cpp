// SPDX-License-Identifier: GPL-3.0-or-later
// Local days and offsets, decimation, the kept readings and the CSV file, against a history file
// filled by the test around the clock change in Lisbon.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sstream>

#include "history/csv_export.h"
#include "history/decimation.h"
#include "history/event_kinds.h"
#include "history/history_data.h"
#include "history/local_time.h"
#include "history/time_span.h"
#include "history/trend_channels.h"
#include "history_fixture.h"
#include "recording/temp_dir.h"

namespace {

using namespace history;

// Checks formatting, local time and decimation on values written in the tests, then reading and
// CSV export on databases. The HistoryFile tests share one database, filled once for the suite, so
// they must only read it, while the live test records into its own. `UseZone` sets state that
// outlasts a test, so those that depend on local time set their zone first. `TrendIndex` turns a
// channel into the index that series and plots use, and gives `kTrendCount`, one past the last,
// for a channel that has no trend.
std::size_t TrendIndex(recording::TChannel channel) {
  const auto trends = TrendChannels();
  for (std::size_t k = 0; k < kTrendCount; ++k)
    if (trends[k].Channel == channel)
      return k;
  return kTrendCount;
}

// -- values and fields -------------------------------------------------------------------------

TEST(HistoryFormat, ScaledValuesAreExactWithAPoint) {
  // The raw integer is divided by 10^decimals and keeps all its decimals: 600 with 1 is "60.0".
  // For -5 with 2 the whole part is 0, so the sign cannot come from it and must be written
  // separately to give "-0.05".
  struct {
    std::int64_t raw;
    int decimals;
    const char *text;
  } const cases[] = {{230, 0, "230"},  {0, 0, "0"},      {425, 2, "4.25"},
                     {5, 2, "0.05"},   {-5, 2, "-0.05"}, {-153, 1, "-15.3"},
                     {600, 1, "60.0"}, {93, 2, "0.93"},  {-1800, 0, "-1800"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatScaled(c.raw, c.decimals), c.text) << c.raw << " / 10^" << c.decimals;
}

TEST(HistoryFormat, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  // A field is quoted when it holds the separator, a quote, CR or LF, and quotes inside it are
  // doubled. Spaces and accents alone do not call for quotes.
  struct {
    const char *in;
    const char *out;
  } const cases[] = {{"", ""},
                     {"Temperatura da água (°C)", "Temperatura da água (°C)"},
                     {"a,b", "\"a,b\""},
                     {"say \"hi\"", "\"say \"\"hi\"\"\""},
                     {"two\r\nlines", "\"two\r\nlines\""},
                     {"lf\nonly", "\"lf\nonly\""}};
  for (const auto &c : cases)
    EXPECT_EQ(CsvField(c.in), c.out) << c.in;
  EXPECT_TRUE(CsvHeader().starts_with("Hora,Tensão U-N (V),"));
  EXPECT_NE(CsvHeader().find(",Fator de potência,"), std::string::npos); // no empty unit
  EXPECT_TRUE(CsvHeader().ends_with(",Eventos\r\n"));
  // The mains voltages are columns as the other recorded channels are.
  EXPECT_NE(CsvHeader().find(",Tensão da rede R-N (V),"), std::string::npos);
  EXPECT_NE(CsvHeader().find(",Tensão da rede T-R (V),"), std::string::npos);
  // The spreadsheet form: its own separator decides what is quoted; a comma is plain text.
  EXPECT_EQ(CsvField("a,b", ';'), "a,b");
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
  // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding of
  // the accented headings.
  EXPECT_TRUE(CsvHeader(kSpreadsheetCsv).starts_with("\xEF\xBB\xBFHora;Tensão U-N (V);"));
  EXPECT_TRUE(CsvHeader(kSpreadsheetCsv).ends_with(";Eventos\r\n"));
}

TEST(HistoryFormat, EventCaptions) {
  EXPECT_EQ(EventCaption({0, 1, "mains_failed", 0, 0, ""}).Portuguese(), "Falha da rede");
  EXPECT_EQ(EventCaption({0, 1, "mode_changed", 3, 2, ""}).Portuguese(),
            "Modo: Manual → Automático");
  // The alarm's text, here "x", is not part of the caption. The export puts it after the caption
  // in the events column.
  EXPECT_EQ(EventCaption({0, 1, "alarm_raised", 5, 0, "x"}).Portuguese(), "Alarme 5");
  // An unknown kind is shown by its own name and grouped under `egOther`, so a file with kinds
  // this program does not know can still be listed.
  EXPECT_EQ(EventCaption({0, 1, "from_a_newer_program", 0, 0, ""}).Portuguese(),
            "from_a_newer_program");
  EXPECT_EQ(GroupOf("unit_lost"), TEventGroup::egCommunication);
  EXPECT_EQ(GroupOf("from_a_newer_program"), TEventGroup::egOther);
}

// -- local time --------------------------------------------------------------------------------

TEST(HistoryLocalTime, DaysAndOffsetsFollowTheZone) {
  historytest::UseZone("Europe/Lisbon");
  struct {
    int y, m, d;
    std::int64_t hours;
  } const days[] = {{2026, 3, 29, 23}, {2026, 10, 25, 25}, {2026, 7, 1, 24}, {2026, 12, 31, 24}};
  for (const auto &d : days) {
    const std::int64_t start = LocalTimeMs(d.y, d.m, d.d);
    // On both days of a clock change, five hours after midnight is past the change, so finding the
    // day's start by the offset in force at that moment would miss by an hour. December 31 also
    // takes the next day into another year.
    EXPECT_EQ(LocalDayStart(start + 5 * kHourMs), start);
    EXPECT_EQ(NextLocalDayStart(start + 5 * kHourMs) - start, d.hours * kHourMs)
        << d.m << "/" << d.d;
    // Twenty hours after the start is still the same day even when it has 23 hours, and the span
    // is the whole day, not only the part up to that moment.
    EXPECT_EQ(SpanFor(TSpanKind::skToday, start + 20 * kHourMs).Length(), d.hours * kHourMs);
  }
  // 2026-10-25T01:00Z: 02:00 WEST becomes 01:00 WET; 01:30 is then read twice.
  const std::int64_t change = 1792890000000;
  EXPECT_EQ(IsoLocalTime(change - 1000), "2026-10-25T01:59:59+01:00");
  EXPECT_EQ(IsoLocalTime(change), "2026-10-25T01:00:00+00:00");
  // This instant and the next one are an hour apart and read the same on the clock. Only the
  // offset tells them apart, which is why it is always written.
  EXPECT_EQ(IsoLocalTime(change - 30 * 60000), "2026-10-25T01:30:00+01:00");
  EXPECT_EQ(IsoLocalTime(change + 30 * 60000), "2026-10-25T01:30:00+00:00");
  EXPECT_EQ(IsoLocalTime(change + 250), "2026-10-25T01:00:00.250+00:00");
  // The offset changes exactly at the instant: the last millisecond before it still has the summer
  // hour.
  EXPECT_EQ(UtcOffsetSeconds(change - 1), 3600);
  EXPECT_EQ(UtcOffsetSeconds(change), 0);
  // Spring: 01:00 WET becomes 02:00 WEST on 2026-03-29T01:00Z.
  EXPECT_EQ(IsoLocalTime(1774746000000 - 1000), "2026-03-29T00:59:59+00:00");
  EXPECT_EQ(IsoLocalTime(1774746000000), "2026-03-29T02:00:00+01:00");

  historytest::UseZone("America/Sao_Paulo");
  EXPECT_EQ(IsoLocalTime(change), "2026-10-24T22:00:00-03:00");
  historytest::UseZone("Asia/Kolkata");
  EXPECT_EQ(IsoLocalTime(change), "2026-10-25T06:30:00+05:30");
  historytest::UseZone("UTC");
  // Times before 1970 must round down: -1 / 1000 truncated to 0 would give the first second of
  // 1970 instead of the last one of 1969.
  EXPECT_EQ(IsoLocalTime(-1), "1969-12-31T23:59:59.999+00:00");
}

TEST(HistoryLocalTime, SpansEndingNowIncludeNow) {
  historytest::UseZone("Europe/Lisbon");
  const std::int64_t now = LocalTimeMs(2026, 10, 25, 12, 0, 0);
  // `ToMs` is outside the span, so it must be now + 1 for a reading taken at `now` to be inside.
  EXPECT_EQ(SpanFor(TSpanKind::skLastHour, now), (TTimeSpan{now + 1 - kHourMs, now + 1}));
  // These spans are a fixed number of hours, not local days: seven times 24, even though the clock
  // change falls within them.
  EXPECT_EQ(SpanFor(TSpanKind::skSevenDays, now).Length(), 7 * kDayMs);
  EXPECT_EQ(SpanFor(TSpanKind::skThirtyDays, now).ToMs, now + 1);
  EXPECT_EQ(CentredOn({0, 1000}, 5000), (TTimeSpan{4500, 5500}));
}

// -- decimation --------------------------------------------------------------------------------

TTrendSeries MakeSeries(std::int64_t count, std::int64_t stepMs) {
  TTrendSeries s;
  for (std::int64_t i = 0; i < count; ++i) {
    s.Times.push_back(i * stepMs);
    // Every trend gets the same raw values, 100 to 106 over and over, so a test picks a channel
    // only for its scale.
    for (std::size_t k = 0; k < kTrendCount; ++k)
      s.Lo[k].push_back(static_cast<std::int32_t>(100 + (i % 7)));
  }
  // The end is one step after the last row, since spans leave out their end.
  s.Covered = {0, count * stepMs};
  return s;
}

TEST(HistoryDecimation, KeepsEveryColumnsExtremesAndTheOrderOfTime) {
  TTrendSeries s = MakeSeries(86400, 1000);
  s.Lo[0][40000] = 900; // a one-sample spike
  s.Lo[0][40001] = -50; // and a dip right after it, in the same pixel column
  const TPlotPoints p = DecimateMinMax(s, 0, s.Covered, 800);
  // 86400 rows over 800 columns are 108 a column, and each column gives at most its lowest and
  // highest: 1600 points. Rows 40000 and 40001 both fall in column 370, which holds rows 39960 to
  // 40067.
  EXPECT_LE(p.Size(), 1600u);
  EXPECT_GE(p.Size(), 800u);
  EXPECT_EQ(*std::max_element(p.Values.begin(), p.Values.end()), 900);
  EXPECT_EQ(*std::min_element(p.Values.begin(), p.Values.end()), -50);
  EXPECT_TRUE(std::is_sorted(p.Keys.begin(), p.Keys.end()));
  const auto spike = std::find(p.Values.begin(), p.Values.end(), 900) - p.Values.begin();
  // Keys are in seconds, while `Times` is in milliseconds.
  EXPECT_EQ(p.Keys[spike], 40000.0);
  EXPECT_EQ(p.Values[spike + 1], -50); // the spike first, as it came
}

TEST(HistoryDecimation, FewRowsPassAsTheyAreAndAGapBreaksTheLine) {
  TTrendSeries s = MakeSeries(100, 1000);
  s.Times.erase(s.Times.begin() + 50, s.Times.begin() + 80); // 31 s without a sample
  // Every channel must be as long as `Times`. This cuts values off the end rather than at the gap,
  // which does no harm here because the pattern of values is not checked.
  for (auto &v : s.Lo)
    v.resize(s.Times.size());
  const TPlotPoints p = DecimateMinMax(s, TrendIndex(recording::chOilPressure), s.Covered, 800);
  // 70 rows are left, and one NaN point is put between row 49 and the next to break the line: 71
  // points, with the NaN at index 50.
  ASSERT_EQ(p.Size(), 71u);
  EXPECT_TRUE(std::isnan(p.Values[50]));
  EXPECT_DOUBLE_EQ(p.Values[0], 1.00); // 100 x 0.01 bar
  // Only the visible rows.
  EXPECT_EQ(DecimateMinMax(s, 0, {10000, 20000}, 800).Size(), 10u);
  EXPECT_EQ(DecimateMinMax(s, 0, {500000, 600000}, 800).Size(), 0u);
}

// -- against a history file --------------------------------------------------------------------

class HistoryFile : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    historytest::UseZone("Europe/Lisbon");
    dir_ = new recordingtest::TempDir;
    historytest::FillDatabase(dir_->File("history.sqlite3"));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Gives each test here Lisbon time, whatever zone an earlier test set.
  void SetUp() override { historytest::UseZone("Europe/Lisbon"); }
  static std::string Path() { return dir_->File("history.sqlite3"); }
  // Static because gtest builds a new fixture object for each test, while the directory has to
  // last for the whole suite.
  static recordingtest::TempDir *dir_;
  historytest::TFixtureTimes f_;
};
recordingtest::TempDir *HistoryFile::dir_ = nullptr;

TEST_F(HistoryFile, ExtentSpansAggregatesAndSamples) {
  recording::THistoryReader reader(Path());
  const auto extent = reader.Extent(1);
  ASSERT_TRUE(extent);
  // The aggregates begin on a whole minute, so the extent starts at the minute that holds
  // `AggregatesFrom`. `SamplesTo` is itself outside the samples, the last of which is one second
  // earlier.
  EXPECT_EQ(extent->FirstMs, recording::TMinuteAggregator::MinuteOf(f_.AggregatesFrom));
  EXPECT_EQ(extent->LastMs, f_.SamplesTo - 1000);
  EXPECT_FALSE(reader.Extent(3));
}

TEST_F(HistoryFile, EachSpanIsDecimatedAndKeepsItsExtremes) {
  THistoryData data(Path());
  const std::size_t water = TrendIndex(recording::chWaterTemperature);
  const std::size_t battery = TrendIndex(recording::chBatteryVoltage);
  struct {
    TSpanKind kind;
    bool aggregated;
    bool hasSpike;
  } const spans[] = {{TSpanKind::skLastHour, false, false},
                     {TSpanKind::skToday, false, false},
                     {TSpanKind::skSevenDays, true, true},
                     {TSpanKind::skThirtyDays, true, true}};
  // The two short spans are read as samples and the two long ones as minute aggregates. The spike
  // is older than today, so only the long ones can show it, and it must survive both the
  // aggregation and the decimation.
  for (const auto &s : spans) {
    const TTimeSpan visible = SpanFor(s.kind, f_.Now);
    EXPECT_EQ(data.Prepare(1, visible, f_.Now), TPrepared::prRead);
    EXPECT_EQ(data.Series().Aggregated, s.aggregated);
    const TPlotPoints w = data.Plot(water, visible, 1000);
    // Two points a column for 1000 columns, with 50 more as room for the NaN points that break the
    // line at gaps.
    EXPECT_LE(w.Size(), 2000u + 50) << static_cast<int>(s.kind);
    EXPECT_GT(w.Size(), 100u);
    // NaN counts as less than whatever follows it and never as more than a number, so a gap cannot
    // end up as the maximum.
    const double max = *std::max_element(w.Values.begin(), w.Values.end(),
                                         [](double a, double b) { return a < b || std::isnan(a); });
    EXPECT_EQ(max == historytest::kSpikeWater, s.hasSpike) << static_cast<int>(s.kind);
    if (s.hasSpike) {
      const TPlotPoints b = data.Plot(battery, visible, 1000);
      double min = 1e9;
      for (double v : b.Values)
        if (!std::isnan(v))
          min = std::min(min, v);
      EXPECT_DOUBLE_EQ(min, historytest::kDipBattery / 10.0);
    }
  }
  // The "Hoje" day has 25 hours of samples, one a second.
  data.Prepare(1, SpanFor(TSpanKind::skToday, f_.Now), f_.Now);
  // The series may hold rows outside the span asked for, so today's rows are counted between its
  // two ends.
  const auto &t = data.Series().Times;
  const TTimeSpan today = SpanFor(TSpanKind::skToday, f_.Now);
  EXPECT_EQ(std::lower_bound(t.begin(), t.end(), today.ToMs) -
                std::lower_bound(t.begin(), t.end(), today.FromMs),
            90000 - 1 - kSettleMs / 1000); // up to now, one second before midnight, less the
                                           // seconds the recorder may still be writing
}

TEST_F(HistoryFile, PanningWithinWhatWasReadReadsNothing) {
  THistoryData data(Path());
  const TTimeSpan month = SpanFor(TSpanKind::skSevenDays, f_.Now - 3 * kDayMs);
  EXPECT_EQ(data.Prepare(1, month, f_.Now), TPrepared::prRead);
  const TTimeSpan left{month.FromMs - kDayMs, month.ToMs - kDayMs};
  // A day further left is still covered, because more is read than the visible span.
  EXPECT_EQ(data.Prepare(1, left, f_.Now), TPrepared::prKept);
  // Toward now and past it: the newest rows once, then nothing (there is nothing newer).
  TTimeSpan right = left;
  int reads = 0;
  // 200 steps of an hour move the end of the view from four days before now to more than eight
  // days later, so the last part of the way lies wholly past the newest row.
  for (int step = 0; step < 200; ++step) {
    right = {right.FromMs + kHourMs, right.ToMs + kHourMs};
    reads += data.Prepare(1, right, f_.Now) != TPrepared::prKept;
  }
  EXPECT_LE(reads, 2);
  // Another unit or a zoom down to samples reads again.
  EXPECT_EQ(data.Prepare(2, left, f_.Now), TPrepared::prRead);
  // What is kept for this unit are minute aggregates, and a span of two hours needs samples, so it
  // must be read again although the time is covered.
  EXPECT_EQ(data.Prepare(2, {f_.Spike - kHourMs, f_.Spike + kHourMs}, f_.Now), TPrepared::prRead);
  EXPECT_FALSE(data.Series().Aggregated);
}

// The live view while the recorder writes: each refresh reads only the rows after the last it
// has, none twice and none missed, also those written a moment after their time.
TEST(HistoryLive, NewRowsAreReadOnceEach) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("live.sqlite3");
  historytest::TFixtureTimes f;
  const auto at = [](std::int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
  };
  recording::TRecorder recorder({.Path = path});
  // `t` is both the time of the next sample and the "now" given to the view. `write` moves it on,
  // so the calls must keep their order.
  std::int64_t t = f.SamplesFrom;
  auto write = [&](int seconds) {
    for (int i = 0; i < seconds; ++i, t += 1000)
      recorder.AddSample(historytest::MakeSample(f, 1, t));
    recorder.Flush(at(t));
  };
  write(100);
  THistoryData data(path);
  auto view = [&] { return SpanFor(TSpanKind::skLastHour, t); };
  EXPECT_EQ(data.Prepare(1, view(), t), TPrepared::prRead);
  // Rows of the last `kSettleMs` are held back, as the recorder may still be writing them. A later
  // refresh picks them up.
  EXPECT_EQ(data.Series().Size(), 100u - kSettleMs / 1000);
  for (int round = 0; round < 5; ++round) {
    write(7);
    EXPECT_EQ(data.Prepare(1, view(), t), TPrepared::prAppended);
    EXPECT_EQ(data.Prepare(1, view(), t), TPrepared::prKept); // nothing new within the second
  }
  const auto &times = data.Series().Times;
  // 100 rows and five rounds of 7, less the seconds held back at the end.
  EXPECT_EQ(times.size(), 135u - kSettleMs / 1000);
  // Looks for neighbours that are not one second apart: a row read twice would give 0, a missed
  // one 2000.
  EXPECT_TRUE(std::adjacent_find(times.begin(), times.end(), [](std::int64_t a, std::int64_t b) {
                return b - a != 1000;
              }) == times.end());
}

TEST_F(HistoryFile, ExportOfADayAcrossTheChangeHasOneRowASecond) {
  recording::THistoryReader reader(Path());
  struct {
    TTimeSpan span;
    std::int64_t rows;
  } const cases[] = {
      // 24 hours across the change: as many seconds as any 24 hours.
      {{f_.SamplesFrom + 2 * kHourMs, f_.SamplesFrom + 26 * kHourMs}, 86400},
      // The local day of the change has 25 hours.
      {SpanFor(TSpanKind::skToday, f_.Now), 90000},
  };
  for (const auto &c : cases) {
    std::ostringstream out;
    EXPECT_EQ(WriteCsv(reader, 1, c.span, out), c.rows);
    const std::string text = out.str();
    // One line end for each row and one for the header. This holds only while no field of the
    // fixture has a line break in it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.rows + 1);
    EXPECT_TRUE(text.starts_with(CsvHeader()));
  }
  std::ostringstream out;
  WriteCsv(reader, 1, SpanFor(TSpanKind::skToday, f_.Now), out);
  const std::string text = out.str();
  // The first and the last row, both sides of the change, and the hour read twice.
  EXPECT_NE(text.find("\r\n2026-10-25T00:00:00+01:00,"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026-10-25T01:59:59+01:00,"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026-10-25T01:00:00+00:00,"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026-10-25T01:30:00+01:00,"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026-10-25T01:30:00+00:00,"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026-10-25T23:59:59+00:00,"), std::string::npos);
  EXPECT_EQ(text.find("2026-10-26T"), std::string::npos);
  // The alarm's row: its text quoted, its quotes doubled; values scaled with a point.
  const std::string alarmRow = IsoLocalTime(f_.AlarmRaised) + ",";
  const auto at = text.find("\r\n" + alarmRow);
  ASSERT_NE(at, std::string::npos);
  // `at` points to the CRLF before the row, so the row begins two characters later and runs up to
  // the next CRLF.
  const std::string row = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
  EXPECT_TRUE(row.ends_with(",\"Alarme 5: ALTA TEMP. \"\"AGUA\"\", 98C\"")) << row;
  EXPECT_NE(row.find(",0.93,"), std::string::npos) << row; // power factor
  EXPECT_NE(row.find(",98,"), std::string::npos) << row;   // water temperature
  EXPECT_NE(text.find(",Modo: Manual → Automático\r\n"), std::string::npos);
}

TEST_F(HistoryFile, ExportStopsWhenCancelled) {
  recording::THistoryReader reader(Path());
  std::ostringstream out;
  std::atomic<bool> cancel{true};
  EXPECT_THROW(WriteCsv(reader, 1, SpanFor(TSpanKind::skToday, f_.Now), out, &cancel),
               ECsvCancelled);
  // The flag is already set, but some rows may be written before it is looked at. The bound of
  // about 1.6 MB is still below a full day: 90000 rows with 26 characters of time and comma alone
  // are 2.3 MB.
  EXPECT_LT(out.str().size(), 4096u * 400);
}

TEST_F(HistoryFile, ExportWhereOnlyMinutesAreLeftWritesTheirMeans) {
  recording::THistoryReader reader(Path());
  // Two hours before the samples begin and one after: 120 minute rows, then 3600 samples.
  std::ostringstream out;
  EXPECT_EQ(WriteCsv(reader, 1, {f_.SamplesFrom - 2 * kHourMs, f_.SamplesFrom + kHourMs}, out),
            120 + 3600);
  const std::string text = out.str();
  EXPECT_NE(text.find("\r\n2026-10-23T22:59:00+01:00,"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026-10-24T00:00:00+01:00,"), std::string::npos);
  // Where only aggregates are left there is one row a minute, with no seconds filled in between.
  EXPECT_EQ(text.find("\r\n2026-10-23T23:59:01+01:00,"), std::string::npos);
}

} // namespace
