// SPDX-License-Identifier: GPL-3.0-or-later
// Units a scan found, added to the generator list: free rows in order, "Gerador N", five rows at
// most, an address already listed not twice.

#include <gtest/gtest.h>

#include "common/text_structure.h"
#include "panel/settings/found_units.h"

namespace {

using namespace panel;
using V = std::vector<std::uint8_t>;

TEST(FoundUnits, FreeRowsInOrderNamedAfterTheirRow) {
  TGeneratorList list; // row 1 enabled at 1
  list.Row(3).Enabled = true;
  list.Row(3).Address = 9;
  const TAddPlan plan = PlanAddingUnits(list, {1, 7, 9, 12, 20, 30});
  EXPECT_EQ(plan.AlreadyListed, (V{1, 9}));
  ASSERT_EQ(plan.Rows.size(), 3u);
  EXPECT_EQ(plan.Rows[0], (std::pair<int, std::uint8_t>{2, 7}));
  EXPECT_EQ(plan.Rows[1], (std::pair<int, std::uint8_t>{4, 12}));
  EXPECT_EQ(plan.Rows[2], (std::pair<int, std::uint8_t>{5, 20}));
  EXPECT_EQ(plan.NoRoom, (V{30}));
  const TGeneratorList before = list;
  EXPECT_EQ(list, before); // planning changes nothing
  ApplyAddPlan(list, plan);
  EXPECT_TRUE(list.Row(4).Enabled);
  EXPECT_EQ(list.Row(4).Name, "Gerador 4");
  EXPECT_EQ(list.Row(4).Address, 12);
  EXPECT_EQ(list.Row(3).Address, 9);
  const std::string q = AddPlanQuestion(plan).Portuguese();
  EXPECT_NE(q.find("Gerador 2, endereço 7"), std::string::npos) << q;
  EXPECT_NE(q.find("Já na lista: endereço 1 e 9."), std::string::npos) << q;
  EXPECT_NE(q.find("Sem lugar (a lista tem cinco geradores): endereço 30."), std::string::npos);
  // Line by line for the window to translate; the names are the rows' own, as stored.
  EXPECT_EQ(z48test::Structure(AddPlanQuestion(plan)),
            "settings:\"Adicionar à lista de geradores:\n\" + "
            "settings:\"  %1, endereço %2\n\"(\"Gerador 2\", \"7\") + "
            "settings:\"  %1, endereço %2\n\"(\"Gerador 4\", \"12\") + "
            "settings:\"  %1, endereço %2\n\"(\"Gerador 5\", \"20\") + "
            "settings:\"Já na lista: endereço %1.\n\"(settings:\"%1 e %2\"(\"1\", \"9\")) + "
            "settings:\"Sem lugar (a lista tem cinco geradores): endereço %1.\n\"(\"30\")");
  EXPECT_TRUE(z48test::InCoreCatalog(AddPlanQuestion(plan)));
}

TEST(FoundUnits, RowOneIsNeverTakenAndAnAddressOnlyOnce) {
  TGeneratorList list;
  list.Row(1).Enabled = false; // as a stored list may have it; its box is not the operator's
  const TAddPlan plan = PlanAddingUnits(list, {4, 4, 5});
  ASSERT_EQ(plan.Rows.size(), 2u);
  EXPECT_EQ(plan.Rows[0].first, 2);
  EXPECT_EQ(plan.AlreadyListed, (V{4}));
}

} // namespace
