// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt side of the texts the Qt-free libraries return (z48::TText): looked up in the
// installed language by their context and Portuguese source, then filled with their values.

#include <QString>

#include "common/text.h"

namespace texts {

QString Translate(const z48::TText &text);

} // namespace texts
