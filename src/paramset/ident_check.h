// SPDX-License-Identifier: GPL-3.0-or-later
// Before a set is compared with, or restored to, a controller: was it saved from this one?
#pragma once

#include <optional>
#include <string>

#include "common/text.h"
#include "paramset/param_set.h"

namespace paramset {

// Returns the question to ask the operator when the file was saved from a controller with
// another firmware version (register 2) or another serial number (register 3):
// "O arquivo foi salvo de um controlador com firmware 2.10; este tem 2.12. Continuar?"; both
// sentences when both differ. Returns std::nullopt when both agree (the identification
// number, register 1, is the model's and is not asked about).
std::optional<z48::TText> IdentificationQuestion(const TControllerIdent &file,
                                                 const TControllerIdent &controller);

} // namespace paramset
