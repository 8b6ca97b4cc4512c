// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_write_messages.h"

namespace panel {

// Builds the operator's messages for a block write that was refused or read back with other
// values. ChangedParameters() reduces two blocks to the registers that differ, and
// ChangedParametersMessage() turns that list into a heading and one line each, taking captions,
// groups and encodings from ParamRegister(). The functions share no state and pass messages on as
// z48::TText, so that each part can still be translated.
z48::TText ParamPageText(std::string_view message) {
  // Only the pointer is handed on, not the length, so `message` must view a whole null-terminated
  // literal, like the constants in the header, and not a part of one.
  return z48::TText(kParamPageTextContext, message.data());
}

z48::TText ExceptionMeaning(std::uint8_t exceptionCode) {
  switch (exceptionCode) {
  case 1:
    return Z48_TEXT("parameter_page", "função ilegal");
  case 2:
    return Z48_TEXT("parameter_page", "endereço de dados ilegal");
  case 3:
    return Z48_TEXT("parameter_page", "valor de dados ilegal");
  case 4:
    return Z48_TEXT("parameter_page", "falha no dispositivo");
  case 5:
    return Z48_TEXT("parameter_page", "pedido aceito, em processamento");
  case 6:
    return Z48_TEXT("parameter_page", "dispositivo ocupado");
  case 8:
    return Z48_TEXT("parameter_page", "erro de paridade da memória");
  case 10:
    return Z48_TEXT("parameter_page", "caminho do gateway indisponível");
  case 11:
    return Z48_TEXT("parameter_page", "o dispositivo atrás do gateway não respondeu");
  // Codes without a case, such as 0, 7 or 9, still get a text, so the brackets in
  // WriteExceptionMessage() are filled next to the number.
  default:
    return Z48_TEXT("parameter_page", "código desconhecido");
  }
}

z48::TText WriteExceptionMessage(std::uint8_t exceptionCode) {
  return Z48_TEXT("parameter_page",
                  "O controlador recusou a gravação dos parâmetros: exceção %1 (%2).")
      .Arg(std::to_string(exceptionCode))
      .Arg(ExceptionMeaning(exceptionCode));
}

std::vector<TParamChange> ChangedParameters(const TParamBlock &written, const TParamBlock &kept) {
  std::vector<TParamChange> changes;
  // The position in the block gives the register: with a block starting at 401, a difference at
  // index 2 is reported as register 403.
  for (std::size_t i = 0; i < kParamCount; ++i)
    if (written[i] != kept[i])
      changes.push_back({static_cast<std::uint16_t>(kParamFirstRegister + i), written[i], kept[i]});
  return changes;
}

namespace {

std::string ValueText(const TParamRegister &r, std::uint16_t value) {
  if (r.Encoding != peHundredths)
    return std::to_string(value);
  // The remainder loses its leading zero as a number, so one digit is padded: 1305 gives 13 and
  // "5", shown as "13,05".
  const std::string cents = std::to_string(value % 100);
  return std::to_string(value / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

} // namespace

z48::TText ChangedParametersMessage(const std::vector<TParamChange> &changes) {
  // One line per change under the heading; the joints are no words and are not translated.
  z48::TText text = ParamPageText(kWriteChangedHeading);
  for (const TParamChange &c : changes) {
    const TParamRegister &r = ParamRegister(c.Register);
    z48::TText caption = ParamText(r.Caption);
    // A group equal to the caption is left out, as the line would only say the same name twice.
    if (!r.Group.empty() && r.Group != r.Caption)
      caption = z48::TText("", "%1 - %2").Arg(ParamText(r.Group)).Arg(caption);
    const z48::TText line = Z48_TEXT("parameter_page", "%1: gravado %2, mantido %3")
                                .Arg(caption)
                                .Arg(ValueText(r, c.Written))
                                .Arg(ValueText(r, c.Kept));
    // The text so far becomes %1 of the next one, which keeps the lines in block order. With no
    // changes the heading stands alone.
    text = z48::TText("", "%1\n%2").Arg(text).Arg(line);
  }
  return text;
}

} // namespace panel
