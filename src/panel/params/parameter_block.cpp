// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_block.h"

#include <stdexcept>

#include "common/text.h"

namespace panel {

namespace {
// Supplies the constant data behind the parameter page: a table that gives each register of the
// block its control, caption, unit, group, limit and encoding, plus the captions and items of the
// radio groups and drop-down lists. ParamRegister turns a register number into its row, and the
// row's List field leads through ParamListItems to the items. Rows and items are found by
// position, so their order is part of the data. ParamText and ParamTitleText wrap table strings as
// text to translate, the second one without the padding of group titles.
constexpr std::string_view kIn1 = Z48_NOOP("parameters", " Entrada auxiliar 1 ");
constexpr std::string_view kIn2 = Z48_NOOP("parameters", " Entrada auxiliar 2 ");
constexpr std::string_view kIn3 = Z48_NOOP("parameters", " Entrada auxiliar 3 ");
constexpr std::string_view kIn4 = Z48_NOOP("parameters", " Entrada auxiliar 4 ");
// The padded constants serve both as the Group of table rows and as keys of kTitleNames. Use the
// constant rather than retyping the literal: this one has one space before and two after, and a
// different count would make the lookup in ParamTitleText miss.
constexpr std::string_view kTemp = Z48_NOOP("parameters", " Temperatura  ");
constexpr std::string_view kPress = Z48_NOOP("parameters", " Pressão  ");
constexpr std::string_view kSpeed = Z48_NOOP("parameters", " Rotação ");
constexpr std::string_view kTp = Z48_NOOP("parameters", " Relação de TP ");
constexpr std::string_view kMaint = Z48_NOOP("parameters", " Manutenção preventiva ");
// Like the input titles, the two output titles are also the Caption of their rows (432 and 433),
// because the control has no label apart from its group title.
constexpr std::string_view kOut1 = Z48_NOOP("parameters", " Saída auxiliar 1 ");
constexpr std::string_view kOut2 = Z48_NOOP("parameters", " Saída auxiliar 2 ");

// The group titles as messages name them, without the padding of the group boxes.
struct TTitleName {
  // Held as a view so that == compares the characters, padding included, and not the addresses.
  std::string_view Title;
  // Points to a null-terminated literal, since ParamTitleText passes it on without a length.
  const char *Name;
};
// Has one entry for each padded title above. A new group title needs an entry too, or messages
// would show it with its spaces, because ParamTitleText falls back to the string it was given. The
// order is free, as no two titles are equal.
constexpr TTitleName kTitleNames[] = {
    {kIn1, Z48_NOOP("parameters", "Entrada auxiliar 1")},
    {kIn2, Z48_NOOP("parameters", "Entrada auxiliar 2")},
    {kIn3, Z48_NOOP("parameters", "Entrada auxiliar 3")},
    {kIn4, Z48_NOOP("parameters", "Entrada auxiliar 4")},
    {kTemp, Z48_NOOP("parameters", "Temperatura")},
    {kPress, Z48_NOOP("parameters", "Pressão")},
    {kSpeed, Z48_NOOP("parameters", "Rotação")},
    {kTp, Z48_NOOP("parameters", "Relação de TP")},
    {kMaint, Z48_NOOP("parameters", "Manutenção preventiva")},
    {kOut1, Z48_NOOP("parameters", "Saída auxiliar 1")},
    {kOut2, Z48_NOOP("parameters", "Saída auxiliar 2")},
};

// Hundredths editors have no range of their own; the register bounds them.
constexpr int kHundredthsMax = 65535;
} // namespace

// For the input groups `Control` is the prefix of the button names: "ea1" + code gives ea10..ea17.
const std::array<TParamRegister, kParamCount> kParamRegisters{{
    {401, "par1", Z48_NOOP("parameters", "Tensão min. Rede"), "Volts", "", 2500, peInteger, plNone},
    {402, "par2", Z48_NOOP("parameters", "Tensão max. Rede"), "Volts", "", 2500, peInteger, plNone},
    {403, "par3", Z48_NOOP("parameters", "Estabilização Rede"), "Seg", "", 2500, peInteger, plNone},
    {404, "par4", Z48_NOOP("parameters", "Tensão min. GMG"), "Volts", "", 2500, peInteger, plNone},
    {405, "par5", Z48_NOOP("parameters", "Atraso sub-tensão"), "Seg", "", 2500, peInteger, plNone},
    {406, "par6", Z48_NOOP("parameters", "Tensão máx. GMG"), "Volts", "", 2500, peInteger, plNone},
    {407, "par7", Z48_NOOP("parameters", "Atraso sobre-tensão"), "Seg", "", 2500, peInteger,
     plNone},
    {408, "par8", Z48_NOOP("parameters", "Aquecimento"), "Seg", "", 2500, peInteger, plNone},
    {409, "par9", Z48_NOOP("parameters", "Freq. mín. GMG"), "Hertz", "", 2500, peInteger, plNone},
    {410, "par10", Z48_NOOP("parameters", "Atraso sub-freq."), "Seg", "", 2500, peInteger, plNone},
    {411, "par11", Z48_NOOP("parameters", "Freq. máx. GMG"), "Hertz", "", 2500, peInteger, plNone},
    {412, "par12", Z48_NOOP("parameters", "Atraso sobre-freq."), "Seg", "", 2500, peInteger,
     plNone},
    {413, "par13", Z48_NOOP("parameters", "Relação de TC"), "/5A", "", 2500, peInteger, plNone},
    {414, "par14", Z48_NOOP("parameters", "Carga máxima"), "Amp.", "", 2500, peInteger, plNone},
    {415, "par15", Z48_NOOP("parameters", "Tempo Sobrecarga"), "Seg", "", 2500, peInteger, plNone},
    {416, "par16", Z48_NOOP("parameters", "Tempo de espera"), "Seg", "", 2500, peInteger, plNone},
    {417, "par17", Z48_NOOP("parameters", "Tentativas de partida"), "", "", 2500, peInteger,
     plNone},
    {418, "par18", Z48_NOOP("parameters", "Tempo de partida"), "Seg", "", 2500, peInteger, plNone},
    {419, "par19", Z48_NOOP("parameters", "Pressão corte partida"), "Bar", "", kHundredthsMax,
     peHundredths, plNone},
    {420, "par20", Z48_NOOP("parameters", "Rotação corte partida"), "Rpm", "", 2500, peInteger,
     plNone},
    {421, "par21", Z48_NOOP("parameters", "Atraso  estabilização"), "Seg", "", 2500, peInteger,
     plNone},
    {422, "par22", Z48_NOOP("parameters", "Intervalo transferência"), "Seg", "", 2500, peInteger,
     plNone},
    {423, "par23", Z48_NOOP("parameters", "Pré-resfriamento"), "Seg", "", 2500, peInteger, plNone},
    {424, "ea1", kIn1, "", kIn1, 7, peInputFunction, plNone},
    {425, "par25", Z48_NOOP("parameters", "Tempo de atraso"), "Seg", kIn1, 120, peInteger, plNone},
    {426, "ea2", kIn2, "", kIn2, 7, peInputFunction, plNone},
    {427, "par27", Z48_NOOP("parameters", "Tempo de atraso"), "Seg", kIn2, 120, peInteger, plNone},
    {428, "ea3", kIn3, "", kIn3, 7, peInputFunction, plNone},
    {429, "par29", Z48_NOOP("parameters", "Tempo de atraso"), "Seg", kIn3, 120, peInteger, plNone},
    {430, "ea4", kIn4, "", kIn4, 7, peInputFunction, plNone},
    {431, "par31", Z48_NOOP("parameters", "Tempo de atraso"), "Seg", kIn4, 2500, peInteger, plNone},
    {432, "par32", kOut1, "", kOut1, 17, peListIndex, plOutputFunction},
    {433, "par33", kOut2, "", kOut2, 17, peListIndex, plOutputFunction},
    {434, "par34", Z48_NOOP("parameters", "Tempo Estrangulador"), "", "", 2500, peInteger, plNone},
    {435, "par35", Z48_NOOP("parameters", "Sensor"), "", kTemp, 3, peListIndex, plTemperature},
    {436, "par36", Z48_NOOP("parameters", "Temp. máxima (°C)"), "", kTemp, 2500, peInteger, plNone},
    {437, "par37", Z48_NOOP("parameters", "Temp. pré-aquec. (°C)"), "", kTemp, 2500, peInteger,
     plNone},
    {438, "par38", Z48_NOOP("parameters", "Atraso alarme (seg)"), "", kTemp, 2500, peInteger,
     plNone},
    {439, "par39", Z48_NOOP("parameters", "Sensor"), "", kPress, 3, peListIndex, plPressure},
    {440, "par40", Z48_NOOP("parameters", "Pressão mínima (Bar)"), "", kPress, kHundredthsMax,
     peHundredths, plNone},
    {441, "par41", Z48_NOOP("parameters", "Atraso alarme (seg)"), "", kPress, 2500, peInteger,
     plNone},
    {442, "par42", Z48_NOOP("parameters", "Sensor"), "", kSpeed, 1, peListPlusOne, plSpeed},
    {443, "par43", Z48_NOOP("parameters", "Num. dentes cremalheira"), "", kSpeed, 2500, peInteger,
     plNone},
    {444, "par44", Z48_NOOP("parameters", "Primário (Volts)"), "", kTp, 15000, peInteger, plNone},
    {445, "par45", Z48_NOOP("parameters", "Secundário (Volts)"), "", kTp, 220, peInteger, plNone},
    {446, "par46", Z48_NOOP("parameters", "Avisar quando vencer"), "", kMaint, 1, peCheckBox,
     plNone},
    {447, "par47", Z48_NOOP("parameters", "Intervalo manut. (hs)"), "", kMaint, 2500, peInteger,
     plNone},
}};

// The position is the function code stored in registers 424, 426, 428 and 430, so code 5 is
// "Reposição remota (Reset)". Moving a caption would change the meaning of codes already in a
// controller. Position 0 must stay "Desativada", the one code the dependency rules let several
// inputs share.
const std::array<std::string_view, kInputCodeCount> kInputFunctionCaptions{
    Z48_NOOP("parameters", "Desativada"),
    Z48_NOOP("parameters", "Parada de emergência"),
    Z48_NOOP("parameters", "Defeito no carregador"),
    Z48_NOOP("parameters", "Baixo nível de combustível"),
    Z48_NOOP("parameters", "Baixo nível de água"),
    Z48_NOOP("parameters", "Reposição remota (Reset)"),
    Z48_NOOP("parameters", "Partida remota"),
    Z48_NOOP("parameters", "Partida condicionada"),
};

// The item index is the register value itself: 9 in register 432 shows "Alta temperatura". The 18
// items match the Max of 17 in the rows of 432 and 433. "Estrangulador" has to stay at index 1,
// the value of kItemChoke, or the choke time would be enabled by the wrong item.
const std::array<std::string_view, 18> kOutputFunctionItems{
    Z48_NOOP("parameters", "Desativado"),
    Z48_NOOP("parameters", "Estrangulador"),
    Z48_NOOP("parameters", "Aquecedor de vela"),
    Z48_NOOP("parameters", "Grupo em \"Manual\""),
    Z48_NOOP("parameters", "Grupo em \"Automático\""),
    Z48_NOOP("parameters", "Alarme sonoro"),
    Z48_NOOP("parameters", "Falha na partida"),
    Z48_NOOP("parameters", "Sobre-frequência"),
    Z48_NOOP("parameters", "Baixa pressão do óleo"),
    Z48_NOOP("parameters", "Alta temperatura"),
    Z48_NOOP("parameters", "Sobrecarga"),
    Z48_NOOP("parameters", "Sub-frequência"),
    Z48_NOOP("parameters", "Tensão anormal do grupo"),
    Z48_NOOP("parameters", "Tensão do grupo presente"),
    Z48_NOOP("parameters", "Tensão da rede presente"),
    Z48_NOOP("parameters", "Motor funcionando"),
    Z48_NOOP("parameters", "Saída válv. conbustível"),
    Z48_NOOP("parameters", "Saída motor de partida"),
};

// Index 3 must remain the PT100 item, because kItemPt100 is compared with the selected index to
// enable registers 436 and 437.
const std::array<std::string_view, 4> kTemperatureSensorItems{
    Z48_NOOP("parameters", "Desativado"), Z48_NOOP("parameters", "Termostato Aberto"),
    Z48_NOOP("parameters", "Termostato Fechado"), Z48_NOOP("parameters", "Sensor PT100")};
// Index 3 must remain the 0-10 Bar item, because kItemPressure010 is compared with the selected
// index to enable the pressure limits in 419 and 440.
const std::array<std::string_view, 4> kPressureSensorItems{
    Z48_NOOP("parameters", "Desativado"), Z48_NOOP("parameters", "Pressostato Aberto"),
    Z48_NOOP("parameters", "Pressostato Fechado"), Z48_NOOP("parameters", "Sensor 0-10 Bar")};
// Unlike the other lists, this one is stored one higher than its index: register 442 holds 1 for
// the generator frequency and 2 for the magnetic pickup. kItemMagneticPickup and the row's Max of
// 1 both refer to the index, not to the register value.
const std::array<std::string_view, 2> kSpeedSensorItems{
    Z48_NOOP("parameters", "Frequência do gerador"), Z48_NOOP("parameters", "Pickup magnético")};

// Finds the row by arithmetic rather than by search, which holds as long as the table has one row
// per register in ascending order without gaps. Register 424, for example, is row 23, the first
// input group.
const TParamRegister &ParamRegister(std::uint16_t reg) {
  // Must come before ParamIndex: for register 400 the subtraction gives -1, which becomes a huge
  // std::size_t, and operator[] does not check its index.
  if (reg < kParamFirstRegister || reg > kParamLastRegister)
    throw std::out_of_range("register outside the parameter block");
  return kParamRegisters[ParamIndex(reg)];
}

// The span refers to the constant arrays above, so it stays valid for the whole run and nothing is
// copied. Its size is what the page uses to decide whether a register value or an index has an
// item.
std::span<const std::string_view> ParamListItems(TParamList list) {
  switch (list) {
  case plOutputFunction:
    return kOutputFunctionItems;
  case plTemperature:
    return kTemperatureSensorItems;
  case plPressure:
    return kPressureSensorItems;
  case plSpeed:
    return kSpeedSensorItems;
  // Rows that are not lists carry plNone and leave the switch for the empty span below. With no
  // default label, a compiler can warn when a new TParamList value has no case here.
  case plNone:
    break;
  }
  // A size of 0 means that no index is valid for such a row.
  return {};
}

// Keyed by register number rather than stored in TParamRegister, since just three of the 47 rows
// have a tooltip.
std::string_view ParamTooltip(std::uint16_t reg) {
  switch (reg) {
  case 401:
    return Z48_NOOP("parameters", "Tensão mínima aceitável para a rede");
  case 402:
    return Z48_NOOP("parameters", "Tensão máxima aceitável para a rede");
  case 416:
    return Z48_NOOP("parameters",
                    "Tempo que o grupo gerador irá esperar para partir após a falta da rede");
  // Gives a default view, whose data() is null, rather than an empty literal; test it with empty()
  // before using the pointer.
  default:
    return {};
  }
}

// Passes on the pointer alone, so the length of the view is lost. The argument must therefore be a
// complete table string: a substring would run on to the end of its literal, and a view of a
// temporary string could leave the pointer dangling.
z48::TText ParamText(std::string_view tableText) {
  return z48::TText(kParamTextContext, tableText.data());
}

// Accepts plain captions as well as group titles, so a caller can pass a row's Caption without
// knowing which it is: " Saída auxiliar 1 " gives "Saída auxiliar 1", while "Sensor" is not in the
// table and comes back as it is.
z48::TText ParamTitleText(std::string_view title) {
  // A linear scan is enough for a table of eleven short titles.
  for (const TTitleName &t : kTitleNames)
    if (t.Title == title)
      return z48::TText(kParamTextContext, t.Name);
  return ParamText(title);
}

} // namespace panel
