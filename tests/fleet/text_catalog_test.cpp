// SPDX-License-Identifier: GPL-3.0-or-later
// The daemon's texts in three languages without Qt: the table compiled from the core catalog
// finds each of its entries, Portuguese is the source itself, a text the catalog lacks stays
// Portuguese with its values, and the events and Home Assistant's names come out in the
// configured language while topics, keys and machine values stay the same.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include <nlohmann/json.hpp>

#include "fleet/mqtt/ha_discovery.h"
#include "fleet/mqtt/operations_documents.h"
#include "fleet/mqtt/unit_documents.h"
#include "fleet/text/text_catalog.h"
#include "sample_unit.h"

namespace {

using fleet::TTextCatalog;
using nlohmann::json;

TEST(TextCatalog, FindsEveryEntryCompiledFromTheCatalogs) {
  for (const char *code : {"en", "es"}) {
    SCOPED_TRACE(code);
    const auto entries = fleet::CatalogEntries(code);
    ASSERT_GE(entries.size(), 47u) << "the daemon's own texts at least";
    const TTextCatalog texts(code);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto &e = entries[i];
      EXPECT_FALSE(e.Translation.empty()) << e.Source;
      // Sorted and each key once, or the binary search misses entries.
      if (i > 0) {
        const auto &p = entries[i - 1];
        EXPECT_TRUE(std::tie(p.Context, p.Source) < std::tie(e.Context, e.Source)) << e.Source;
      }
      EXPECT_EQ(texts.Lookup(e.Context, e.Source), e.Translation) << e.Source;
    }
  }
  EXPECT_TRUE(fleet::CatalogEntries("pt_BR").empty()) << "Portuguese is the source";
}

TEST(TextCatalog, KnowsItsThreeLanguagesOnly) {
  EXPECT_EQ(TTextCatalog().Language(), "pt_BR");
  for (const char *code : {"pt_BR", "en", "es"}) {
    EXPECT_TRUE(fleet::IsLanguage(code)) << code;
    EXPECT_EQ(TTextCatalog(code).Language(), code);
  }
  for (const char *code : {"", "pt", "pt-BR", "PT_BR", "EN", "en_US", "fr"}) {
    EXPECT_FALSE(fleet::IsLanguage(code)) << code;
    EXPECT_THROW(TTextCatalog{code}, std::invalid_argument) << code;
  }
}

TEST(TextCatalog, TranslatesAndFillsFallingBackToPortuguese) {
  const auto outage = Z48_TEXT("fleet", "Falta de rede de %1, sem transferência").Arg("3 s");
  // Not in any catalog: the Portuguese, filled in once (a value holding "%1" stays).
  const auto missing =
      z48::TText("fleet-test", "Texto que catálogo nenhum tem: %1 de %2").Arg("3").Arg("%1");
  const auto nested = Z48_TEXT("fleet", "Teste aprovado: %1").Arg(outage);
  struct {
    const char *Code;
    const char *Oil, *Outage, *Nested;
  } cases[] = {
      {"pt_BR", "Pressão do óleo", "Falta de rede de 3 s, sem transferência",
       "Teste aprovado: Falta de rede de 3 s, sem transferência"},
      {"en", "Oil pressure", "Mains failure of 3 s, no transfer",
       "Test passed: Mains failure of 3 s, no transfer"},
      {"es", "Presión de aceite", "Falla de red de 3 s, sin transferencia",
       "Prueba aprobada: Falla de red de 3 s, sin transferencia"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Code);
    const TTextCatalog texts(c.Code);
    EXPECT_EQ(texts.Lookup("fleet", "Pressão do óleo"), c.Oil);
    EXPECT_EQ(texts.Lookup("fleet-test", "Pressão do óleo"), "Pressão do óleo") << "by context";
    EXPECT_EQ(texts.Text(outage), c.Outage);
    EXPECT_EQ(texts.Text(nested), c.Nested);
    EXPECT_EQ(texts.Text(missing), "Texto que catálogo nenhum tem: 3 de %1");
    // A controller's own text is never translated, even one that reads like a source.
    EXPECT_EQ(texts.Text(fleet::Verbatim("Alarme")), "Alarme");
    EXPECT_EQ(texts.Text(fleet::Verbatim("100% %1")), "100% %1");
    EXPECT_EQ(texts.Text(z48::TText()), "");
  }
}

// Discovery in each language: the same messages on the same topics with the same ids and
// templates; only the entities' names change, each of them translated.
TEST(Discovery, NamesInTheConfiguredLanguageEverythingElseTheSame) {
  const fleet::TTopics topics("fazenda_sul");
  const auto unit = fleettest::SampleUnit();
  const auto portuguese = fleet::DiscoveryMessages(topics, "homeassistant", unit);
  ASSERT_EQ(fleet::DiscoveryMessages(topics, "homeassistant", unit, TTextCatalog("pt_BR")).size(),
            portuguese.size());
  // The same word in Spanish as in Portuguese.
  const std::set<std::string> same = {"Modo manual", "Modo automático"};
  struct {
    const char *Code;
    const char *Oil, *Alarm, *DueHours;
  } cases[] = {
      {"pt_BR", "Pressão do óleo", "Alarme", "Horas até a manutenção"},
      {"en", "Oil pressure", "Alarm", "Hours to service"},
      {"es", "Presión de aceite", "Alarma", "Horas hasta el mantenimiento"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Code);
    const auto msgs = fleet::DiscoveryMessages(topics, "homeassistant", unit, TTextCatalog(c.Code));
    ASSERT_EQ(msgs.size(), portuguese.size());
    std::map<std::string, std::string> names;
    for (std::size_t i = 0; i < msgs.size(); ++i) {
      EXPECT_EQ(msgs[i].Topic, portuguese[i].Topic);
      auto doc = json::parse(msgs[i].Payload), pt = json::parse(portuguese[i].Payload);
      const std::string name = doc["name"], ptName = pt["name"];
      if (std::string(c.Code) != "pt_BR" && !same.count(ptName)) {
        EXPECT_NE(name, ptName) << "untranslated on " << msgs[i].Topic;
      }
      names[msgs[i].Topic.substr(msgs[i].Topic.find("gmg-1/") + 6)] = name;
      doc.erase("name");
      pt.erase("name");
      EXPECT_EQ(doc, pt) << msgs[i].Topic;
    }
    EXPECT_EQ(names["oil_pressure_bar/config"], c.Oil);
    EXPECT_EQ(names["alarm/config"], c.Alarm);
    EXPECT_EQ(names["due_hours_left/config"], c.DueHours);
  }
}

operations::TOperationsEvent RunEvent(operations::TOperationsEvent::TKind kind) {
  operations::TOperationsEvent e;
  e.Kind = kind;
  e.TimeMs = 1767225600000;
  operations::TRun r;
  r.StartMs = e.TimeMs - 3900000; // 1 h 05 min
  r.EndMs = e.TimeMs;
  r.Cause = operations::TRunCause::rcMainsFailure;
  r.End = operations::TRunEnd::reMainsReturned;
  r.EnergyKWh = 12.46;
  r.TestReasons = "duração 5,0 min, abaixo de 30 min";
  e.Run = r;
  return e;
}

operations::TOperationsEvent OutageEvent(bool brief, std::optional<std::int64_t> transferMs) {
  operations::TOperationsEvent e;
  e.Kind = operations::TOperationsEvent::TKind::okOutageEnded;
  e.TimeMs = 1767225600000;
  operations::TOutage o;
  o.StartMs = e.TimeMs - 3000;
  o.EndMs = e.TimeMs;
  o.Brief = brief;
  o.TransferMs = transferMs;
  e.Outage = o;
  return e;
}

operations::TOperationsEvent MaintenanceEvent(std::optional<int> days) {
  operations::TOperationsEvent e;
  e.Kind = operations::TOperationsEvent::TKind::okMaintenanceDue;
  e.TimeMs = 1767225600000;
  operations::TMaintenanceStatus m;
  m.HoursLeft = 20.4;
  m.DaysLeft = days;
  e.Maintenance = m;
  return e;
}

// What the operations log closed, summed up for people: the Portuguese exactly as it always
// read, the same sentence in English and Spanish; everything but the text the same.
TEST(OperationsEvent, SummariesInEachLanguage) {
  using K = operations::TOperationsEvent::TKind;
  struct {
    const char *What;
    operations::TOperationsEvent Event;
    const char *Portuguese, *English, *Spanish;
  } cases[] = {
      {"outage without transfer", OutageEvent(false, std::nullopt),
       "Falta de rede de 3 s, sem transferência", "Mains failure of 3 s, no transfer",
       "Falla de red de 3 s, sin transferencia"},
      {"brief outage without transfer", OutageEvent(true, std::nullopt),
       "Falta de rede de 3 s (breve), sem transferência", "Brief mains failure of 3 s, no transfer",
       "Falla breve de red de 3 s, sin transferencia"},
      {"outage with transfer", OutageEvent(false, 1500),
       "Falta de rede de 3 s, gerador em carga após 2 s",
       "Mains failure of 3 s, generator on load after 2 s",
       "Falla de red de 3 s, generador en carga tras 2 s"},
      {"brief outage with transfer", OutageEvent(true, 61000),
       "Falta de rede de 3 s (breve), gerador em carga após 1 min 01 s",
       "Brief mains failure of 3 s, generator on load after 1 min 01 s",
       "Falla breve de red de 3 s, generador en carga tras 1 min 01 s"},
      {"service by hours and date", MaintenanceEvent(163), "Manutenção em 20 h ou 163 dias",
       "Service due in 20 h or 163 days", "Mantenimiento en 20 h o 163 días"},
      {"service by hours", MaintenanceEvent(std::nullopt), "Manutenção em 20 h",
       "Service due in 20 h", "Mantenimiento en 20 h"},
      // The reasons are stored with the run in Portuguese.
      {"failed test", RunEvent(K::okTestFailed),
       "Teste reprovado: duração 5,0 min, abaixo de 30 min",
       "Test failed: duração 5,0 min, abaixo de 30 min",
       "Prueba fallida: duração 5,0 min, abaixo de 30 min"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    const auto event = fleet::OperationsEvent("gmg-1", c.Event);
    EXPECT_EQ(event.Text.Portuguese(), c.Portuguese);
    const auto pt = json::parse(fleet::EventDocument(event));
    EXPECT_EQ(pt["text"], c.Portuguese);
    for (const auto &[code, text] : {std::pair{"en", c.English}, std::pair{"es", c.Spanish}}) {
      auto doc = json::parse(fleet::EventDocument(event, TTextCatalog(code)));
      EXPECT_EQ(doc["text"], text) << code;
      doc["text"] = c.Portuguese;
      EXPECT_EQ(doc, pt) << code;
    }
  }
}

// A run's summary names its cause and end by the operations log's captions, translated in that
// log's context (Portuguese while its catalog lacks them).
TEST(OperationsEvent, RunSummariesTranslateTheLogsCaptions) {
  using K = operations::TOperationsEvent::TKind;
  const auto run = fleet::OperationsEvent("gmg-1", RunEvent(K::okRunEnded));
  EXPECT_EQ(run.Text.Portuguese(), "Funcionamento de 1 h 05 min (Falta de rede, Retorno da rede), "
                                   "12,5 kWh");
  EXPECT_EQ(run.Code, 3900);
  const auto passed = fleet::OperationsEvent("gmg-1", RunEvent(K::okTestPassed));
  EXPECT_EQ(passed.Kind, "test_passed");
  EXPECT_EQ(passed.Text.Portuguese(), "Teste aprovado: " + run.Text.Portuguese());
  struct {
    const char *Code, *Run, *Passed;
  } cases[] = {
      {"en", "Run of 1 h 05 min (%1, %2), 12,5 kWh", "Test passed: "},
      {"es", "Funcionamiento de 1 h 05 min (%1, %2), 12,5 kWh", "Prueba aprobada: "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Code);
    const TTextCatalog texts(c.Code);
    const std::string expected =
        z48::TText::Fill(c.Run, {std::string(texts.Lookup("operations", "Falta de rede")),
                                 std::string(texts.Lookup("operations", "Retorno da rede"))});
    EXPECT_EQ(texts.Text(run.Text), expected);
    EXPECT_EQ(texts.Text(passed.Text), c.Passed + expected);
  }
}

} // namespace
