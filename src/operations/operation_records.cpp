// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/operation_records.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace operations {

namespace {

// Turns the causes, ends and test results of runs into stable names and back, gives their
// Portuguese captions, and widens the ranges a run has seen. An enum value is the index into its
// table, so a table must keep the order of its enum. The names are stored in the database, so rows
// written under a name that is changed later read back as the fallback.
constexpr std::array<const char *, 4> kCauses = {"unknown", "mains_failure", "test", "manual"};
constexpr std::array<const char *, 4> kCauseCaptions = {
    Z48_NOOP("operations", "Desconhecida"), Z48_NOOP("operations", "Falta de rede"),
    Z48_NOOP("operations", "Teste"), Z48_NOOP("operations", "Partida manual")};
constexpr std::array<const char *, 5> kEnds = {"running", "stop", "alarm", "mains_returned",
                                               "lost_contact"};
constexpr std::array<const char *, 5> kEndCaptions = {
    Z48_NOOP("operations", "Em funcionamento"), Z48_NOOP("operations", "Parada"),
    Z48_NOOP("operations", "Alarme"), Z48_NOOP("operations", "Retorno da rede"),
    Z48_NOOP("operations", "Contato perdido")};
constexpr std::array<const char *, 3> kResults = {"", "passed", "failed"};

// The position found becomes the enum value: "test" stands at index 2 of kCauses and gives rcTest.
template <class E, std::size_t N> E FromName(const std::array<const char *, N> &names,
                                             const std::string &name, E fallback) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i])
      return static_cast<E>(i);
  return fallback;
}

} // namespace

const char *CauseName(TRunCause c) { return kCauses[static_cast<std::size_t>(c)]; }
const char *EndName(TRunEnd e) { return kEnds[static_cast<std::size_t>(e)]; }
const char *ResultName(TTestResult r) { return kResults[static_cast<std::size_t>(r)]; }
const char *CauseCaption(TRunCause c) { return kCauseCaptions[static_cast<std::size_t>(c)]; }
const char *EndCaption(TRunEnd e) { return kEndCaptions[static_cast<std::size_t>(e)]; }
TRunCause CauseFromName(const std::string &n) {
  return FromName(kCauses, n, TRunCause::rcUnknown);
}
TRunEnd EndFromName(const std::string &n) { return FromName(kEnds, n, TRunEnd::reRunning); }
TTestResult ResultFromName(const std::string &n) {
  return FromName(kResults, n, TTestResult::trNone);
}

// An empty bound takes the value itself, so the first reading sets both: 230 and then 225 give 225
// to 230.
void TRange::Take(double v) {
  Min = Min ? std::min(*Min, v) : v;
  Max = Max ? std::max(*Max, v) : v;
}

void TRange::Take(const TRange &o) {
  if (o.Min)
    Take(*o.Min);
  if (o.Max)
    Take(*o.Max);
}

} // namespace operations
