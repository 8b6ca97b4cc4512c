// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_write_messages.h"

namespace panel {

std::string_view ExceptionMeaning(std::uint8_t exceptionCode) {
  switch (exceptionCode) {
  case 1:
    return "função ilegal";
  case 2:
    return "endereço de dados ilegal";
  case 3:
    return "valor de dados ilegal";
  case 4:
    return "falha no dispositivo";
  case 5:
    return "pedido aceito, em processamento";
  case 6:
    return "dispositivo ocupado";
  case 8:
    return "erro de paridade da memória";
  case 10:
    return "caminho do gateway indisponível";
  case 11:
    return "o dispositivo atrás do gateway não respondeu";
  default:
    return "código desconhecido";
  }
}

std::string WriteExceptionMessage(std::uint8_t exceptionCode) {
  return "O controlador recusou a gravação dos parâmetros: exceção " +
         std::to_string(exceptionCode) + " (" + std::string(ExceptionMeaning(exceptionCode)) + ").";
}

std::vector<TParamChange> ChangedParameters(const TParamBlock &written, const TParamBlock &kept) {
  std::vector<TParamChange> changes;
  for (std::size_t i = 0; i < kParamCount; ++i)
    if (written[i] != kept[i])
      changes.push_back({static_cast<std::uint16_t>(kParamFirstRegister + i), written[i], kept[i]});
  return changes;
}

namespace {

std::string ValueText(const TParamRegister &r, std::uint16_t value) {
  if (r.Encoding != peHundredths)
    return std::to_string(value);
  const std::string cents = std::to_string(value % 100);
  return std::to_string(value / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

} // namespace

std::string ChangedParametersMessage(const std::vector<TParamChange> &changes) {
  std::string text(kWriteChangedHeading);
  for (const TParamChange &c : changes) {
    const TParamRegister &r = ParamRegister(c.Register);
    std::string caption(r.Caption);
    if (!r.Group.empty() && r.Group != r.Caption)
      caption = std::string(r.Group) + " - " + caption;
    text += "\n" + caption + ": gravado " + ValueText(r, c.Written) + ", mantido " +
            ValueText(r, c.Kept);
  }
  return text;
}

} // namespace panel
