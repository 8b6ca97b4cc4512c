// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_set_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "paramset/param_text.h"
#include "paramset_fixture.h"

namespace paramset {
namespace {

using nlohmann::json;

// Follows a parameter set into JSON text and back. The first test fixes the layout a person reads,
// the next ones send the values of the editors and lists through save and open and expect an equal
// set. The damage tests then save a good set, spoil its text in one way each, and expect the error
// to name the field and give the exact message. The last tests cover the tolerance for either
// decimal separator and the refusal to save a badly encoded name. Saving takes the separator as an
// argument, while opening has to cope with both without being told.
TEST(ParamSetJson, KeepsWhatAPersonReads) {
  // The output is compared as parsed JSON, so spacing and key order play no part here.
  const json j = json::parse(ParamSetToJson(test::TypicalSet(), ','));
  EXPECT_EQ(j["format"], "z48plus-parametros");
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["saved"], "2026-12-21T04:30:00Z");
  // nlohmann::json turns a list of string-and-value pairs into an object. Comparing whole objects
  // also catches an extra key, which checks on single fields would miss.
  EXPECT_EQ(j["unit"], json({{"name", "Gerador São José"}, {"address", 7}}));
  EXPECT_EQ(j["controller"]["identification"],
            json({{"register", 1}, {"raw", 123}, {"text", "060123"}}));
  EXPECT_EQ(j["controller"]["firmware"], json({{"register", 2}, {"raw", 210}, {"text", "2.10"}}));
  EXPECT_EQ(j["controller"]["serial"], json({{"register", 3}, {"raw", 4567}, {"text", "04567"}}));
  // Entry n belongs to register 401 + n, so index 18 is 419 and index 45 is 446.
  ASSERT_EQ(j["parameters"].size(), 47u);
  EXPECT_EQ(j["parameters"][0], json({{"register", 401},
                                      {"raw", 180},
                                      {"text", "180"},
                                      {"caption", "Tensão min. Rede"},
                                      {"unit", "Volts"}}));
  EXPECT_EQ(j["parameters"][18]["text"], "2,13");
  EXPECT_EQ(j["parameters"][18]["unit"], "Bar");
  // List entries keep the "unit" key with an empty text, so all entries have the same five keys.
  EXPECT_EQ(j["parameters"][23], json({{"register", 424},
                                       {"raw", 1},
                                       {"text", "Parada de emergência"},
                                       {"caption", "Entrada auxiliar 1"},
                                       {"unit", ""}}));
  EXPECT_EQ(j["parameters"][24]["caption"], "Entrada auxiliar 1: Tempo de atraso");
  EXPECT_EQ(j["parameters"][31]["text"], "Alarme sonoro");
  EXPECT_EQ(j["parameters"][41]["text"], "Pickup magnético");
  EXPECT_EQ(j["parameters"][45]["text"], "Sim");
}

// Every register at the ends of what its control holds, under both decimal separators.
TEST(ParamSetJson, EveryValueSurvivesSaveAndOpen) {
  for (const bool high : {false, true}) {
    TParamSet set = test::TypicalSet();
    for (const panel::TParamRegister &r : panel::kParamRegisters) {
      const std::size_t i = panel::ParamIndex(r.Register);
      const auto items = static_cast<std::uint16_t>(panel::ParamListItems(r.List).size());
      switch (r.Encoding) {
      case panel::peInteger:
        set.Values[i] = high ? static_cast<std::uint16_t>(r.Max) : 0;
        break;
      case panel::peHundredths:
        set.Values[i] = high ? 65535 : 0;
        break;
      case panel::peInputFunction:
        set.Values[i] = high ? static_cast<std::uint16_t>(4 + i % 4) : 0; // four different codes
        break;
      case panel::peListIndex:
        // This encoding counts items from 0, so the last one is the item count minus 1, and "no
        // item" needs a value outside the list.
        set.Values[i] = high ? static_cast<std::uint16_t>(items - 1) : 65535; // 65535: no item
        break;
      case panel::peListPlusOne:
        // Here items count from 1 and 0 means no item, so the highest valid value is the item
        // count itself.
        set.Values[i] = high ? items : 0;
        break;
      case panel::peCheckBox:
        set.Values[i] = high ? 2 : 1;
        break;
      }
    }
    for (const char separator : {',', '.'}) {
      SCOPED_TRACE(std::string(high ? "high" : "low") + " values, separator " + separator);
      // Only the saving side knows the separator; the reader must recover the same words from
      // either form.
      EXPECT_EQ(ParamSetFromJson(ParamSetToJson(set, separator)), set);
    }
  }
}

// Whole files through save and open, 2501 of them: file k holds in each register the k-th value
// its control can hold, so every integer of every editor up to 2500, every input code and every
// list item (and "no item") passes through a file; 444 (up to 15000) goes in steps of 6 to its
// maximum, and the decimals take 2501 values spread over their whole range (the test below
// takes all of them through the page).
TEST(ParamSetJson, EveryEditorValueSurvivesAFile) {
  TParamSet set = test::TypicalSet();
  for (unsigned k = 0; k <= 2500; ++k) {
    for (const panel::TParamRegister &r : panel::kParamRegisters) {
      const std::size_t i = panel::ParamIndex(r.Register);
      const auto items = static_cast<unsigned>(panel::ParamListItems(r.List).size());
      unsigned v = 0;
      switch (r.Encoding) {
      case panel::peInteger:
        // Multiplying before dividing keeps the steps exact: with a maximum of 15000, k = 1 gives
        // 6 and k = 2500 gives 15000. Smaller ranges wrap around instead: with a maximum of 120, k
        // = 120 gives 120 and k = 121 starts again at 0.
        v = r.Max > 2500 ? k * static_cast<unsigned>(r.Max) / 2500
                         : k % (static_cast<unsigned>(r.Max) + 1);
        break;
      case panel::peHundredths:
        // The largest product, 2500 x 26214 = 65535000, fits in 32 bits. The multiplier shares
        // only the factor 2 with 65536, so values repeat after 32768 steps, far beyond the 2501
        // used. Adding the index gives the two decimal registers different words in the same file.
        v = (k * 26214u + i) % 65536u; // 26214 = 2 x 13107 (odd): distinct, scattered over 0..65535
        break;
      case panel::peInputFunction:
        // All inputs get the same code within one file, so opening must accept duplicate
        // functions; that rule belongs to the merge, not to the file format.
        v = k % 8;
        break;
      case panel::peListIndex:
        // The extra step stands for "no item": with 3 items, k = 0 to 3 gives 0, 1, 2 and then
        // 65535.
        v = k % (items + 1) == items ? 65535u : k % (items + 1);
        break;
      case panel::peListPlusOne:
        v = k % (items + 1);
        break;
      case panel::peCheckBox:
        v = 1 + k % 2;
        break;
      }
      set.Values[i] = static_cast<std::uint16_t>(v);
    }
    const char separator = k % 2 ? '.' : ',';
    // Stops at the first file that fails, as later ones would mostly repeat the same message.
    ASSERT_EQ(ParamSetFromJson(ParamSetToJson(set, separator)), set) << "file " << k;
  }
}

// The two decimal editors: every register word is shown as its own digits and written back.
TEST(ParamSetJson, EveryHundredthsValueSurvives) {
  // The casts give both list elements the type std::uint16_t; plain literals would be int and
  // would not match the loop variable. The raw counter below is wider than a register word,
  // because a 16-bit one would wrap to 0 after 65535 and never end the loop.
  for (const std::uint16_t reg : {std::uint16_t{419}, std::uint16_t{440}})
    for (const char separator : {',', '.'})
      for (unsigned raw = 0; raw <= 65535; ++raw) {
        const auto word = static_cast<std::uint16_t>(raw);
        std::string text = ParamValueText(reg, word, separator).Portuguese();
        // The separator must stand third from the end, which means exactly two decimals: "2,13"
        // has 4 characters and its separator at position 1.
        ASSERT_EQ(text.size() - 3, text.find(separator)) << text;
        // Without the separator the digits are the raw word again: "2,13" becomes 213, and a
        // padded "0,05" becomes "005", which stoul reads in base 10 as 5.
        text.erase(text.size() - 3, 1);
        ASSERT_EQ(std::stoul(text), raw) << reg;
        ASSERT_TRUE(ParamShowable(reg, word)) << reg << " " << raw;
      }
}

// One way to spoil a saved file and the error expected from it. The field is a path such as
// parameters[3].raw, with indexes from 0, and is empty when the fault concerns the file as a
// whole.
struct TDamage {
  const char *name;
  std::function<void(std::string &)> damage; // on the file's text
  const char *field;
  const char *message;
};

// Edits the parsed file and writes it back, for damage that keeps the JSON well formed.
std::function<void(std::string &)> Edit(std::function<void(json &)> edit) {
  // The edit is captured by value because the returned function runs long after this call has
  // ended. nlohmann::json keeps object keys sorted, so the rewritten text has its fields in
  // another order than the saved one, and the reader must not depend on that order.
  return [edit](std::string &text) {
    json j = json::parse(text);
    edit(j);
    text = j.dump(2);
  };
}

// Works on the bytes, for damage that Edit cannot produce: broken syntax does not survive a parse
// and dump, and dump throws on text that is not UTF-8. Only the first occurrence changes.
std::function<void(std::string &)> Replace(std::string from, std::string to) {
  return [from, to](std::string &text) {
    const auto at = text.find(from);
    // Guards against a pattern that no longer occurs in the saved text. The assertion leaves just
    // this lambda, so the caller goes on with the text unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
}

// Byte offsets count from 1: the comma after "version": 1 is byte 51 ("{\n" 2, the format line
// 34, then 15), the first byte of "São" in the name is byte 122.
class ParamSetDamage : public ::testing::TestWithParam<TDamage> {};

TEST_P(ParamSetDamage, IsRefusedNamingTheField) {
  std::string text = ParamSetToJson(test::TypicalSet(), ',');
  GetParam().damage(text);
  try {
    // Only the module's own error type is caught below; an exception of the JSON library that got
    // through would fail the test.
    ParamSetFromJson(text);
    FAIL() << "opened";
  } catch (const TParamSetError &e) {
    EXPECT_EQ(e.Field(), GetParam().field);
    // Both sides are char pointers, so the contents have to be compared; EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// Several rows also fix which check comes first. Setting entry 5 to register 401 leaves 406
// missing as well, yet the duplicate is what gets reported. Raw 8 for an input no longer fits the
// saved text, but the range is the complaint. Numbers are judged before being narrowed to 16 bits:
// -1 and 18446744073709551615 appear in full in their messages instead of wrapping. The truncated
// file ends inside the string "2,13", just after its comma, so the field being read is still
// known.
INSTANTIATE_TEST_SUITE_P(
    Files, ParamSetDamage,
    ::testing::Values(
        TDamage{"Truncated", [](std::string &t) { t.resize(t.find("\"2,13\"") + 3); },
                "parameters[18].text",
                "O arquivo está incompleto: termina no meio do conteúdo (campo "
                "“parameters[18].text”)."},
        TDamage{"Empty", [](std::string &t) { t.clear(); }, "", "O arquivo está vazio."},
        TDamage{"Blank", [](std::string &t) { t = " \n\t\r\n"; }, "", "O arquivo está vazio."},
        TDamage{"NotJson", Replace("\"version\": 1,", "\"version\": 1;"), "version",
                "O arquivo não é JSON válido no byte 51 (campo “version”)."},
        TDamage{"NumberTooLarge", Replace("\"version\": 1,", "\"version\": 1e999,"), "version",
                "O arquivo tem um número grande demais (campo “version”)."},
        TDamage{"NameNotUtf8", Replace("São", "S\xe3o"), "unit.name",
                "O arquivo tem texto que não é UTF-8 no byte 122 (campo “unit.name”)."},
        TDamage{"RootArray", [](std::string &t) { t = "[1, 2]"; }, "",
                "O arquivo não é um conjunto de parâmetros: o JSON deve ser um objeto, mas é "
                "uma lista."},
        TDamage{"OtherFormat", Edit([](json &j) { j["format"] = "outro"; }), "format",
                "O arquivo não é um conjunto de parâmetros do Z48Plus (campo “format”)."},
        TDamage{"FutureVersion", Edit([](json &j) { j["version"] = 2; }), "version",
                "O arquivo é da versão 2 do formato, mais nova que a deste programa (1). "
                "Atualize o programa para abri-lo."},
        TDamage{"VersionZero", Edit([](json &j) { j["version"] = 0; }), "version",
                "O campo “version” vale 0; deve ser de 1 a 1."},
        TDamage{"VersionText", Edit([](json &j) { j["version"] = "1"; }), "version",
                "O campo “version” deve ser um número inteiro, mas é um texto."},
        TDamage{"NoVersion", Edit([](json &j) { j.erase("version"); }), "version",
                "Falta o campo “version”."},
        TDamage{"BadTime", Edit([](json &j) { j["saved"] = "2026-02-30T04:30:00Z"; }), "saved",
                "O campo “saved” deve trazer data e hora UTC como 2026-12-21T04:30:00Z."},
        TDamage{"UnitArray", Edit([](json &j) { j["unit"] = json::array(); }), "unit",
                "O campo “unit” deve ser um objeto, mas é uma lista."},
        TDamage{"AddressZero", Edit([](json &j) { j["unit"]["address"] = 0; }), "unit.address",
                "O campo “unit.address” vale 0; deve ser de 1 a 247."},
        TDamage{"NameNumber", Edit([](json &j) { j["unit"]["name"] = 5; }), "unit.name",
                "O campo “unit.name” deve ser um texto, mas é um número."},
        TDamage{"SerialMissing", Edit([](json &j) { j["controller"].erase("serial"); }),
                "controller.serial", "Falta o campo “controller.serial”."},
        TDamage{
            "FirmwareRegister", Edit([](json &j) { j["controller"]["firmware"]["register"] = 3; }),
            "controller.firmware.register", "O campo “controller.firmware.register” deve ser 2."},
        TDamage{"ParametersObject", Edit([](json &j) { j["parameters"] = json::object(); }),
                "parameters", "O campo “parameters” deve ser uma lista, mas é um objeto."},
        TDamage{"Value70000", Edit([](json &j) { j["parameters"][3]["raw"] = 70000; }),
                "parameters[3].raw",
                "O campo “parameters[3].raw” vale 70000; deve ser de 0 a 65535."},
        TDamage{"ValueNegative", Edit([](json &j) { j["parameters"][3]["raw"] = -1; }),
                "parameters[3].raw", "O campo “parameters[3].raw” vale -1; deve ser de 0 a 65535."},
        TDamage{"ValueHuge",
                Edit([](json &j) { j["parameters"][3]["raw"] = 18446744073709551615u; }),
                "parameters[3].raw",
                "O campo “parameters[3].raw” vale 18446744073709551615; deve ser de 0 a 65535."},
        TDamage{"ValueFraction", Edit([](json &j) { j["parameters"][3]["raw"] = 2.5; }),
                "parameters[3].raw",
                "O campo “parameters[3].raw” deve ser um número inteiro, mas é um número com casas "
                "decimais."},
        TDamage{"ValueText", Edit([](json &j) { j["parameters"][3]["raw"] = "180"; }),
                "parameters[3].raw",
                "O campo “parameters[3].raw” deve ser um número inteiro, mas é um texto."},
        TDamage{"RegisterMissing", Edit([](json &j) { j["parameters"].erase(16); }), "parameters",
                "Falta o registrador 417 (Tentativas de partida) no campo “parameters”."},
        TDamage{"RegisterTwice", Edit([](json &j) { j["parameters"][5]["register"] = 401; }),
                "parameters[5].register",
                "O registrador 401 aparece duas vezes (campo “parameters[5].register”)."},
        TDamage{"RegisterOutside", Edit([](json &j) { j["parameters"][5]["register"] = 448; }),
                "parameters[5].register",
                "O campo “parameters[5].register” vale 448, que não é um parâmetro (401 a 447)."},
        TDamage{"EntryNotObject", Edit([](json &j) { j["parameters"][5] = 3; }), "parameters[5]",
                "O campo “parameters[5]” deve ser um objeto, mas é um número."},
        TDamage{"DelayBeyondEditor", Edit([](json &j) {
                  // Raw and text are changed together so that they agree and the editor's limit of
                  // 120 is the one thing left to object to. 300 fits a register word, so the plain
                  // 0 to 65535 check lets it through.
                  j["parameters"][24]["raw"] = 300;
                  j["parameters"][24]["text"] = "300";
                }),
                "parameters[24].raw",
                "O campo “parameters[24].raw” (Entrada auxiliar 1: Tempo de atraso) vale 300; a "
                "página aceita de 0 a 120."},
        TDamage{"InputCodeWithoutButton", Edit([](json &j) { j["parameters"][23]["raw"] = 8; }),
                "parameters[23].raw",
                "O campo “parameters[23].raw” (Entrada auxiliar 1) vale 8; a página só tem as "
                "funções de 0 a 7."},
        TDamage{"OutputWithoutItem", Edit([](json &j) { j["parameters"][31]["raw"] = 18; }),
                "parameters[31].raw",
                "O campo “parameters[31].raw” (Saída auxiliar 1) vale 18; a lista da página não "
                "tem esse item."},
        TDamage{"CheckBoxZero", Edit([](json &j) { j["parameters"][45]["raw"] = 0; }),
                "parameters[45].raw",
                "O campo “parameters[45].raw” (Manutenção preventiva: Avisar quando vencer) vale "
                "0; a caixa da página grava só 1 (marcada) ou 2 (desmarcada)."},
        TDamage{"TextDisagrees", Edit([](json &j) { j["parameters"][18]["text"] = "2,50"; }),
                "parameters[18].text",
                "O campo “parameters[18].text” (Pressão corte partida) diz \"2,50\", mas o valor "
                "gravado (raw 213) é \"2,13\"; corrija um dos dois."},
        TDamage{"WholeTextDisagrees", Edit([](json &j) { j["parameters"][15]["text"] = "36"; }),
                "parameters[15].text",
                "O campo “parameters[15].text” (Tempo de espera) diz \"36\", mas o valor gravado "
                "(raw 35) é \"35\"; corrija um dos dois."},
        TDamage{"WholeTextWithSeparator",
                Edit([](json &j) { j["parameters"][15]["text"] = "3.5"; }), "parameters[15].text",
                "O campo “parameters[15].text” (Tempo de espera) diz “3.5”, que não é um número "
                "inteiro (sem ponto nem vírgula)."},
        TDamage{"DecimalTextNotANumber",
                Edit([](json &j) { j["parameters"][18]["text"] = "dois"; }), "parameters[18].text",
                "O campo “parameters[18].text” (Pressão corte partida) diz “dois”, que não é um "
                "número."},
        TDamage{"ListTextDisagrees",
                Edit([](json &j) { j["parameters"][34]["text"] = "Sensor PT100"; }),
                "parameters[34].text",
                "O campo “parameters[34].text” (Temperatura: Sensor) diz \"Sensor PT100\", mas o "
                "valor gravado (raw 1) é \"Termostato Aberto\"; corrija um dos dois."},
        TDamage{"CaptionNull", Edit([](json &j) { j["parameters"][0]["caption"] = nullptr; }),
                "parameters[0].caption",
                "O campo “parameters[0].caption” deve ser um texto, mas é nulo."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParamSetJson, AcceptsTheOtherDecimalSeparatorInTexts) {
  std::string text = ParamSetToJson(test::TypicalSet(), ',');
  // The file was saved with commas, so points are the foreign separator here. Texts are compared
  // as numbers, not as characters: "1.5" stands for the same 150 hundredths as "1,50".
  Replace("\"2,13\"", "\"2.13\"")(text);
  Replace("\"1,50\"", "\"1.5\"")(text); // the number the editor would read
  EXPECT_EQ(ParamSetFromJson(text), test::TypicalSet());
}

TEST(ParamSetJson, RefusesToWriteANameThatIsNotUtf8) {
  TParamSet set = test::TypicalSet();
  // The byte 0xe3 opens a three-byte sequence in UTF-8, but the letter o cannot continue it.
  // Saving has to fail with the module's own error, so that no file is written that could not be
  // opened again.
  set.Unit.Name = "S\xe3o";
  EXPECT_THROW(ParamSetToJson(set, ','), TParamSetError);
}

} // namespace
} // namespace paramset
