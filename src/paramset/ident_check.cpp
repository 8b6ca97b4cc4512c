// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/ident_check.h"

#include "paramset/param_text.h"

namespace paramset {

// Builds the operator's question from the fields that differ between two identifications. Each
// differing field adds a sentence ending in a space, so the closing word can follow directly. A
// text still empty after both checks means agreement, and no question is returned.
std::optional<std::string> IdentificationQuestion(const TControllerIdent &file,
                                                  const TControllerIdent &controller) {
  std::string question;
  if (file.Firmware != controller.Firmware)
    question += "O arquivo foi salvo de um controlador com firmware " +
                FirmwareText(file.Firmware) + "; este tem " + FirmwareText(controller.Firmware) +
                ". ";
  if (file.Serial != controller.Serial)
    question += "O arquivo foi salvo do controlador de número de série " + SerialText(file.Serial) +
                "; este é o " + SerialText(controller.Serial) + ". ";
  if (question.empty())
    return std::nullopt;
  return question + "Continuar?";
}

} // namespace paramset
