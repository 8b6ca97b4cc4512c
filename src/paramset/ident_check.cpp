// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/ident_check.h"

#include "paramset/param_text.h"

namespace paramset {

// Compares the firmware and serial number stored with a file against those of the connected
// controller and words the question for the operator. The two comparisons select one of four
// outcomes, and an empty result means there is nothing to ask.
std::optional<z48::TText> IdentificationQuestion(const TControllerIdent &file,
                                                 const TControllerIdent &controller) {
  // Whole questions, so that a language can order the sentences as it needs.
  const bool firmware = file.Firmware != controller.Firmware;
  const bool serial = file.Serial != controller.Serial;
  // Tested before the single cases, since either of them would also match here and would mention
  // only one of the two differences.
  if (firmware && serial)
    return Z48_TEXT("paramset",
                    "O arquivo foi salvo de um controlador com firmware %1; este tem %2. O arquivo "
                    "foi salvo do controlador de número de série %3; este é o %4. Continuar?")
        .Arg(FirmwareText(file.Firmware))
        .Arg(FirmwareText(controller.Firmware))
        .Arg(SerialText(file.Serial))
        .Arg(SerialText(controller.Serial));
  if (firmware)
    return Z48_TEXT("paramset", "O arquivo foi salvo de um controlador com firmware %1; este tem "
                                "%2. Continuar?")
        .Arg(FirmwareText(file.Firmware))
        .Arg(FirmwareText(controller.Firmware));
  if (serial)
    return Z48_TEXT("paramset", "O arquivo foi salvo do controlador de número de série %1; este "
                                "é o %2. Continuar?")
        .Arg(SerialText(file.Serial))
        .Arg(SerialText(controller.Serial));
  // Also reached when only the identification numbers differ, as they are not compared.
  return std::nullopt;
}

} // namespace paramset
