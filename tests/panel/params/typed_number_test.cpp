// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "panel/params/hundredths.h"
#include "panel/params/typed_number.h"

using namespace panel;

namespace {

// Checks how text typed into a number field is read, and what the operator is told when it is
// refused. The register chooses the rules: whole number or decimals, and the range. Reading gives
// a fault and a value; the refusal text is then built from that result together with the field's
// name and the decimal separator. The table covers the reading, and the tests after it cover the
// path to the register, the fields that take no number, and the wording.
struct TTypedCase {
  std::uint16_t Register;
  const char *Text;
  TTypedFault Fault;
  // For a text out of range this is still the number read, such as 700; for the other faults it is
  // 0.
  double Value;
};

// Registers: 416 "Tempo de espera" (0..2500), 425 a delay of 0..120, 444 (0..15000),
// 440 "Pressão mínima (Bar)" and 419, the decimals (0..655.35).
const TTypedCase kCases[] = {
    {440, "2.5", TTypedFault::tfNone, 2.5},  // the point is a decimal mark, never a thousands one
    {440, "2,5", TTypedFault::tfNone, 2.5},
    {440, "1,5", TTypedFault::tfNone, 1.5},
    {419, " 2.13 ", TTypedFault::tfNone, 2.13},
    {419, "7", TTypedFault::tfNone, 7.0},
    {419, ",5", TTypedFault::tfNone, 0.5},
    {419, "3.", TTypedFault::tfNone, 3.0},
    {440, "655,35", TTypedFault::tfNone, 655.35},
    {440, "1.000,50", TTypedFault::tfNotANumber, 0.0}, // two separators
    {440, "1,2,3", TTypedFault::tfNotANumber, 0.0},
    {440, "abc", TTypedFault::tfNotANumber, 0.0},
    {440, "2.5x", TTypedFault::tfNotANumber, 0.0},
    {440, "1e2", TTypedFault::tfNotANumber, 0.0},
    {440, "inf", TTypedFault::tfNotANumber, 0.0},
    {440, ",", TTypedFault::tfNotANumber, 0.0},
    {440, "-", TTypedFault::tfNotANumber, 0.0},
    {440, "", TTypedFault::tfEmpty, 0.0},
    {440, "   ", TTypedFault::tfEmpty, 0.0},
    {440, "700", TTypedFault::tfOutOfRange, 700.0},
    {440, "-0,5", TTypedFault::tfOutOfRange, -0.5},
    {416, "13", TTypedFault::tfNone, 13.0},
    {416, "+13", TTypedFault::tfNone, 13.0},
    {444, "13800", TTypedFault::tfNone, 13800.0},
    {444, "13.800", TTypedFault::tfNotWhole, 0.0}, // neither 13 nor 13800
    {444, "13,800", TTypedFault::tfNotWhole, 0.0},
    {416, "2500", TTypedFault::tfNone, 2500.0},
    {416, "2501", TTypedFault::tfOutOfRange, 2501.0},
    {425, "121", TTypedFault::tfOutOfRange, 121.0},
    {416, "-5", TTypedFault::tfOutOfRange, -5.0},
    {416, "99999999999999999999999", TTypedFault::tfOutOfRange, 1e23},
    {416, "1 3", TTypedFault::tfNotANumber, 0.0},
    {416, "", TTypedFault::tfEmpty, 0.0},
};

class TypedNumberTable : public testing::TestWithParam<TTypedCase> {};

TEST_P(TypedNumberTable, ReadsAsTheFieldTakesIt) {
  const TTypedCase &c = GetParam();
  const TTypedNumber read = ReadTypedNumber(c.Register, c.Text);
  // Compared as integers so that a failure prints readable numbers for the scoped enum.
  EXPECT_EQ(static_cast<int>(read.Fault), static_cast<int>(c.Fault));
  EXPECT_DOUBLE_EQ(read.Value, c.Value);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedNumberTable, testing::ValuesIn(kCases));

TEST(TypedNumber, DecimalsReachTheRegisterAsTyped) {
  // Follows the typed text as far as the register: point and comma both give 2.5, stored as 250
  // hundredths.
  EXPECT_EQ(HundredthsToRegister(ReadTypedNumber(440, "2.5").Value), 250);
  EXPECT_EQ(HundredthsToRegister(ReadTypedNumber(440, "2,5").Value), 250);
}

TEST(TypedNumber, OnlyNumberFieldsAreRead) {
  EXPECT_THROW(ReadTypedNumber(424, "1"), std::invalid_argument); // an input group
  EXPECT_THROW(ReadTypedNumber(435, "1"), std::invalid_argument); // a list
  // A register outside the table is a different error from one inside it whose control takes no
  // typed number.
  EXPECT_THROW(ReadTypedNumber(400, "1"), std::out_of_range);
}

TEST(TypedNumber, RefusalsNameTheField) {
  EXPECT_EQ(ParamFieldName(416), "Tempo de espera");
  EXPECT_EQ(ParamFieldName(425), "Entrada auxiliar 1: Tempo de atraso");
  // Reads the text and words its refusal in one step, so the fault in the message is the one the
  // reader found. The empty fifth argument leaves out the caption in brackets.
  const auto refusal = [](std::uint16_t reg, const char *text) {
    return TypedNumberRefusal(reg, text, ReadTypedNumber(reg, text), ParamFieldName(reg), {}, ',')
        .Portuguese();
  };
  EXPECT_EQ(refusal(444, "13.800"), "O campo “Relação de TP: Primário (Volts)” diz “13.800”, "
                                    "que não é um número inteiro (sem ponto nem vírgula).");
  EXPECT_EQ(refusal(440, "abc"),
            "O campo “Pressão: Pressão mínima (Bar)” diz “abc”, que não é um número.");
  EXPECT_EQ(refusal(440, ""), "O campo “Pressão: Pressão mínima (Bar)” está vazio; digite um "
                              "número.");
  // The limits are written with the given separator too, hence 655,35 with a comma.
  EXPECT_EQ(refusal(440, "700"),
            "O campo “Pressão: Pressão mínima (Bar)” diz “700”, fora da faixa de 0 a 655,35.");
  EXPECT_EQ(refusal(425, "121"),
            "O campo “Entrada auxiliar 1: Tempo de atraso” diz “121”, fora da faixa de 0 a 120.");
  // The field is named here by its place in a list, 416 - 401 = 15, so the caption is passed as
  // well and appears in brackets after it.
  EXPECT_EQ(TypedNumberRefusal(416, "x", ReadTypedNumber(416, "x"), "parameters[15].text",
                               ParamFieldText(416), ',')
                .Portuguese(),
            "O campo “parameters[15].text” (Tempo de espera) diz “x”, que não é um número.");
  // An accepted text gives an empty message, so a caller can tell from the text alone that nothing
  // was refused.
  EXPECT_EQ(refusal(416, "12"), "");
}

} // namespace
