// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/measurement_pages.h"

#include <cstdio>

#include "panel/lcd/lcd_number_format.h"

namespace panel {
namespace {

// Composes the two text lines of one LCD page from the register image. ComposeMeasurementPage
// picks the page by number and reads its registers through a builder made for that call, which
// pairs the state with the decimal separator. The builder formats single values and the line
// layouts that several pages share, while the free functions above the composer handle the hour
// meter and the version and serial texts. Column widths and literal spaces do the alignment, and
// no step trims or pads the finished line, so a changed width shifts what follows it.
class TPageBuilder {
public:
  TPageBuilder(const TControllerState &state, char separator)
      : state_(state), separator_(separator) {}

  std::uint16_t Reg(unsigned reg) const { return state_.Regs[reg]; }
  // Reinterprets the 16 bits as two's complement: a register holding 65451 reads as -85, which
  // Hundredths then shows as "-0,85".
  std::int16_t Signed(unsigned reg) const { return static_cast<std::int16_t>(Reg(reg)); }

  std::string Tenths(std::int64_t value) const { return OneDecimal(value, separator_); }
  std::string Hundredths(std::int64_t value) const { return TwoDecimals(value, separator_); }

  // Head value of the voltage pages (frequency, unaligned), the voltage mark, three voltages.
  std::string VoltageLine(unsigned frequency, unsigned first) const {
    // The frequency is not padded, so the line grows with it: 600 gives "60,0" and 4 + 1 + 15 = 20
    // characters, while 95 gives "9,5" and 19. A five-digit voltage fills its column and touches
    // its neighbour.
    return Tenths(Reg(frequency)) + "|" + RightAligned(std::to_string(Reg(first)), 5) +
           RightAligned(std::to_string(Reg(first + 1)), 5) +
           RightAligned(std::to_string(Reg(first + 2)), 5);
  }

  // Three per-phase powers in tenths, the first in six columns, the others in seven.
  std::string PhaseTenths(unsigned first, bool isSigned) const {
    // Both arms promote to int, so a negative reading keeps its sign before it is widened to 64
    // bits.
    auto value = [&](unsigned reg) -> std::int64_t { return isSigned ? Signed(reg) : Reg(reg); };
    // The widths 6 + 7 + 7 fill 20 cells. The largest unsigned reading, 65535, is "6553,5" and
    // just fits the narrow first column.
    return RightAligned(Tenths(value(first)), 6) + RightAligned(Tenths(value(first + 1)), 7) +
           RightAligned(Tenths(value(first + 2)), 7);
  }

  const TControllerState &State() const { return state_; }

private:
  // Held by reference, so the state must outlive the builder.
  const TControllerState &state_;
  char separator_;
};

// Joins the two registers into seconds and splits them: high 1 and low 0 make 65536 s, which is 18
// h with 736 s left, shown as 00018:12:16 between the padding spaces.
std::string HourMeter(std::uint16_t high, std::uint16_t low) {
  // A count of seconds: read unsigned, so a count past 2^31 still shows digits, not minus signs.
  const std::uint32_t seconds = (static_cast<std::uint32_t>(high) << 16) | low;
  // Can reach 1193046, but FiveDigits keeps the last five digits, so the display starts again from
  // 00000 at 100000 hours.
  const std::uint32_t hours = seconds / 3600;
  const std::uint32_t rest = seconds % 3600;
  return "    " + FiveDigits(hours) + ":" + TwoDigits(rest / 60) + ":" + TwoDigits(rest % 60) +
         "     ";
}

// Takes its own copy because it edits the text in place. One replacement is enough, as TwoDecimals
// writes a single separator; with a point as separator nothing is found and the text passes
// unchanged.
std::string VersionTitle(std::string version) {
  // The title always shows a point, whatever the regional separator.
  if (const auto comma = version.find(','); comma != std::string::npos) {
    version[comma] = '.';
  }
  return "Z48Plus  Versao " + version;
}

// Prints the raw version register, so 210 appears as "210" without a point. An ident of 123
// becomes 60123 and is printed as "060123".
std::string IdentLine(std::uint16_t version, std::uint16_t ident) {
  // The largest number is 65535 + 60000 = 125535, so six digits and the terminator fit.
  char six[8];
  std::snprintf(six, sizeof six, "%06u", static_cast<unsigned>(ident) + 60000U);
  return "   Z48P" + std::to_string(version) + "-" + six;
}

} // namespace

TLcdLines ComposeMeasurementPage(std::uint8_t page, const TControllerState &state, char separator,
                                 std::string_view webAddress) {
  const TPageBuilder b(state, separator);
  switch (page) {
  case 2:
    // VoltageLine gets only the first voltage register and reads the next two by adding 1 and 2,
    // so the three phases must stay adjacent in the register map. PhaseTenths relies on the same
    // layout.
    return {"V Rede R-N  S-N  T-N", b.VoltageLine(kRegMainsFrequency, kRegMainsVoltageRN)};
  case 3:
    return {"V Rede R-S  S-T  T-R", b.VoltageLine(kRegMainsFrequency, kRegMainsVoltageRS)};
  case 4:
    return {"V GMG  U-N  V-N  W-N", b.VoltageLine(kRegGenFrequency, kRegGenVoltageUN)};
  case 5:
    return {"V GMG  U-V  V-W  W-U", b.VoltageLine(kRegGenFrequency, kRegGenVoltageUV)};
  case 6:
    return {"Carga [L1] [L2] [L3]", " [A] " +
                                        RightAligned(std::to_string(b.Reg(kRegCurrentL1)), 5) +
                                        RightAligned(std::to_string(b.Reg(kRegCurrentL2)), 5) +
                                        RightAligned(std::to_string(b.Reg(kRegCurrentL3)), 5)};
  case 7:
    return {"Potencia Ativa  (kW)", b.PhaseTenths(kRegActivePowerL1, true)};
  case 8:
    return {"Pot. Reativa  (kVAr)", b.PhaseTenths(kRegReactivePowerL1, true)};
  case 9:
    // Apparent power is read unsigned, unlike pages 7 and 8: a register of 65535 shows as 6553,5
    // on this page and as -0,1 on those.
    return {"Pot. Aparente  (kVA)", b.PhaseTenths(kRegApparentPowerL1, false)};
  case 10:
    // Five columns just hold a negative factor such as "-0,85", so the first value can start at
    // the left edge.
    return {"Fat. Potencia (Cos})", RightAligned(b.Hundredths(b.Signed(kRegPowerFactorL1)), 5) +
                                        RightAligned(b.Hundredths(b.Signed(kRegPowerFactorL2)), 7) +
                                        RightAligned(b.Hundredths(b.Signed(kRegPowerFactorL3)), 7)};
  case 11:
    return {"Potencia Ativa Total",
            "     " + RightAligned(b.Tenths(b.Signed(kRegTotalActivePower)), 6) + " kW"};
  case 12:
    return {" Pot. Reativa Total ",
            "    " + RightAligned(b.Tenths(b.Signed(kRegTotalReactivePower)), 6) + " kVAr"};
  case 13:
    return {"Pot. Aparente Total",
            "    " + RightAligned(b.Tenths(b.Reg(kRegTotalApparentPower)), 6) + " kVA"};
  case 14:
    return {"Fator de Pot. Total",
            "      " + RightAligned(b.Hundredths(b.Signed(kRegTotalPowerFactor)), 6)};
  case 15:
    return {" Tensao da Bateria  ", "     " + b.Tenths(b.Reg(kRegBatteryVoltage)) + " Volts"};
  case 16: {
    const std::uint16_t rpm = b.Reg(kRegEngineSpeed);
    // With one space fewer up to 500, a three-digit speed starts in the same cell as a four-digit
    // one: 450 gets five spaces and one of padding, 1800 gets six. Above 9999 only the last four
    // digits remain.
    return {"  Rotacao do Motor  ",
            std::string(rpm > 500 ? 6 : 5, ' ') + RightAligned(std::to_string(rpm), 4) + " Rpm  "};
  }
  case 17:
    return {"  Pressao do Oleo   ", "      " + b.Hundredths(b.Reg(kRegOilPressure)) + " Bar   "};
  case 18:
    return {"Temperatura da Agua ",
            "        " + std::to_string(b.Reg(kRegWaterTemperature)) + "~" + "C   "};
  case 19:
    return {"  Horimetro Geral  ", HourMeter(b.Reg(kRegHourMeterHigh), b.Reg(kRegHourMeterLow))};
  case 20:
    return {"Partidas Acumuladas", "       " + FiveDigits(b.Reg(kRegEngineStarts)) + "     "};
  case 21:
    // The date comes from the decoded state fields and only the hours from a register. With
    // two-digit fields the line is 8 + 7 + 5 = 20 characters; a year of 100 or more would lengthen
    // it, as TwoDigits does not cut.
    return {" Proxima Manutencao ", TwoDigits(state.MaintDay) + "/" + TwoDigits(state.MaintMonth) +
                                        "/" + TwoDigits(state.MaintYear) +
                                        " ou Hr=" + FiveDigits(b.Reg(kRegMaintenanceHours))};
  case 22:
    // Formats the version with the regional separator first, and VersionTitle then forces the
    // point: 210 becomes "2,10" and then "2.10", which makes the title exactly 20 characters.
    return {VersionTitle(b.Hundredths(b.Reg(kRegFirmwareVersion))),
            "   " + std::string(webAddress)};
  case 23:
    return {"  Serie: Z48P" + FiveDigits(b.Reg(kRegSerialNumber)),
            IdentLine(b.Reg(kRegFirmwareVersion), b.Reg(kRegIdentNumber))};
  default:
    return {};
  }
}

} // namespace panel
