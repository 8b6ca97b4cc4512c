// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_merge.h"

#include "panel/params/parameter_page.h"
#include "paramset/param_text.h"

namespace paramset {

namespace {

// Merges ticked file values into a freshly read block and refuses the result if the parameter page
// would not allow it. MergeTicked copies all ticked values first, then fills a page and consults
// its enable states for each changed register. Input function registers, found by InputOf, are
// judged by their function button, the others by whether their control is enabled.
// EnablingSettings supplies the remedy named in the second kind of refusal.
int InputOf(std::uint16_t reg) {
  for (int input = 0; input < panel::kInputCount; ++input)
    if (panel::kInputFunctionRegisters[static_cast<std::size_t>(input)] == reg)
      return input;
  return -1;
}

// The list settings under which the page enables `reg`, found by trying every item of every
// list on the merged block, so that the page's rules are asked rather than restated.
z48::TText EnablingSettings(const panel::TParamBlock &merged, std::uint16_t reg) {
  // Stays empty when no single list change enables the register, since each trial alters one list
  // and leaves the others as merged.
  z48::TText settings;
  for (const panel::TParamRegister &list : panel::kParamRegisters) {
    if (list.Encoding != panel::peListIndex && list.Encoding != panel::peListPlusOne)
      continue;
    const auto items = panel::ParamListItems(list.List);
    for (std::size_t item = 0; item < items.size(); ++item) {
      panel::TParamBlock trial = merged;
      // A list encoded plus one stores its first item as 1, a plain index list stores it as 0.
      trial[panel::ParamIndex(list.Register)] =
          static_cast<std::uint16_t>(item + (list.Encoding == panel::peListPlusOne ? 1 : 0));
      panel::TParameterPage page;
      page.Fill(trial);
      if (!page.Enables().RegisterEnabled(reg))
        continue;
      const z48::TText setting = Z48_TEXT("paramset", "“%1” em “%2”")
                                     .Arg(ParamCaptionText(list.Register))
                                     .Arg(panel::ParamText(items[item]));
      settings =
          settings.Empty() ? setting : Z48_TEXT("paramset", "%1 ou %2").Arg(settings).Arg(setting);
    }
  }
  return settings;
}

} // namespace

TParamMerge MergeTicked(const TParamSet &file, const panel::TParamBlock &fresh,
                        std::span<const std::uint16_t> ticked) {
  panel::TParamBlock merged = fresh;
  std::array<bool, panel::kParamCount> changed{};
  for (std::uint16_t reg : ticked) {
    // A register outside 401..447 throws here. One ticked twice merely gets the same value again.
    const std::size_t i = panel::ParamIndex(panel::ParamRegister(reg).Register);
    merged[i] = file.Values[i];
    changed[i] = merged[i] != fresh[i];
  }

  panel::TParameterPage page;
  // Filled only after the whole merge, so a list setting and a value it enables can be ticked
  // together in any order.
  page.Fill(merged);
  const panel::TParameterEnables &enables = page.Enables();
  for (std::size_t i = 0; i < panel::kParamCount; ++i) {
    if (!changed[i])
      continue;
    const auto reg = static_cast<std::uint16_t>(panel::kParamFirstRegister + i);
    const int input = InputOf(reg);
    if (input >= 0) {
      const int code = merged[i];
      if (enables.InputButtons[static_cast<std::size_t>(input)][static_cast<std::size_t>(code)])
        continue;
      // The page disables the button only while another input holds the code.
      int holder = 0;
      // Skips the target input itself and stops at the first other one with the code. With target
      // 0 and the code also at input 1, holder 0 is passed over and the loop ends at 1.
      while (holder < panel::kInputCount - 1 &&
             (holder == input ||
              merged[panel::ParamIndex(
                  panel::kInputFunctionRegisters[static_cast<std::size_t>(holder)])] != code))
        ++holder;
      return {
          std::nullopt,
          Z48_TEXT("paramset", "A função “%1” não pode ir para a %2: a %3 já a tem. Cada "
                               "função vale para uma entrada só.")
              .Arg(panel::ParamText(panel::kInputFunctionCaptions[static_cast<std::size_t>(code)]))
              .Arg(ParamCaptionText(reg))
              .Arg(ParamCaptionText(
                  panel::kInputFunctionRegisters[static_cast<std::size_t>(holder)]))};
    }
    if (!enables.RegisterEnabled(reg))
      return {std::nullopt, Z48_TEXT("paramset", "“%1” fica desativado na página com estes "
                                                 "valores; só vale com %2.")
                                .Arg(ParamCaptionText(reg))
                                .Arg(EnablingSettings(merged, reg))};
  }
  // Returns the merged words, not the page's Build(), which could rewrite values nobody ticked.
  return {merged, {}};
}

} // namespace paramset
