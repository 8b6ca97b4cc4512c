// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_block.h"

#include <stdexcept>

namespace panel {

namespace {
// Describes the parameter block as constant tables and gives access to them by register number.
// ParamRegister returns a register's row; the row's Encoding tells how its value is read, and its
// List, passed to ParamListItems, leads to the texts of a drop-down list. The tables are
// positional: rows are found by their distance from the first register, and item texts by the
// value they stand for. Rows must therefore stay in register order without gaps, and items may not
// be reordered freely.
constexpr std::string_view kIn1 = " Entrada auxiliar 1 ";
// An input's title is both the caption of its function row and the group of its function and delay
// rows, as in 426 and 427. One constant keeps these texts identical.
constexpr std::string_view kIn2 = " Entrada auxiliar 2 ";
constexpr std::string_view kIn3 = " Entrada auxiliar 3 ";
constexpr std::string_view kIn4 = " Entrada auxiliar 4 ";
// Group of rows 435 to 438. The spaces around the titles are part of the text, so a comparison
// with a group title must include them.
constexpr std::string_view kTemp = " Temperatura  ";
constexpr std::string_view kPress = " Pressão  ";
constexpr std::string_view kSpeed = " Rotação ";
constexpr std::string_view kTp = " Relação de TP ";
constexpr std::string_view kMaint = " Manutenção preventiva ";
// Caption and group of a single row, 432, since an output has no delay register beside it.
constexpr std::string_view kOut1 = " Saída auxiliar 1 ";
constexpr std::string_view kOut2 = " Saída auxiliar 2 ";

// Hundredths editors have no range of their own; the register bounds them.
constexpr int kHundredthsMax = 65535;
} // namespace

// For the input groups `Control` is the prefix of the button names: "ea1" + code gives ea10..ea17.
const std::array<TParamRegister, kParamCount> kParamRegisters{{
    {401, "par1", "Tensão min. Rede", "Volts", "", 2500, peInteger, plNone},
    {402, "par2", "Tensão max. Rede", "Volts", "", 2500, peInteger, plNone},
    {403, "par3", "Estabilização Rede", "Seg", "", 2500, peInteger, plNone},
    {404, "par4", "Tensão min. GMG", "Volts", "", 2500, peInteger, plNone},
    {405, "par5", "Atraso sub-tensão", "Seg", "", 2500, peInteger, plNone},
    {406, "par6", "Tensão máx. GMG", "Volts", "", 2500, peInteger, plNone},
    {407, "par7", "Atraso sobre-tensão", "Seg", "", 2500, peInteger, plNone},
    {408, "par8", "Aquecimento", "Seg", "", 2500, peInteger, plNone},
    {409, "par9", "Freq. mín. GMG", "Hertz", "", 2500, peInteger, plNone},
    {410, "par10", "Atraso sub-freq.", "Seg", "", 2500, peInteger, plNone},
    {411, "par11", "Freq. máx. GMG", "Hertz", "", 2500, peInteger, plNone},
    {412, "par12", "Atraso sobre-freq.", "Seg", "", 2500, peInteger, plNone},
    {413, "par13", "Relação de TC", "/5A", "", 2500, peInteger, plNone},
    {414, "par14", "Carga máxima", "Amp.", "", 2500, peInteger, plNone},
    {415, "par15", "Tempo Sobrecarga", "Seg", "", 2500, peInteger, plNone},
    {416, "par16", "Tempo de espera", "Seg", "", 2500, peInteger, plNone},
    {417, "par17", "Tentativas de partida", "", "", 2500, peInteger, plNone},
    {418, "par18", "Tempo de partida", "Seg", "", 2500, peInteger, plNone},
    {419, "par19", "Pressão corte partida", "Bar", "", kHundredthsMax, peHundredths, plNone},
    {420, "par20", "Rotação corte partida", "Rpm", "", 2500, peInteger, plNone},
    {421, "par21", "Atraso  estabilização", "Seg", "", 2500, peInteger, plNone},
    {422, "par22", "Intervalo transferência", "Seg", "", 2500, peInteger, plNone},
    {423, "par23", "Pré-resfriamento", "Seg", "", 2500, peInteger, plNone},
    {424, "ea1", kIn1, "", kIn1, 7, peInputFunction, plNone},
    {425, "par25", "Tempo de atraso", "Seg", kIn1, 120, peInteger, plNone},
    {426, "ea2", kIn2, "", kIn2, 7, peInputFunction, plNone},
    {427, "par27", "Tempo de atraso", "Seg", kIn2, 120, peInteger, plNone},
    {428, "ea3", kIn3, "", kIn3, 7, peInputFunction, plNone},
    {429, "par29", "Tempo de atraso", "Seg", kIn3, 120, peInteger, plNone},
    {430, "ea4", kIn4, "", kIn4, 7, peInputFunction, plNone},
    {431, "par31", "Tempo de atraso", "Seg", kIn4, 2500, peInteger, plNone},
    {432, "par32", kOut1, "", kOut1, 17, peListIndex, plOutputFunction},
    {433, "par33", kOut2, "", kOut2, 17, peListIndex, plOutputFunction},
    {434, "par34", "Tempo Estrangulador", "", "", 2500, peInteger, plNone},
    {435, "par35", "Sensor", "", kTemp, 3, peListIndex, plTemperature},
    {436, "par36", "Temp. máxima (°C)", "", kTemp, 2500, peInteger, plNone},
    {437, "par37", "Temp. pré-aquec. (°C)", "", kTemp, 2500, peInteger, plNone},
    {438, "par38", "Atraso alarme (seg)", "", kTemp, 2500, peInteger, plNone},
    {439, "par39", "Sensor", "", kPress, 3, peListIndex, plPressure},
    {440, "par40", "Pressão mínima (Bar)", "", kPress, kHundredthsMax, peHundredths, plNone},
    {441, "par41", "Atraso alarme (seg)", "", kPress, 2500, peInteger, plNone},
    {442, "par42", "Sensor", "", kSpeed, 1, peListPlusOne, plSpeed},
    {443, "par43", "Num. dentes cremalheira", "", kSpeed, 2500, peInteger, plNone},
    {444, "par44", "Primário (Volts)", "", kTp, 15000, peInteger, plNone},
    {445, "par45", "Secundário (Volts)", "", kTp, 220, peInteger, plNone},
    {446, "par46", "Avisar quando vencer", "", kMaint, 1, peCheckBox, plNone},
    {447, "par47", "Intervalo manut. (hs)", "", kMaint, 2500, peInteger, plNone},
}};

// The position is the code stored in the input's register, so moving a caption changes what an
// existing controller setting means. Position 0 must stay the inactive choice, because the
// exclusion rule between inputs skips code 0. A missing string would not stop compilation; it
// would leave an empty caption at the end.
const std::array<std::string_view, kInputCodeCount> kInputFunctionCaptions{
    "Desativada",
    "Parada de emergência",
    "Defeito no carregador",
    "Baixo nível de combustível",
    "Baixo nível de água",
    "Reposição remota (Reset)",
    "Partida remota",
    "Partida condicionada",
};

// The position is the value of registers 432 and 433. "Estrangulador" must stay at position 1,
// where kItemChoke expects it. The parameter page checks values against the size of this table and
// not against the row's Max of 17, so a new item needs the declared size of 18 raised, and Max
// kept in step.
const std::array<std::string_view, 18> kOutputFunctionItems{
    "Desativado",
    "Estrangulador",
    "Aquecedor de vela",
    "Grupo em \"Manual\"",
    "Grupo em \"Automático\"",
    "Alarme sonoro",
    "Falha na partida",
    "Sobre-frequência",
    "Baixa pressão do óleo",
    "Alta temperatura",
    "Sobrecarga",
    "Sub-frequência",
    "Tensão anormal do grupo",
    "Tensão do grupo presente",
    "Tensão da rede presente",
    "Motor funcionando",
    "Saída válv. conbustível",
    "Saída motor de partida",
};

// Position 3 must stay the PT100 sensor: kItemPt100 points at it to enable the temperature limits.
const std::array<std::string_view, 4> kTemperatureSensorItems{"Desativado", "Termostato Aberto",
                                                              "Termostato Fechado", "Sensor PT100"};
// Position 3 must stay the 0-10 bar sensor: kItemPressure010 points at it to enable the pressure
// limits.
const std::array<std::string_view, 4> kPressureSensorItems{
    "Desativado", "Pressostato Aberto", "Pressostato Fechado", "Sensor 0-10 Bar"};
// Register 442 holds the position plus one: 1 for the generator frequency, 2 for the magnetic
// pickup. kItemMagneticPickup is the position, 1, and not the register value.
const std::array<std::string_view, 2> kSpeedSensorItems{"Frequência do gerador",
                                                        "Pickup magnético"};

// Returns a reference into the constant table, so it stays valid and needs no copy.
const TParamRegister &ParamRegister(std::uint16_t reg) {
  // Must come before ParamIndex, which only subtracts: register 400 would give -1, converted to a
  // huge unsigned index.
  if (reg < kParamFirstRegister || reg > kParamLastRegister)
    throw std::out_of_range("register outside the parameter block");
  // Register 419, for example, gives index 18, the nineteenth row.
  return kParamRegisters[ParamIndex(reg)];
}

// The span views the constant table itself, so nothing is copied and the caller may keep it.
std::span<const std::string_view> ParamListItems(TParamList list) {
  switch (list) {
  // Both output registers share this table, so an edit shows in both lists.
  case plOutputFunction:
    return kOutputFunctionItems;
  case plTemperature:
    return kTemperatureSensorItems;
  case plPressure:
    return kPressureSensorItems;
  case plSpeed:
    return kSpeedSensorItems;
  case plNone:
    break;
  }
  // With no items, every index is out of range, so the parameter page treats any value for such a
  // list as no selection.
  return {};
}

// Unlike ParamRegister, accepts any number, inside the block or not, without throwing. The views
// point at string literals and stay valid.
std::string_view ParamTooltip(std::uint16_t reg) {
  switch (reg) {
  case 401:
    return "Tensão mínima aceitável para a rede";
  case 402:
    return "Tensão máxima aceitável para a rede";
  case 416:
    return "Tempo que o grupo gerador irá esperar para partir após a falta da rede";
  default:
    return {};
  }
}

} // namespace panel
