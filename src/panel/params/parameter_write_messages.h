// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the parameter page tells the operator when a write of the block is not confirmed, and
// the list of values the controller kept otherwise than they were written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panel/params/parameter_block.h"

namespace panel {

// Shown on the page while the write waits for its reply.
inline constexpr std::string_view kWritingCaption = "Gravando...";

inline constexpr std::string_view kWriteNoReplyMessage =
    "O controlador não respondeu à gravação dos parâmetros; não se sabe se eles foram gravados.";
inline constexpr std::string_view kWriteInvalidReplyMessage =
    "O controlador deu uma resposta inválida à gravação dos parâmetros; não se sabe se eles "
    "foram gravados.";
inline constexpr std::string_view kWriteReadBackFailedMessage =
    "O controlador confirmou a gravação, mas a releitura dos parâmetros para conferência "
    "falhou.";
inline constexpr std::string_view kWriteConnectionClosedMessage =
    "A conexão foi fechada antes de o controlador confirmar a gravação dos parâmetros.";
inline constexpr std::string_view kWriteChangedHeading =
    "O controlador não aceitou todos os valores gravados. A página mostra os valores que ele "
    "manteve:";

// "O controlador recusou a gravação dos parâmetros: exceção 3 (valor de dados ilegal)."
std::string WriteExceptionMessage(std::uint8_t exceptionCode);

// The meaning of a Modbus exception code in Portuguese ("valor de dados ilegal"), or
// "código desconhecido".
std::string_view ExceptionMeaning(std::uint8_t exceptionCode);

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
std::string ChangedParametersMessage(const std::vector<TParamChange> &changes);

} // namespace panel
