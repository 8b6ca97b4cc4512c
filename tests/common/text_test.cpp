// SPDX-License-Identifier: GPL-3.0-or-later
// A text returned by the Qt-free libraries fills its placeholders once, in order, and keeps
// what it was made of for a translator.
#include "common/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, FillsPlaceholdersInOnePass) {
  struct TCase {
    const char *pattern;
    std::vector<std::string> values;
    const char *expected;
  } cases[] = {
      {"Porta %1 em uso por %2", {"/dev/ttyUSB0", "ModemManager"},
       "Porta /dev/ttyUSB0 em uso por ModemManager"},
      {"%2 antes de %1", {"a", "b"}, "b antes de a"},
      // A value holding a placeholder is not filled again.
      {"%1 e %2", {"%2", "x"}, "%2 e x"},
      // Without a value the placeholder stays; "%" alone and "%0" are text.
      {"%1 de %3, 100%", {"um"}, "um de %3, 100%"},
      {"%0%", {"x"}, "%0%"},
      {"", {"x"}, ""},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(z48::TText::Fill(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(Text, KeepsContextSourceAndNestedTexts) {
  const z48::TText reason = Z48_TEXT("common", "permissão negada");
  const z48::TText text =
      Z48_TEXT("common", "%1: %2").Arg(std::string("/dev/ttyS0")).Arg(reason);
  EXPECT_STREQ(text.Context(), "common");
  EXPECT_STREQ(text.Source(), "%1: %2");
  EXPECT_EQ(text.Portuguese(), "/dev/ttyS0: permissão negada");
  EXPECT_EQ(text.NestedArg(0), nullptr);
  ASSERT_NE(text.NestedArg(1), nullptr);
  EXPECT_EQ(*text.NestedArg(1), reason);
  EXPECT_TRUE(z48::TText().Empty());
  EXPECT_FALSE(text.Empty());
}

} // namespace
