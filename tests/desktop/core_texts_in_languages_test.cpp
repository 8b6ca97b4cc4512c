// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt-free libraries' texts as the windows show them in English and Spanish: a refused
// parameter-set file and the parameter page's captions translated, the group boxes' padding
// kept; and every text the libraries make from a table or a constant (not straight from a
// literal the catalog tool reads) found in both catalogs under the context it is made with.
#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <functional>

#include "texts/language.h"
#include "texts/translate.h"
#include "history/event_kinds.h"
#include "line/scan_result.h"
#include "linewatch/health_row.h"
#include "operations/report_data.h"
#include "operations/test_criteria.h"
#include "panel/params/parameter_page_flow.h"
#include "panel/params/parameter_write_messages.h"
#include "panel/params/typed_number.h"
#include "paramset/param_set_exchange.h"
#include "paramset/param_set_json.h"
#include "paramset/param_text.h"

namespace {

// Collects texts that the core libraries build and checks them against the English and Spanish
// catalogs in two ways. Some are translated through the selected language and compared with full
// sentences. The rest are gathered by TextsFromTables and looked up by ExpectCatalogued directly
// in each catalog, down through their nested arguments. A helper turns a rejected parameter-set
// JSON into the text of its error, so refusals can be compared like the others.
z48::TText ImportRefusal(const char *json) {
  try {
    paramset::ParamSetFromJson(json);
  } catch (const paramset::TParamSetError &e) {
    return e.Text();
  }
  // Reached only when the JSON is accepted; the caller then gets an empty text instead of a
  // refusal.
  return {};
}

// Every text the libraries build from a table or a constant, with the texts nested in them.
std::vector<z48::TText> TextsFromTables() {
  std::vector<z48::TText> texts;
  for (const panel::TParamRegister &r : panel::kParamRegisters) {
    texts.push_back(panel::ParamText(r.Caption));
    // Not each register has a group or a tooltip. Empty ones are skipped, because an empty source
    // has no catalog entry to find.
    if (!r.Group.empty())
      texts.push_back(panel::ParamText(r.Group));
    texts.push_back(panel::ParamFieldText(r.Register));
    const std::string_view tip = panel::ParamTooltip(r.Register);
    if (!tip.empty())
      texts.push_back(panel::ParamText(tip));
    for (const std::string_view item : panel::ParamListItems(r.List))
      texts.push_back(panel::ParamText(item));
    // The raw values reach different forms of the text: a small number can pick a list item, while
    // one out of range gets an "(invalid)" note around it.
    for (std::uint16_t raw : {0, 1, 2, 9, 65535})
      texts.push_back(paramset::ParamValueText(r.Register, raw, ','));
  }
  for (const std::string_view caption : panel::kInputFunctionCaptions)
    texts.push_back(panel::ParamText(caption));
  // These go through ParamPageText rather than ParamText, so that each message is looked up under
  // the context it is really made with.
  for (const std::string_view message :
       {panel::kWritingCaption, panel::kWriteNoReplyMessage, panel::kWriteInvalidReplyMessage,
        panel::kWriteReadBackFailedMessage, panel::kWriteConnectionClosedMessage,
        panel::kWriteChangedHeading, panel::kParameterReadFailedMessage})
    texts.push_back(panel::ParamPageText(message));
  // This message is composed from its entries; two of them cover the joining as well as a single
  // entry.
  texts.push_back(panel::ChangedParametersMessage({{425, 300, 120}, {419, 250, 213}}));
  for (const std::string_view message :
       {paramset::kIdentReadFailedMessage, paramset::kExchangeBusyMessage})
    texts.push_back(paramset::ExchangeText(message));

  for (const history::TTrendChannel &t : history::TrendChannels())
    texts.emplace_back(history::kHistoryTextContext, t.Caption);
  for (const history::TEventGroupInfo &g : history::EventGroups())
    texts.emplace_back(history::kHistoryTextContext, g.Caption);
  // The kinds are spelled out by hand, so a new event kind is covered only once it is added to
  // this list.
  for (const char *kind : {"alarm_raised", "alarm_cleared", "mains_failed", "mains_returned",
                           "generator_on_load", "generator_off_load", "engine_started",
                           "engine_stopped", "mode_changed", "unit_lost", "unit_back"})
    texts.push_back(history::EventCaption({0, 1, kind, 4, 1, ""}));

  // Walks the enumeration by number, which relies on its values running without gaps from 0 to
  // rcManual. A cause added after rcManual would be missed until the bound is moved; the same goes
  // for the loop over TRunEnd.
  for (int c = 0; c <= static_cast<int>(operations::TRunCause::rcManual); ++c)
    texts.emplace_back(operations::kOperationsTextContext,
                       operations::CauseCaption(static_cast<operations::TRunCause>(c)));
  for (int e = 0; e <= static_cast<int>(operations::TRunEnd::reLostContact); ++e)
    texts.emplace_back(operations::kOperationsTextContext,
                       operations::EndCaption(static_cast<operations::TRunEnd>(e)));
  // The month is padded to two digits, so 3 gives "2027-03". The result is dereferenced unchecked,
  // which holds as long as MonthPeriod accepts these twelve strings.
  for (int month = 1; month <= 12; ++month)
    texts.push_back(operations::MonthPeriod(
                        QStringLiteral("2027-%1").arg(month, 2, 10, QLatin1Char('0')).toStdString())
                        ->CaptionText);
  // A run with an alarm and poor readings: voltage 100 lies outside 200 to 250, and frequency 40
  // outside 55 to 65. Judging it with and without a rated value, and with and without limits,
  // gives four combinations, each able to produce different reasons.
  operations::TRun run;
  run.EndMs = 60000;
  run.Alarms = {2};
  run.GenVoltage.Take(100);
  run.GenFrequency.Take(40);
  for (const double rated : {0.0, 50.0})
    for (const bool limits : {false, true})
      texts.push_back(operations::TestReasonsText(
          operations::JudgeTest(run, {}, rated,
                                limits ? std::optional<operations::TGeneratorLimits>(
                                             operations::TGeneratorLimits{200, 250, 55, 65})
                                       : std::nullopt)
              .Reasons));
  // Takes no voltage or frequency reading at all, so the limits have nothing to be compared with
  // and the reasons for absent readings can appear.
  operations::TRun silent;
  silent.EndMs = 60000;
  texts.push_back(operations::TestReasonsText(
      operations::JudgeTest(silent, {}, 50, operations::TGeneratorLimits{200, 250, 55, 65})
          .Reasons));

  texts.push_back(linewatch::MakeHealthRow("G1", 1, {}, true).State);
  texts.emplace_back("line", line::kProbablyDuplicateText);
  return texts;
}

// Checks `text` and the texts nested in it; the untranslated joints (context "") are not
// looked up.
void ExpectCatalogued(const QTranslator &catalog, const z48::TText &text) {
  // QTranslator returns an empty string for an entry it lacks, which is what marks a text as
  // missing. A joint with an empty context skips the lookup, but its arguments are still visited
  // below.
  if (*text.Context())
    QVERIFY2(!catalog.translate(text.Context(), text.Source()).isEmpty(),
             qPrintable(QStringLiteral("[%1] %2 is not in %3")
                            .arg(QString::fromUtf8(text.Context()),
                                 QString::fromUtf8(text.Source()), catalog.filePath())));
  // NestedArg gives null for an argument that is not itself a text, such as a number, and those
  // need no entry.
  for (std::size_t i = 0; i < text.Args().size(); ++i)
    if (const z48::TText *nested = text.NestedArg(i))
      ExpectCatalogued(catalog, *nested);
}

} // namespace

// The first two tests go through the selected language, the last one through catalogs it loads
// itself.
class CoreTextsInLanguagesTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), {}); }

  // The pt_BR row expects the sources unchanged. The spaces around the group title are part of the
  // source, so the translations must keep them as well.
  void importErrorsAndCaptionsAreShownInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("wrongType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::newRow("pt_BR") << "pt_BR"
                           << "O campo “version” deve ser um número inteiro, mas é um texto."
                           << "Tentativas de partida"
                           << " Pressão  "
                           << "Entrada auxiliar 2: Tempo de atraso";
    QTest::newRow("en") << "en"
                        << "The field “version” must be a whole number, but it is a text."
                        << "Start attempts"
                        << " Pressure  "
                        << "Auxiliary input 2: Delay time";
    QTest::newRow("es") << "es"
                        << "El campo “version” debe ser un número entero, pero es un texto."
                        << "Intentos de arranque"
                        << " Presión  "
                        << "Entrada auxiliar 2: Tiempo de retardo";
  }
  void importErrorsAndCaptionsAreShownInTheLanguage() {
    QFETCH(QString, code);
    QFETCH(QString, wrongType);
    QFETCH(QString, caption);
    QFETCH(QString, group);
    QFETCH(QString, field);
    QVERIFY(texts::SwitchLanguage(code, {QStringLiteral("core")}));
    // The version is given as the string "1" where a number is required. The two type names in the
    // sentence must be translated along with it.
    QCOMPARE(
        texts::Translate(ImportRefusal(R"({"format": "z48plus-parametros", "version": "1"})")),
        wrongType);
    // translate() takes C strings, so passing data() relies on the table's string views ending in
    // a null character.
    QCOMPARE(QCoreApplication::translate(panel::kParamTextContext,
                                         panel::ParamRegister(417).Caption.data()),
             caption);
    QCOMPARE(QCoreApplication::translate(panel::kParamTextContext,
                                         panel::ParamRegister(439).Group.data()),
             group);
    QCOMPARE(texts::Translate(panel::ParamFieldText(427)), field);
  }

  void aNestedValueIsTranslatedWithItsSentence() {
    // A refused merge names a list item and a caption, each from the parameter table.
    QVERIFY(texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("core")}));
    // Everything before the parameter list is filled in, so the import gets as far as the empty
    // list and reports register 401 as missing.
    const z48::TText refusal = ImportRefusal(R"({"format": "z48plus-parametros", "version": 1,
        "saved": "2026-12-21T04:30:00Z", "unit": {"name": "G", "address": 1}, "controller": {
        "identification": {"register": 1, "raw": 0, "text": ""},
        "firmware": {"register": 2, "raw": 0, "text": ""},
        "serial": {"register": 3, "raw": 0, "text": ""}}, "parameters": []})");
    QCOMPARE(texts::Translate(refusal),
             QStringLiteral("Register 401 (Mains min. voltage) is missing from the field "
                            "“parameters”."));
    // Register 442 holds a list choice, so raw 2 becomes the caption of an item, which is then
    // translated.
    QCOMPARE(texts::Translate(paramset::ParamValueText(442, 2, ',')),
             QStringLiteral("Magnetic pickup"));
    // The value 300 is not valid for register 425; the number is kept and only the remark is
    // translated.
    QCOMPARE(texts::Translate(paramset::ParamValueText(425, 300, ',')),
             QStringLiteral("300 (invalid)"));
  }

  // The texts are built once and checked against both catalogs. Neither catalog is installed in
  // the application, so a missing entry shows as empty instead of falling back to the Portuguese
  // source.
  void everyTextMadeFromATableIsInBothCatalogs() {
    const std::vector<z48::TText> texts = TextsFromTables();
    for (const char *code : {"en", "es"}) {
      QTranslator catalog;
      QVERIFY(catalog.load(QStringLiteral(":/i18n/core_%1.qm").arg(QLatin1String(code))));
      for (const z48::TText &text : texts) {
        ExpectCatalogued(catalog, text);
        // QVERIFY2 inside the helper returns only from the helper, so the failure has to be
        // checked here to stop the test at the first missing text.
        if (QTest::currentTestFailed())
          return;
      }
    }
  }
};

QTEST_MAIN(CoreTextsInLanguagesTest)
#include "core_texts_in_languages_test.moc"
