// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/ident_check.h"
#include "paramset/param_compare.h"
#include "paramset/param_merge.h"

#include <gtest/gtest.h>

#include <vector>

#include "paramset_fixture.h"

namespace paramset {
namespace {

using panel::ParamIndex;

// Builds a known parameter set with the shared fixture, changes a few registers, and checks three
// steps that bring a saved file and a live controller together. The comparison turns raw words
// into the texts of the page and lists the registers that differ. The merge starts from the
// controller's fresh block, takes over the ticked registers from the file, and gives either a
// block or a refusal text. The identification check decides whether the operator must confirm that
// file and controller belong together. Each test builds its own inputs, so order does not matter.
TEST(ParamCompare, ShowsExactlyTheChangedValuesInThePageFormats) {
  const TParamSet file = test::TypicalSet();
  panel::TParamBlock controller = file.Values;
  controller[ParamIndex(401)] = 190;
  controller[ParamIndex(419)] = 250;
  controller[ParamIndex(432)] = 1;
  // The separator touches only the hundredths row: raw 213 reads "2,13" or "2.13", while the whole
  // number and the list item keep the same text in both passes. Three changed registers out of 47
  // leave 44 equal.
  for (const char separator : {',', '.'}) {
    const TParamComparison c = CompareParamSet(file, controller, separator);
    ASSERT_EQ(c.Differences.size(), 3u);
    EXPECT_EQ(c.EqualCount, 44u);
    EXPECT_EQ(c.Summary().Portuguese(), "44 de 47 parâmetros iguais ao arquivo.");
    const std::string dot(1, separator);
    const std::vector<std::vector<std::string>> expected{
        {"Tensão min. Rede", "180", "190", "Volts"},
        {"Pressão corte partida", "2" + dot + "13", "2" + dot + "50", "Bar"},
        {"Saída auxiliar 1", "Alarme sonoro", "Estrangulador", ""}};
    for (std::size_t n = 0; n < 3; ++n) {
      const TParamCompareRow &row = c.Differences[n];
      // The extra parentheses keep the commas of the braced list from being taken as macro
      // argument separators.
      EXPECT_EQ((std::vector<std::string>{row.Caption.Portuguese(), row.FileText.Portuguese(),
                                          row.ControllerText.Portuguese(), row.Unit}),
                expected[n]);
    }
    EXPECT_EQ(c.Differences[1].Register, 419);
    EXPECT_EQ(c.Differences[1].FileRaw, 213);
    EXPECT_EQ(c.Differences[1].ControllerRaw, 250);
  }
}

TEST(ParamCompare, NamesControllerValuesThePageCannotShow) {
  const TParamSet file = test::TypicalSet();
  panel::TParamBlock controller = file.Values;
  // Two values have no form on the page: 300 exceeds this delay's limit of 120, and a check box
  // knows 1 and 2 but not 0. For the list in 442, 0 is legitimate and means no item, so it must
  // not be marked invalid.
  controller[ParamIndex(425)] = 300;
  controller[ParamIndex(446)] = 0;
  controller[ParamIndex(442)] = 0;
  const TParamComparison c = CompareParamSet(file, controller, ',');
  ASSERT_EQ(c.Differences.size(), 3u);
  EXPECT_EQ(c.Differences[0].ControllerText.Portuguese(), "300 (inválido)");
  // Rows follow register order, not the order of the changes above: 442 comes before 446 although
  // it was set last.
  EXPECT_EQ(c.Differences[1].Caption.Portuguese(), "Rotação: Sensor");
  EXPECT_EQ(c.Differences[1].ControllerText.Portuguese(), "(nenhum)");
  EXPECT_EQ(c.Differences[2].FileText.Portuguese(), "Sim");
  EXPECT_EQ(c.Differences[2].ControllerText.Portuguese(), "0 (inválido)");

  EXPECT_EQ(CompareParamSet(file, file.Values, ',').Summary().Portuguese(),
            "47 de 47 parâmetros iguais ao arquivo.");
}

// One row of the merge table. Both change lists start from the same typical values, so registers
// named in neither are equal on the two sides.
struct TMergeCase {
  const char *name;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> fileValues;  // changes to the file
  std::vector<std::pair<std::uint16_t, std::uint16_t>> freshValues; // changes to the controller
  std::vector<std::uint16_t> ticked;
  const char *refusal; // empty: merged
};

class ParamMerge : public ::testing::TestWithParam<TMergeCase> {};

TEST_P(ParamMerge, TakesTheTickedValuesOrSaysWhyNot) {
  const TMergeCase &c = GetParam();
  TParamSet file = test::TypicalSet();
  for (const auto &[reg, value] : c.fileValues)
    file.Values[ParamIndex(reg)] = value;
  panel::TParamBlock fresh = test::TypicalBlock();
  for (const auto &[reg, value] : c.freshValues)
    fresh[ParamIndex(reg)] = value;

  const TParamMerge m = MergeTicked(file, fresh, c.ticked);
  EXPECT_EQ(m.Refusal.Portuguese(), c.refusal);
  // A refusal and a block exclude each other; a caller must not find a block to write beside a
  // refusal.
  if (*c.refusal) {
    EXPECT_FALSE(m.Block);
    return;
  }
  ASSERT_TRUE(m.Block);
  // The expectation starts from the controller's values, so a file difference that was not ticked
  // must not slip in: 402 = 260 in the first case stays out.
  panel::TParamBlock expected = fresh;
  for (std::uint16_t reg : c.ticked)
    expected[ParamIndex(reg)] = file.Values[ParamIndex(reg)];
  EXPECT_EQ(*m.Block, expected);
}

// The rules are judged on the merged result, so swapping functions 1 and 2 between 424 and 426
// passes when both are ticked. Only what the merge itself changes can cause a refusal: a duplicate
// already in the controller passes, and so does ticking 436 without the PT100 sensor when its
// value is already equal. Ticked registers need not be in ascending order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamMerge,
    ::testing::Values(
        TMergeCase{"OnlyTheTicked", {{401, 170}, {402, 260}, {419, 300}}, {}, {401, 419}, ""},
        TMergeCase{"KeepsWhatTheControllerHoldsElsewhere",
                   {{401, 170}},
                   {{425, 300}, {446, 0}},
                   {401},
                   ""},
        TMergeCase{"InputFunctionHeldByAnother",
                   {{428, 2}},
                   {},
                   {428},
                   "A função “Defeito no carregador” não pode ir para a Entrada auxiliar 3: a "
                   "Entrada auxiliar 2 já a tem. Cada função vale para uma entrada só."},
        TMergeCase{"InputFunctionMovedTogether", {{424, 2}, {426, 1}}, {}, {424, 426}, ""},
        TMergeCase{"InputFunctionFreedInTheSameMerge", {{428, 2}, {426, 0}}, {}, {426, 428}, ""},
        TMergeCase{"DuplicateTheControllerAlreadyHad", {{401, 170}}, {{428, 2}}, {401}, ""},
        TMergeCase{"TemperatureLimitWithoutPt100",
                   {{436, 95}},
                   {},
                   {436},
                   "“Temperatura: Temp. máxima (°C)” fica desativado na página com estes valores; "
                   "só vale com “Temperatura: Sensor” em “Sensor PT100”."},
        TMergeCase{"TemperatureLimitWithPt100", {{436, 95}, {435, 3}}, {}, {435, 436}, ""},
        TMergeCase{"SensorAloneLeavesLimitsAsTheyAre", {{439, 1}}, {}, {439}, ""},
        TMergeCase{"PressureAfterTheSensorWasSwitchedOff",
                   {{440, 120}},
                   {{439, 1}},
                   {440},
                   "“Pressão: Pressão mínima (Bar)” fica desativado na página com estes valores; "
                   "só vale com “Pressão: Sensor” em “Sensor 0-10 Bar”."},
        TMergeCase{"ChokeTimeWithoutChoke",
                   {{434, 12}},
                   {},
                   {434},
                   "“Tempo Estrangulador” fica desativado na página com estes valores; só vale "
                   "com “Saída auxiliar 1” em “Estrangulador” ou “Saída auxiliar 2” em "
                   "“Estrangulador”."},
        TMergeCase{"ChokeTimeWithChokeOnOutput2", {{434, 12}}, {{433, 1}}, {434}, ""},
        TMergeCase{"TickedButAlreadyEqual", {}, {}, {436, 401}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParamMerge, RefusesARegisterOutsideTheBlock) {
  const std::vector<std::uint16_t> ticked{448};
  EXPECT_THROW(MergeTicked(test::TypicalSet(), test::TypicalBlock(), ticked), std::out_of_range);
}

TEST(IdentificationCheck, AsksWhenFirmwareOrSerialDiffer) {
  // Converts the optional message to optional text, so that results compare directly with nullopt
  // or a literal. The local name hides the function, hence the qualified call inside.
  const auto IdentificationQuestion = [](const TControllerIdent &f, const TControllerIdent &c) {
    const auto question = paramset::IdentificationQuestion(f, c);
    return question ? std::optional<std::string>(question->Portuguese()) : std::nullopt;
  };
  const TControllerIdent file{123, 210, 4567};
  EXPECT_EQ(IdentificationQuestion(file, {123, 210, 4567}), std::nullopt);
  EXPECT_EQ(IdentificationQuestion(file, {124, 210, 4567}), std::nullopt);
  EXPECT_EQ(IdentificationQuestion(file, {123, 212, 4567}),
            "O arquivo foi salvo de um controlador com firmware 2.10; este tem 2.12. Continuar?");
  EXPECT_EQ(IdentificationQuestion(file, {123, 210, 89}),
            "O arquivo foi salvo do controlador de número de série 04567; este é o 00089. "
            "Continuar?");
  // When both differ, the two sentences are joined, firmware first, with one closing question. Raw
  // 5 shows as 0.05 and 1000 as 10.00; serial numbers are padded to five digits.
  EXPECT_EQ(IdentificationQuestion({1, 5, 1}, {1, 1000, 2}),
            "O arquivo foi salvo de um controlador com firmware 0.05; este tem 10.00. O arquivo "
            "foi salvo do controlador de número de série 00001; este é o 00002. Continuar?");
}

} // namespace
} // namespace paramset
