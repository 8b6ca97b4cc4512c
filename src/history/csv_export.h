// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span of one unit as CSV (RFC 4180: comma-separated, CRLF line ends, a field quoted when it
// holds a comma, a quote or a line break, quotes doubled). One row per sample with its local time
// in ISO 8601 with the offset in force, so a day the clocks change has 23 or 25 hours of rows and
// no time repeats; one column per trend channel with its unit in the header; a last column with
// the events of that second. Where the samples were already dropped by retention, the minute's
// mean stands for them, one row a minute.

#include <atomic>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "history/time_span.h"
#include "recording/history_reader.h"

namespace history {

// How the file separates its fields and writes its decimals. RFC 4180 is for programs; the
// spreadsheet form is what a spreadsheet in Portuguese opens in columns by itself: fields
// separated by semicolons, decimals with a comma, and a byte-order mark so that it reads the
// text as UTF-8.
struct TCsvFormat {
  char Separator = ',';
  char DecimalMark = '.';
  bool ByteOrderMark = false;
};
inline constexpr TCsvFormat kRfc4180Csv{};
inline constexpr TCsvFormat kSpreadsheetCsv{';', ',', true};

// The field as it goes into the file: quoted when it holds the separator, a quote or a line
// break.
std::string CsvField(std::string_view text, char separator = ',');

// The header row's captions: "Hora", "Tensão U-N (V)", ..., "Fator de potência", "Eventos".
std::string CsvHeader(const TCsvFormat &format = kRfc4180Csv);

// Raised by WriteCsv when its `cancel` flag was set.
class ECsvCancelled : public std::runtime_error {
public:
  ECsvCancelled() : std::runtime_error("export cancelled") {}
};

// Writes the header and the rows of `unit` in `span`. Returns the rows written (header not
// counted). Raises recording::ESqliteError, and ECsvCancelled soon after `cancel` (when given)
// turns true; a stream failure shows in `out`'s state. A month is 2.6 million rows, seconds of
// work: callers with a window run it on a thread of its own, with a reader of its own.
std::int64_t WriteCsv(recording::THistoryReader &reader, std::uint8_t unit, const TTimeSpan &span,
                      std::ostream &out, const std::atomic<bool> *cancel = nullptr,
                      const TCsvFormat &format = kRfc4180Csv);

} // namespace history
