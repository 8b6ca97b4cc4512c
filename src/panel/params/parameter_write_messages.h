// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the parameter page tells the operator when a write of the block is not confirmed, and
// the list of values the controller kept otherwise than they were written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "panel/params/parameter_block.h"

namespace panel {

// The context of the parameter page's messages below, in the translation catalogs.
inline constexpr const char *kParamPageTextContext = "parameter_page";

// Shown on the page while the write waits for its reply.
inline constexpr std::string_view kWritingCaption = Z48_NOOP("parameter_page", "Gravando...");

inline constexpr std::string_view kWriteNoReplyMessage = Z48_NOOP(
    "parameter_page",
    "O controlador não respondeu à gravação dos parâmetros; não se sabe se eles foram gravados.");
inline constexpr std::string_view kWriteInvalidReplyMessage =
    Z48_NOOP("parameter_page", "O controlador deu uma resposta inválida à gravação dos "
                               "parâmetros; não se sabe se eles foram gravados.");
inline constexpr std::string_view kWriteReadBackFailedMessage =
    Z48_NOOP("parameter_page", "O controlador confirmou a gravação, mas a releitura dos "
                               "parâmetros para conferência falhou.");
inline constexpr std::string_view kWriteConnectionClosedMessage =
    Z48_NOOP("parameter_page", "A conexão foi fechada antes de o controlador confirmar a "
                               "gravação dos parâmetros.");
inline constexpr std::string_view kWriteChangedHeading =
    Z48_NOOP("parameter_page", "O controlador não aceitou todos os valores gravados. A página "
                               "mostra os valores que ele manteve:");

// One of the messages above as a text to translate.
z48::TText ParamPageText(std::string_view message);

// "O controlador recusou a gravação dos parâmetros: exceção 3 (valor de dados ilegal)."
z48::TText WriteExceptionMessage(std::uint8_t exceptionCode);

// The meaning of a Modbus exception code ("valor de dados ilegal"), or "código desconhecido".
z48::TText ExceptionMeaning(std::uint8_t exceptionCode);

// One register whose value read back differs from the value written.
struct TParamChange {
  std::uint16_t Register;
  std::uint16_t Written;
  std::uint16_t Kept;
};

// The registers of `written` and `kept` that differ, in block order.
std::vector<TParamChange> ChangedParameters(const TParamBlock &written, const TParamBlock &kept);

// The heading and one line per change: "<caption>: gravado <value>, mantido <value>", the
// caption led by its group title where the caption alone is ambiguous ("Entrada 1 - Tempo de
// atraso"), hundredths shown with two decimals and a comma.
z48::TText ChangedParametersMessage(const std::vector<TParamChange> &changes);

} // namespace panel
