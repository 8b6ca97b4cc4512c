// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_set_json.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "modbus/modbus_types.h"
#include "panel/params/hundredths.h"
#include "panel/params/parameter_block.h"
#include "panel/params/typed_number.h"
#include "paramset/param_text.h"

namespace paramset {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Turns a parameter set into JSON text and back, refusing on the way in whatever the parameter
// page could not show or whatever contradicts itself. Reading goes through Parse(), which reports
// syntax faults by field, then through small typed accessors that check one value each, and last
// through a comparison of each register's text with its raw value. Every refusal leaves as a
// TParamSetError thrown by Fail(), carrying a field path such as "parameters[3].raw", so a set is
// returned only when all checks have passed.
[[noreturn]] void Fail(const std::string &field, z48::TText message) {
  throw TParamSetError(field, std::move(message));
}

// What a JSON value is, as the messages name it; the kinds a field must be are named the same.
z48::TText KindOf(const json &j) {
  switch (j.type()) {
  case json::value_t::null:
    return Z48_TEXT("paramset", "nulo");
  case json::value_t::object:
    return Z48_TEXT("paramset", "um objeto");
  case json::value_t::array:
    return Z48_TEXT("paramset", "uma lista");
  case json::value_t::string:
    return Z48_TEXT("paramset", "um texto");
  case json::value_t::boolean:
    return Z48_TEXT("paramset", "verdadeiro/falso");
  case json::value_t::number_float:
    return Z48_TEXT("paramset", "um número com casas decimais");
  // Signed and unsigned whole numbers both end here; only those with a fraction or exponent are
  // told apart above.
  default:
    return Z48_TEXT("paramset", "um número");
  }
}

[[noreturn]] void WrongType(const std::string &field, const json &j, const z48::TText &wanted) {
  Fail(field, Z48_TEXT("paramset", "O campo “%1” deve ser %2, mas é %3.")
                  .Arg(field)
                  .Arg(wanted)
                  .Arg(KindOf(j)));
}

// Returns a reference into `object`, so the parsed document must outlive it. The path is built for
// the message: key "name" under path "unit" gives "unit.name", and an empty path gives the key
// alone.
const json &Member(const json &object, const std::string &key, const std::string &path) {
  const std::string field = path.empty() ? key : path + "." + key;
  const auto it = object.find(key);
  if (it == object.end())
    Fail(field, Z48_TEXT("paramset", "Falta o campo “%1”.").Arg(field));
  return *it;
}

const json &Object(const json &j, const std::string &field) {
  if (!j.is_object())
    WrongType(field, j, Z48_TEXT("paramset", "um objeto"));
  return j;
}

std::string Text(const json &j, const std::string &field) {
  if (!j.is_string())
    WrongType(field, j, Z48_TEXT("paramset", "um texto"));
  return j.get<std::string>();
}

// Both bounds are inclusive. The JSON type decides, not the value: 5.0 is held as a float and is
// refused although it is whole.
long long Integer(const json &j, const std::string &field, long long min, long long max) {
  if (!j.is_number_integer())
    WrongType(field, j, Z48_TEXT("paramset", "um número inteiro"));
  // A number beyond 64 bits arrives as a float and is refused above; within 64 bits the
  // unsigned form is compared first so that 2^63 and more do not wrap.
  const bool tooLarge =
      j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(max);
  // When the number is too large, max is only a placeholder that keeps the conversion from
  // wrapping; the message prints the number as the file has it, through dump().
  const long long value = tooLarge ? max : j.get<long long>();
  if (tooLarge || value < min || value > max)
    Fail(field, Z48_TEXT("paramset", "O campo “%1” vale %2; deve ser de %3 a %4.")
                    .Arg(field)
                    .Arg(j.dump())
                    .Arg(std::to_string(min))
                    .Arg(std::to_string(max)));
  return value;
}

// "2026-12-21T04:30:00Z": UTC, to the second.
std::string TimeText(std::chrono::sys_seconds t) {
  // Rounding down rather than toward zero keeps the time of day from going negative: one second
  // before 1970 gives 1969-12-31T23:59:59Z.
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss hms{t - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<long>(hms.hours().count()),
                static_cast<long>(hms.minutes().count()), static_cast<long>(hms.seconds().count()));
  return text;
}

std::optional<std::chrono::sys_seconds> ParseTime(const std::string &text) {
  // Each 'd' stands for one digit and every other character must match itself. Fixing the length
  // and the digits first means std::stoi below cannot fail, and no sign, space or time offset gets
  // through.
  static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kPattern.size())
    return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (kPattern[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kPattern[i])
      return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
  const std::chrono::year_month_day ymd{std::chrono::year{number(0, 4)},
                                        std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                        std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
  // The pattern lets 2026-02-30 and 25:00:00 pass, so the calendar and the clock are checked here.
  // A leap second written as 60 is refused.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59)
    return std::nullopt;
  return std::chrono::sys_days{ymd} + std::chrono::hours{h} + std::chrono::minutes{m} +
         std::chrono::seconds{s};
}

// Follows the parser through the document so that a syntax fault can be told by the field it
// is in ("parameters[12].text") rather than by a byte offset alone.
class TPathTracker {
public:
  bool operator()(int, json::parse_event_t event, json &parsed) {
    switch (event) {
    case json::parse_event_t::object_start:
    case json::parse_event_t::array_start:
      // A container is itself an element of the array around it, so that array's index moves
      // before the new frame is pushed. The new frame starts at -1, and its first element makes it
      // 0.
      NextElement();
      frames_.push_back({event == json::parse_event_t::array_start, -1, {}});
      break;
    case json::parse_event_t::object_end:
    case json::parse_event_t::array_end:
      if (!frames_.empty())
        frames_.pop_back();
      break;
    case json::parse_event_t::key:
      if (!frames_.empty())
        frames_.back().Key = parsed.get<std::string>();
      break;
    case json::parse_event_t::value:
      NextElement();
      break;
    }
    // Returning false would make the parser discard the value; the tracker only watches and keeps
    // everything.
    return true;
  }

  // Joins the open frames from the outermost in. An array frame at index 3 inside key
  // "parameters", holding an object at key "raw", gives "parameters[3].raw". Array frames with no
  // element yet and objects with no key yet add nothing, so a fault at the very start gives an
  // empty path.
  std::string Path() const {
    std::string path;
    for (const Frame &f : frames_) {
      if (f.Array) {
        if (f.Index >= 0)
          path += "[" + std::to_string(f.Index) + "]";
      } else if (!f.Key.empty()) {
        path += (path.empty() ? "" : ".") + f.Key;
      }
    }
    return path;
  }

private:
  struct Frame {
    bool Array = false;
    int Index = -1;
    std::string Key;
  };
  // Only arrays count their elements; a value inside an object is already named by the key event
  // before it.
  void NextElement() {
    if (!frames_.empty() && frames_.back().Array)
      ++frames_.back().Index;
  }
  std::vector<Frame> frames_;
};

// Returns the offset of the first byte that breaks UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view bytes) {
  std::size_t good = 0;
  while (good < bytes.size()) {
    // The lead byte gives the length of the sequence to test: 0xC3 means two bytes, 0xE2 three. A
    // stray continuation byte such as 0x80 is tested alone and fails, and a sequence cut off at
    // the end fails because substr() returns fewer bytes.
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(bytes[good]);
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    if (!IsUtf8(bytes.substr(good, len)))
      return good;
    good += len;
  }
  return std::string_view::npos;
}

json Parse(std::string_view bytes) {
  // Blank input is told apart first; the parser would report it as content that ends too early.
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
    Fail("", Z48_TEXT("paramset", "O arquivo está vazio."));
  TPathTracker tracker;
  try {
    // The parser copies its callback, so the tracker goes in by reference; otherwise the copy
    // would collect the frames and Path() would stay empty in the handlers below.
    return json::parse(bytes.begin(), bytes.end(), std::ref(tracker));
  } catch (const json::parse_error &e) {
    const std::string path = tracker.Path();
    // The UTF-8 check comes first because a bad byte also stops the parser as a plain syntax
    // fault. The offset counts from 0 and e.byte from 1, so `bad < e.byte` means the bad byte lies
    // at or before the stopping point, and the message adds 1.
    const std::size_t bad = FirstNonUtf8(bytes);
    // Each sentence with and without the field it stopped in.
    if (bad != std::string_view::npos && bad < e.byte)
      Fail(path, path.empty()
                     ? Z48_TEXT("paramset", "O arquivo tem texto que não é UTF-8 no byte %1.")
                           .Arg(std::to_string(bad + 1))
                     : Z48_TEXT("paramset",
                                "O arquivo tem texto que não é UTF-8 no byte %1 (campo “%2”).")
                           .Arg(std::to_string(bad + 1))
                           .Arg(path));
    // The parser counts the end of input as one byte past the last: five bytes of unfinished JSON
    // stop it at byte 6, which tells a truncated file from a wrong character.
    if (e.byte > bytes.size())
      Fail(path,
           path.empty()
               ? Z48_TEXT("paramset", "O arquivo está incompleto: termina no meio do conteúdo.")
               : Z48_TEXT("paramset", "O arquivo está incompleto: termina no meio do conteúdo "
                                      "(campo “%1”).")
                     .Arg(path));
    Fail(path, path.empty()
                   ? Z48_TEXT("paramset", "O arquivo não é JSON válido no byte %1.")
                         .Arg(std::to_string(e.byte))
                   : Z48_TEXT("paramset", "O arquivo não é JSON válido no byte %1 (campo “%2”).")
                         .Arg(std::to_string(e.byte))
                         .Arg(path));
  } catch (const json::out_of_range &) {
    // A number beyond a double (1e999) is valid JSON the parser cannot hold.
    const std::string path = tracker.Path();
    Fail(path, path.empty()
                   ? Z48_TEXT("paramset", "O arquivo tem um número grande demais.")
                   : Z48_TEXT("paramset", "O arquivo tem um número grande demais (campo “%1”).")
                         .Arg(path));
  }
}

// The ordered type keeps the keys in the order they are assigned, so each entry in the file reads
// register, raw, text.
ordered_json Register(std::uint16_t reg, std::uint16_t raw, const std::string &text) {
  ordered_json j;
  j["register"] = reg;
  j["raw"] = raw;
  j["text"] = text;
  return j;
}

// The register number is redundant in the file and must match the key it stands under, so a
// "serial" entry carrying register 2 is refused. The text must be present and a string, but it is
// not compared with the raw value.
std::uint16_t ControllerRegister(const json &controller, const std::string &key, unsigned reg) {
  const std::string path = "controller." + key;
  const json &entry = Object(Member(controller, key, "controller"), path);
  if (Integer(Member(entry, "register", path), path + ".register", 0, 65535) != reg)
    Fail(path + ".register", Z48_TEXT("paramset", "O campo “%1” deve ser %2.")
                                 .Arg(path + ".register")
                                 .Arg(std::to_string(reg)));
  Text(Member(entry, "text", path), path + ".text");
  return static_cast<std::uint16_t>(Integer(Member(entry, "raw", path), path + ".raw", 0, 65535));
}

// Says which of the page's rules `raw` breaks in `reg`.
z48::TText PageRefusal(std::uint16_t reg, std::uint16_t raw, const std::string &field) {
  const panel::TParamRegister &r = panel::ParamRegister(reg);
  z48::TText why;
  switch (r.Encoding) {
  case panel::peInteger:
    why = Z48_TEXT("paramset", "a página aceita de 0 a %1").Arg(std::to_string(r.Max));
    break;
  case panel::peInputFunction:
    why = Z48_TEXT("paramset", "a página só tem as funções de 0 a 7");
    break;
  case panel::peListIndex:
  case panel::peListPlusOne:
    why = Z48_TEXT("paramset", "a lista da página não tem esse item");
    break;
  case panel::peCheckBox:
    why = Z48_TEXT("paramset", "a caixa da página grava só 1 (marcada) ou 2 (desmarcada)");
    break;
  case panel::peHundredths:
    why = Z48_TEXT("paramset", "a página não mostra esse valor");
    break;
  }
  return Z48_TEXT("paramset", "O campo “%1” (%2) vale %3; %4.")
      .Arg(field)
      .Arg(ParamCaptionText(reg))
      .Arg(std::to_string(raw))
      .Arg(why);
}

} // namespace

std::string ParamSetToJson(const TParamSet &set, char decimalSeparator) {
  // The JSON library throws its own exception when it dumps a string that is not UTF-8, so the
  // name is checked first and the caller gets a TParamSetError instead.
  CheckParamSetUnit(set.Unit, "unit");
  ordered_json root;
  root["format"] = kParamSetFormatName;
  // The version written is the one this program produces, not set.Version, so a set opened from an
  // older format is saved in the current one.
  root["version"] = kParamSetFormatVersion;
  root["saved"] = TimeText(set.Saved);
  root["unit"] = {{"name", set.Unit.Name}, {"address", set.Unit.Address}};
  char ident[16];
  // The sum is unsigned and has at most six digits: 300 gives "060300" and 65535 gives "125535".
  // The raw register is stored beside it unchanged.
  std::snprintf(ident, sizeof ident, "%06u", set.Controller.Identification + 60000u);
  root["controller"] = {
      {"identification", Register(1, set.Controller.Identification, ident)},
      {"firmware", Register(2, set.Controller.Firmware, FirmwareText(set.Controller.Firmware))},
      {"serial", Register(3, set.Controller.Serial, SerialText(set.Controller.Serial))}};
  ordered_json params = ordered_json::array();
  // One view of the whole block serves all the texts.
  const TParamBlockView view(set.Values);
  for (std::size_t i = 0; i < panel::kParamCount; ++i) {
    const auto reg = static_cast<std::uint16_t>(panel::kParamFirstRegister + i);
    // The file is read by people and by this program alike: its texts stay in Portuguese.
    ordered_json p = Register(reg, set.Values[i], view.Text(reg, decimalSeparator).Portuguese());
    p["caption"] = ParamCaption(reg);
    p["unit"] = ParamUnit(reg);
    params.push_back(std::move(p));
  }
  root["parameters"] = std::move(params);
  return root.dump(2) + "\n";
}

// Checks run from the general to the particular: syntax, format name, version, header fields, the
// list of registers, then each value. Keys that are not looked up are ignored.
TParamSet ParamSetFromJson(std::string_view bytes) {
  const json root = Parse(bytes);
  if (!root.is_object())
    Fail("", Z48_TEXT("paramset", "O arquivo não é um conjunto de parâmetros: o JSON deve ser "
                                  "um objeto, mas é %1.")
                 .Arg(KindOf(root)));
  // The name is tested without Member(), so that any other JSON object is told it is not a
  // parameter set rather than that a field is missing.
  const auto format = root.find("format");
  if (format == root.end() || !format->is_string() ||
      format->get<std::string>() != kParamSetFormatName)
    Fail("format",
         Z48_TEXT("paramset", "O arquivo não é um conjunto de parâmetros do Z48Plus (campo “%1”).")
             .Arg(std::string("format")));

  TParamSet set;
  const json &version = Member(root, "version", "");
  if (!version.is_number_integer())
    WrongType("version", version, Z48_TEXT("paramset", "um número inteiro"));
  // A newer version is refused before any other field is looked at, since its layout may differ.
  // Comparing in the number's own signedness keeps huge values from wrapping; zero and negatives
  // pass here and are refused by Integer() just below.
  if (version.is_number_unsigned() ? version.get<unsigned long long>() > kParamSetFormatVersion
                                   : version.get<long long>() > kParamSetFormatVersion)
    Fail("version", Z48_TEXT("paramset", "O arquivo é da versão %1 do formato, mais nova que a "
                                         "deste programa (%2). Atualize o programa para abri-lo.")
                        .Arg(version.dump())
                        .Arg(std::to_string(kParamSetFormatVersion)));
  set.Version = static_cast<int>(Integer(version, "version", 1, kParamSetFormatVersion));

  const auto saved = ParseTime(Text(Member(root, "saved", ""), "saved"));
  if (!saved)
    Fail("saved",
         Z48_TEXT("paramset", "O campo “%1” deve trazer data e hora UTC como 2026-12-21T04:30:00Z.")
             .Arg(std::string("saved")));
  set.Saved = *saved;

  const json &unit = Object(Member(root, "unit", ""), "unit");
  set.Unit.Name = Text(Member(unit, "name", "unit"), "unit.name");
  set.Unit.Address = static_cast<int>(Integer(Member(unit, "address", "unit"), "unit.address",
                                              modbus::MinServerAddress, modbus::MaxServerAddress));

  const json &controller = Object(Member(root, "controller", ""), "controller");
  set.Controller.Identification = ControllerRegister(controller, "identification", 1);
  set.Controller.Firmware = ControllerRegister(controller, "firmware", 2);
  set.Controller.Serial = ControllerRegister(controller, "serial", 3);

  const json &params = Member(root, "parameters", "");
  if (!params.is_array())
    WrongType("parameters", params, Z48_TEXT("paramset", "uma lista"));
  // The list may come in any order, so everything is filed by register index. If entry 0 holds
  // register 425, its data goes to index 24 and entries[24] is 0, which lets later messages name
  // the entry as the file has it.
  std::array<bool, panel::kParamCount> seen{};
  std::array<std::string, panel::kParamCount> texts;
  std::array<std::size_t, panel::kParamCount> entries{}; // where each register is in the list
  for (std::size_t n = 0; n < params.size(); ++n) {
    const std::string path = "parameters[" + std::to_string(n) + "]";
    const json &p = Object(params[n], path);
    const long long reg = Integer(Member(p, "register", path), path + ".register", 0, 65535);
    // The accessor above accepts any 16-bit number, so that a number outside 401 to 447 gets this
    // clearer message. The test must also come before the number is turned into an array index.
    if (reg < panel::kParamFirstRegister || reg > panel::kParamLastRegister)
      Fail(path + ".register",
           Z48_TEXT("paramset", "O campo “%1” vale %2, que não é um parâmetro (401 a 447).")
               .Arg(path + ".register")
               .Arg(std::to_string(reg)));
    const auto r = static_cast<std::uint16_t>(reg);
    const std::size_t index = panel::ParamIndex(r);
    // Refusing duplicates here and gaps below leaves exactly one entry for each register.
    if (seen[index])
      Fail(path + ".register",
           Z48_TEXT("paramset", "O registrador %1 aparece duas vezes (campo “%2”).")
               .Arg(std::to_string(reg))
               .Arg(path + ".register"));
    seen[index] = true;
    set.Values[index] =
        static_cast<std::uint16_t>(Integer(Member(p, "raw", path), path + ".raw", 0, 65535));
    texts[index] = Text(Member(p, "text", path), path + ".text");
    // Caption and unit must be strings, but their content is not compared with the program's own.
    Text(Member(p, "caption", path), path + ".caption");
    Text(Member(p, "unit", path), path + ".unit");
    entries[index] = n;
  }
  for (std::size_t i = 0; i < panel::kParamCount; ++i)
    if (!seen[i]) {
      const auto reg = static_cast<std::uint16_t>(panel::kParamFirstRegister + i);
      Fail("parameters", Z48_TEXT("paramset", "Falta o registrador %1 (%2) no campo “%3”.")
                             .Arg(std::to_string(reg))
                             .Arg(ParamCaptionText(reg))
                             .Arg(std::string("parameters")));
    }
  // Judged once all are in, from one filling of the page, in register order.
  const TParamBlockView view(set.Values);
  for (std::size_t i = 0; i < panel::kParamCount; ++i) {
    const auto reg = static_cast<std::uint16_t>(panel::kParamFirstRegister + i);
    const std::string path = "parameters[" + std::to_string(entries[i]) + "]";
    const std::uint16_t raw = set.Values[i];
    // A raw value the page cannot show is refused, not adjusted as MakeParamSet() does, and this
    // comes before the texts are compared.
    if (!view.Showable(reg))
      Fail(path + ".raw", PageRefusal(reg, raw, path + ".raw"));
    const z48::TText shown = view.Text(reg, ',');
    const std::string field = path + ".text";
    const z48::TText caption = ParamCaptionText(reg);
    // The file does not record which decimal separator it was saved with, so the text may match
    // the page's in either form.
    bool agrees = texts[i] == shown.Portuguese() || texts[i] == view.Text(reg, '.').Portuguese();
    const panel::TParamEncoding encoding = panel::ParamRegister(reg).Encoding;
    if (encoding == panel::peInteger || encoding == panel::peHundredths) {
      // A number is read as the page's editor reads it: "2.5" is 2,50 and "13.800" no number.
      const panel::TTypedNumber typed = panel::ReadTypedNumber(reg, texts[i]);
      // A text that is no acceptable number gets the editor's own refusal, which says more than a
      // plain mismatch with the raw value.
      if (!typed.Accepted())
        Fail(field, panel::TypedNumberRefusal(reg, texts[i], typed, field, caption, ','));
      // For numbers this replaces the comparison of texts: the values must match, not the
      // spelling, so a text edited by hand need not copy the page's format. Hundredths are first
      // converted to the register's form.
      agrees = encoding == panel::peInteger
                   ? typed.Value == raw
                   : panel::HundredthsToRegister(typed.Value) == raw;
    }
    if (!agrees)
      Fail(field, Z48_TEXT("paramset", "O campo “%1” (%2) diz \"%3\", mas o valor gravado (raw "
                                       "%4) é \"%5\"; corrija um dos dois.")
                      .Arg(field)
                      .Arg(caption)
                      .Arg(texts[i])
                      .Arg(std::to_string(raw))
                      .Arg(shown));
  }
  return set;
}

} // namespace paramset
