// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons and explanations the windows translate: how each is made (the port name and the
// holder as values, the reason a text of its own inside the explanation) and that every part has
// its entry in the core catalog.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "common/port_refusal.h"
#include "common/system_reason.h"
#include "common/text_structure.h"

namespace {

struct TCase {
  const char *what;
  z48::TText text;
  std::string structure;
};

TEST(OperatorTexts, SystemReasonsAndRefusedPortsTranslateInEveryPart) {
  const serialports::TPortHolder modemManager{"ModemManager", 812};
  const serialports::TPortHolder nameless{"", 77};
  const TCase cases[] = {
      {"known errno: the text, then its symbol as it is", serialports::SystemReason(EIO),
       "common:\"erro de entrada/saída no dispositivo\" + \" (EIO)\""},
      {"errno without a text", serialports::SystemReason(4095),
       "common:\"erro do sistema número %1\"(\"4095\")"},
      {"the system's text of a known errno",
       serialports::SystemReasonFromText(std::strerror(EPIPE)),
       "common:\"a outra ponta fechou a linha\" + \" (EPIPE)\""},
      {"a text of no errno stays as it is", serialports::SystemReasonFromText("Unknown error"),
       "\"Unknown error\""},
      {"permission", serialports::ExplainOpenFailureText("/dev/ttyUSB0", EACCES),
       "common:\"%1: %2\"(\"/dev/ttyUSB0\", common:\"permissão negada; inclua seu usuário no grupo "
       "dialout (sudo usermod -aG dialout $USER) e entre de novo na sessão\")"},
      {"busy, holder known",
       serialports::ExplainOpenFailureText("/dev/ttyUSB0", EBUSY, &modemManager),
       "common:\"%1: %2\"(\"/dev/ttyUSB0\", common:\"porta em uso por %1 (pid %2); feche esse "
       "programa e tente de novo\"(\"ModemManager\", \"812\"))"},
      {"busy, holder without a name",
       serialports::ExplainOpenFailureText("/dev/ttyS0", EBUSY, &nameless),
       "common:\"%1: %2\"(\"/dev/ttyS0\", common:\"porta em uso por %1 (pid %2); feche esse "
       "programa e tente de novo\"(common:\"outro programa\", \"77\"))"},
      {"no name, no text of our own", serialports::ExplainOpenFailureText("", ETIMEDOUT),
       "common:\"%1: %2\"(common:\"(porta sem nome)\", common:\"erro %1 (%2)\"(\"110\", \"" +
           std::generic_category().message(ETIMEDOUT) + "\"))"},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(z48test::Structure(c.text), c.structure) << c.what;
    EXPECT_TRUE(z48test::InCoreCatalog(c.text)) << c.what;
  } // The check itself: a source nobody collected is missing, also inside another text.
  EXPECT_FALSE(z48test::InCoreCatalog(z48::TText("common", "uma frase que nenhum catálogo tem")));
  EXPECT_FALSE(z48test::InCoreCatalog(
      z48::TText("common", "%1: %2").Arg("x").Arg(z48::TText("netport", "permissão negada"))));
}

// The windows' explanation and the Portuguese one of the language variant are the same text.
TEST(OperatorTexts, TheRefusedPortTextIsThePortugueseExplanation) {
  const serialports::TPortHolder holder{"ModemManager", 812};
  for (int error : {EACCES, ENOENT, ENOTTY, ENXIO, EIO, EISDIR, EBUSY, ETIMEDOUT})
    for (const serialports::TPortHolder *h : {&holder, (const serialports::TPortHolder *)nullptr})
      EXPECT_EQ(serialports::ExplainOpenFailureText("/dev/ttyUSB0", error, h).Portuguese(),
                serialports::ExplainOpenFailure("/dev/ttyUSB0", error,
                                                serialports::TLanguage::Portuguese, h))
          << error;
}

} // namespace
