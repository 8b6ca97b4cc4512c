// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt-free libraries hand their operator texts up as texts to translate: the context and the
// Portuguese source a catalog knows them by, with their values apart, and a value that is a text
// of its own kept as one (so that it is translated too). Its Portuguese is what was shown before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "history/event_kinds.h"
#include "line/scan_result.h"
#include "linewatch/desktop_notices.h"
#include "linewatch/frame_log.h"
#include "linewatch/health_row.h"
#include "operations/report_data.h"
#include "operations/test_criteria.h"
#include "panel/params/parameter_write_messages.h"
#include "panel/params/typed_number.h"
#include "paramset/ident_check.h"
#include "paramset/param_merge.h"
#include "paramset/param_set_json.h"
#include "paramset_fixture.h"

namespace {

using z48::TText;

// The text a parameter-set file's bytes are refused with.
TText Refusal(const std::string &json) {
  // The text has to leave through the exception, since a successful parse returns no refusal.
  try {
    paramset::ParamSetFromJson(json);
  } catch (const paramset::TParamSetError &e) {
    EXPECT_EQ(e.what(), e.Text().Portuguese()) << "what() is the Portuguese of the text";
    return e.Text();
  }
  // Reached only if the bytes were accepted. This marks the failure without stopping, and the
  // empty text returned then fails the caller's comparisons too.
  ADD_FAILURE() << "accepted: " << json;
  return {};
}

struct TNested {
  // Counted from 0, so index 0 is the value that fills %1.
  std::size_t Index;
  const char *Context;
  const char *Source;
};

// One row holds a text taken apart: the catalog context and source, the values by position, those
// values that are texts themselves, and the finished sentence. The texts come from several
// libraries, so one loop can hold them all to the same form.
struct TCase {
  const char *What;
  // A function rather than a finished text, so that building it happens inside the loop, under the
  // trace that names the case.
  std::function<TText()> Make;
  const char *Context;
  const char *Source;
  // Values in placeholder order. A nested text appears here in its Portuguese form, already filled
  // in.
  std::vector<std::string> Args;
  std::vector<TNested> Nested; // the arguments that are texts of their own
  const char *Portuguese;
};

TEST(OperatorTexts, CarryContextSourceAndValues) {
  const TCase cases[] = {
      {"paramset: a missing field",
       [] { return Refusal(R"({"format": "z48plus-parametros"})"); },
       "paramset",
       "Falta o campo “%1”.",
       {"version"},
       {},
       "Falta o campo “version”."},
      {"paramset: a field of the wrong kind, both kinds translated",
       [] { return Refusal(R"({"format": "z48plus-parametros", "version": "1"})"); },
       "paramset",
       "O campo “%1” deve ser %2, mas é %3.",
       {"version", "um número inteiro", "um texto"},
       {{1, "paramset", "um número inteiro"}, {2, "paramset", "um texto"}},
       "O campo “version” deve ser um número inteiro, mas é um texto."},
      {"paramset: the identification question",
       [] {
         // The result is dereferenced directly, so the two identifications must differ enough to
         // raise the question. Only the firmware does, 210 against 212, shown as 2.10 and 2.12.
         return *paramset::IdentificationQuestion({1, 210, 5}, {1, 212, 5});
       },
       "paramset",
       "O arquivo foi salvo de um controlador com firmware %1; este tem %2. Continuar?",
       {"2.10", "2.12"},
       {},
       "O arquivo foi salvo de um controlador com firmware 2.10; este tem 2.12. Continuar?"},
      {"paramset: a merge refused, the function and the inputs by their captions",
       [] {
         paramset::TParamSet file = paramset::test::TypicalSet();
         file.Values[panel::ParamIndex(428)] = 1; // input 3 gets the function input 1 holds
         // Only register 428 is ticked, so input 3 is the one taken from the file while input 1
         // keeps its function from the controller's block. That makes the two collide.
         return paramset::MergeTicked(file, paramset::test::TypicalBlock(),
                                      std::vector<std::uint16_t>{428})
             .Refusal;
       },
       "paramset",
       "A função “%1” não pode ir para a %2: a %3 já a tem. Cada função vale para uma entrada só.",
       {"Parada de emergência", "Entrada auxiliar 3", "Entrada auxiliar 1"},
       {{0, "parameters", "Parada de emergência"},
        {1, "parameters", "Entrada auxiliar 3"},
        {2, "parameters", "Entrada auxiliar 1"}},
       "A função “Parada de emergência” não pode ir para a Entrada auxiliar 3: a Entrada auxiliar "
       "1 já a tem. Cada função vale para uma entrada só."},
      {"parameters: a field in a group, both by their unpadded names",
       [] { return panel::ParamFieldText(425); },
       "parameters",
       "%1: %2",
       {"Entrada auxiliar 1", "Tempo de atraso"},
       {{0, "parameters", "Entrada auxiliar 1"}, {1, "parameters", "Tempo de atraso"}},
       "Entrada auxiliar 1: Tempo de atraso"},
      {"parameter page: an exception reply to the write",
       [] { return panel::WriteExceptionMessage(3); },
       "parameter_page",
       "O controlador recusou a gravação dos parâmetros: exceção %1 (%2).",
       {"3", "valor de dados ilegal"},
       {{1, "parameter_page", "valor de dados ilegal"}},
       "O controlador recusou a gravação dos parâmetros: exceção 3 (valor de dados ilegal)."},
      {"parameter page: a refused number, nothing written",
       [] { return panel::PageWriteRefusal(416, "1,5", ','); },
       "parameter_page",
       "%1 Nada foi gravado.",
       {"O campo “Tempo de espera” diz “1,5”, que não é um número inteiro (sem ponto nem "
        "vírgula)."},
       {{0, "parameter_page",
         "O campo %1 diz “%2”, que não é um número inteiro (sem ponto nem vírgula)."}},
       "O campo “Tempo de espera” diz “1,5”, que não é um número inteiro (sem ponto nem vírgula). "
       "Nada foi gravado."},
      {"history: a change of mode, both modes translated",
       [] {
         return history::EventCaption({0, 1, "mode_changed", 3, 2, ""});
       },
       "history",
       "Modo: %1 → %2",
       {"Manual", "Automático"},
       {{0, "history", "Manual"}, {1, "history", "Automático"}},
       "Modo: Manual → Automático"},
      {"history: an event kind without values",
       [] {
         return history::EventCaption({0, 1, "mains_failed", 0, 0, ""});
       },
       "history",
       "Falha da rede",
       {},
       {},
       "Falha da rede"},
      {"operations: a month",
       [] { return operations::MonthPeriod("2026-12")->CaptionText; },
       "operations",
       "dezembro de %1",
       {"2026"},
       {},
       "dezembro de 2026"},
      {"operations: a stored reason read back with its values",
       [] { return operations::TestReasonsText("carga média 2,5 kW, abaixo de 30 % de 40,0 kW"); },
       "operations",
       "carga média %1 kW, abaixo de %2 % de %3 kW",
       {"2,5", "30", "40,0"},
       {},
       "carga média 2,5 kW, abaixo de 30 % de 40,0 kW"},
      {"line watch: a decoded reply",
       [] {
         // A Modbus read reply whose byte count of 2 covers a single 16-bit register, which is why
         // the text is in the singular.
         const std::vector<std::uint8_t> reply{1, 3, 2, 0, 7, 0xf9, 0x86};
         return linewatch::DecodeText(linewatch::MakeEntry(0, false, 1, 3, reply));
       },
       "linewatch",
       "%1 registro lido",
       {"1"},
       {},
       "1 registro lido"},
      {"line watch: the failures of a unit",
       [] {
         line::TUnitHealth health;
         health.NoReply = 2;
         health.Exceptions = 1;
         // One exception with code 4 gives "4: 1", which stays a plain value because it holds
         // nothing to translate. The invalid replies were not set and count as 0.
         health.ExceptionsByCode = {{4, 1}};
         return linewatch::MakeHealthRow("G1", 1, health).FailuresByKind;
       },
       "linewatch",
       "sem resposta %1, inválidas %2, exceções %3 (%4)",
       {"2", "0", "1", "4: 1"},
       {},
       "sem resposta 2, inválidas 0, exceções 1 (4: 1)"},
      {"line watch: a notice names the unit by its address",
       [] {
         linewatch::TDesktopNotices notices;
         TText title;
         // The title is captured by reference and returned straight after the event, so this
         // relies on the notice being raised during the call to Event. The callback, the enabling
         // and the scope must all be set before it.
         notices.OnNotice = [&](const linewatch::TDesktopNotice &n) { title = n.Title; };
         notices.SetEnabled(true);
         notices.SetScope(true, 1);
         notices.Event({{}, 9, line::TEventKind::ekUnitLost, 0, 0, ""}, {});
         return title;
       },
       "linewatch",
       "%1: sem resposta",
       {"Gerador no endereço 9"},
       {{0, "linewatch", "Gerador no endereço %1"}},
       "Gerador no endereço 9: sem resposta"},
      {"line: what answered a scan",
       [] { return line::KindText(line::TUnitKind::ukOtherDevice); },
       "line",
       "outro dispositivo Modbus",
       {},
       {},
       "outro dispositivo Modbus"},
  };
  for (const TCase &c : cases) {
    // The cases share one loop, so a failure would otherwise not say which text it belongs to.
    SCOPED_TRACE(c.What);
    const TText text = c.Make();
    // Context and source are C strings and have to be compared by content, not by pointer.
    EXPECT_STREQ(text.Context(), c.Context);
    EXPECT_STREQ(text.Source(), c.Source);
    EXPECT_EQ(text.Args(), c.Args);
    // Goes through the values the text really has, not only those listed as nested, so a value
    // wrongly turned into a text is caught as well as a text flattened into a value.
    for (std::size_t i = 0; i < text.Args().size(); ++i) {
      const auto nested = std::find_if(c.Nested.begin(), c.Nested.end(),
                                       [&](const TNested &n) { return n.Index == i; });
      const TText *arg = text.NestedArg(i);
      if (nested == c.Nested.end()) {
        EXPECT_EQ(arg, nullptr) << "argument " << i << " is a value, not a text";
        continue;
      }
      // Stops the test here, because the next lines use the pointer. The cases after this one are
      // then not run.
      ASSERT_NE(arg, nullptr) << "argument " << i << " is a text to translate";
      EXPECT_STREQ(arg->Context(), nested->Context);
      EXPECT_STREQ(arg->Source(), nested->Source);
    }
    // Checks the finished sentence separately: the parts could all be right and still be put
    // together in the wrong order.
    EXPECT_EQ(text.Portuguese(), c.Portuguese);
  }
}

// The log keeps a run's reasons as Portuguese sentences; read back, each one this program writes
// is the same text again, and one it does not know (a newer program's) is shown as it is.
TEST(OperatorTexts, StoredTestReasonsReadBackAsTheyWereJudged) {
  operations::TRun run;
  run.StartMs = 0;
  // Twelve minutes in milliseconds, below the 30 the criteria ask for.
  run.EndMs = 12 * 60 * 1000;
  run.Alarms = {3, 5};
  // Two readings set the lowest and highest voltage. 240 lies within 200 to 250 but 180 does not,
  // so the reason names both ends.
  run.GenVoltage.Take(180);
  run.GenVoltage.Take(240);
  // 60 lies within 55 to 65, so the frequency adds no reason and is absent from the sentence
  // below.
  run.GenFrequency.Take(60);
  // Default criteria with a rated power of 100 kW. The run was given no load readings, so its mean
  // load counts as 0,0 kW and falls below 30 %.
  const operations::TVerdict verdict =
      operations::JudgeTest(run, {}, 100, operations::TGeneratorLimits{200, 250, 55, 65});
  // An ASSERT because the rest reads this very sentence back; if the judgement were worded
  // differently, the later comparisons would mean nothing.
  ASSERT_EQ(verdict.Reasons, "duração 12,0 min, abaixo de 30,0 min; carga média 0,0 kW, abaixo "
                             "de 30 % de 100,0 kW; alarme 3, 5; tensão 180 a 240 V, fora de 200 "
                             "a 250 V");
  const TText read = operations::TestReasonsText(verdict.Reasons);
  EXPECT_EQ(read.Portuguese(), verdict.Reasons);
  // The reasons are joined one by one: the last one is the outer text's second value.
  ASSERT_NE(read.NestedArg(1), nullptr);
  EXPECT_STREQ(read.NestedArg(1)->Source(), "tensão %1 a %2 V, fora de %3 a %4 V");
  // The numbers come out of the stored sentence as separate values, so a translation can place
  // them in its own order.
  EXPECT_EQ(read.NestedArg(1)->Args(), (std::vector<std::string>{"180", "240", "200", "250"}));

  // The first reason is known and becomes a source with its value. The second is not, so it is
  // carried as it stands with an empty context, and the joined sentence still reads the same.
  const TText foreign = operations::TestReasonsText("alarme 7; um motivo novo");
  EXPECT_EQ(foreign.Portuguese(), "alarme 7; um motivo novo");
  ASSERT_NE(foreign.NestedArg(0), nullptr);
  EXPECT_STREQ(foreign.NestedArg(0)->Source(), "alarme %1");
  ASSERT_NE(foreign.NestedArg(1), nullptr);
  EXPECT_STREQ(foreign.NestedArg(1)->Context(), "") << "not looked up in a catalog";
  // A run stored without reasons gives an empty text, not a text with an empty source to look up.
  EXPECT_TRUE(operations::TestReasonsText("").Empty());
}

} // namespace
