// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/keypad.h"

namespace panel {

void TKeypad::SendKey(std::uint8_t code) {
  if (!Run.Online)
    return;
  line::TRequest write;
  write.Kind = line::TRequestKind::rkWriteSingleRegister;
  write.Start = kKeyRegister;
  write.Values = {code};
  // The request has no address yet; SubmitToSelected fills in the selected generator's.
  Cycle.SubmitToSelected(write, {});
}

void TKeypad::PreviousPage() {
  Turn(-1);
}
void TKeypad::NextPage() {
  Turn(+1);
}

void TKeypad::Turn(int delta) {
  if (!Run.Online)
    return;
  Run.ClearLcd = true;
  // Stepping back from page 1 gives 0, which wraps to 23 before the narrowing cast.
  int page = Run.Page + delta;
  if (page < kFirstPage)
    page = kLastPage;
  else if (page > kLastPage)
    page = kFirstPage;
  Run.Page = static_cast<std::uint8_t>(page);
  // Comes last because the composition reads both ClearLcd and the new page.
  if (Redraw)
    Redraw();
}

} // namespace panel
