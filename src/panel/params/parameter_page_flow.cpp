// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_page_flow.h"

#include <algorithm>

namespace panel {

void TParameterPageFlow::Programao1Click(bool online) {
  if (online)
    host_.ReadParameters();
  host_.ComposeLcd();
}

bool TParameterPageFlow::HandleRead(bool validReply, std::span<const std::uint16_t> values) {
  if (!validReply || values.size() != kParamCount) {
    host_.TellOperator(kParameterReadFailedMessage);
    return false;
  }
  TParamBlock block{};
  std::copy(values.begin(), values.end(), block.begin());
  shown_ = true;
  host_.ShowPage();
  host_.StopRefreshTimer();
  page_.Fill(block); // ends with atualizar
  host_.PageFilled();
  host_.StartRefreshTimer();
  return true;
}

void TParameterPageFlow::Ok() {
  host_.WriteParameters(page_.Build());
  shown_ = false;
  host_.HidePage();
}

void TParameterPageFlow::Cancel() {
  shown_ = false;
  host_.HidePage();
}

} // namespace panel
