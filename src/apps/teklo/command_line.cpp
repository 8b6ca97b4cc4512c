// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/command_line.h"

#include "texts/language.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace teklo {

namespace {

// Qt's own usage line, in the language installed: its translation is Qt's, not ours.
QString UsagePrefix() {
  // lupdate collects only literals passed straight to translate(), so holding the two strings in
  // variables keeps Qt's text out of Teklo's own catalog.
  const char *context = "QCommandLineParser", *source = "Usage: %1";
  const QString usage = QCoreApplication::translate(context, source);
  // "Usage: %1" yields "Usage: " with its trailing space. Without a "%1", indexOf gives -1 and
  // left(-1) returns the whole string.
  return usage.left(usage.indexOf(QStringLiteral("%1")));
}

} // namespace

// Checks run in order and the first failure returns, leaving the later fields at their defaults.
// Every text is translated during the call, so main can call this again after installing a
// language and get the same result in that language.
TCommandLine ParseCommandLine(const QStringList &arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("teklo::TCommandLine",
                                  "Teklo: transfere uma imagem de firmware (.bin) para o boot "
                                  "loader do controlador pela porta serial."));
  const QCommandLineOption helpOption(
      QStringList{QStringLiteral("h"), QStringLiteral("help")},
      QCoreApplication::translate("teklo::TCommandLine", "Mostra esta ajuda."));
  const QCommandLineOption port(
      QStringLiteral("port"),
      QCoreApplication::translate("teklo::TCommandLine",
                                  "Porta serial (COM1, ttyUSB0 ou caminho completo; padrão COM1 "
                                  "= /dev/ttyS0), ou um gateway: rfc2217://HOST:PORTA (Telnet "
                                  "com RFC 2217) ou raw+tcp://HOST:PORTA (TCP sem controle da "
                                  "porta)."),
      QStringLiteral("PATH"));
  const QCommandLineOption language(
      QStringLiteral("lang"),
      QCoreApplication::translate("teklo::TCommandLine",
                                  "Idioma desta execução: pt_BR, en ou es (sem gravar a escolha; "
                                  "padrão: o escolhido em Ferramentas > Idioma)."),
      QStringLiteral("CODE"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QCoreApplication::translate("teklo::TCommandLine",
                                  "Salva uma imagem da janela em FILE e encerra (use com --after)."),
      QStringLiteral("FILE"));
  const QCommandLineOption after(
      QStringLiteral("after"),
      QCoreApplication::translate("teklo::TCommandLine", "Milissegundos até a captura da janela."),
      QStringLiteral("MS"));
  parser.addOption(helpOption);
  parser.addOption(port);
  parser.addOption(language);
  parser.addOption(screenshot);
  parser.addOption(after);
  parser.addPositionalArgument(
      QStringLiteral("FILE.bin"),
      QCoreApplication::translate("teklo::TCommandLine",
                                  "Imagem aberta ao iniciar, como em Arquivo > Abrir."),
      QStringLiteral("[FILE.bin]"));

  // The help text is filled in before parsing, so an early return with an error still carries it
  // for main to print.
  TCommandLine result;
  // The usage line names the program as its users call it, whatever the binary or the
  // application object (absent before the display is opened) says.
  result.helpText = parser.helpText();
  const QString usage = UsagePrefix();
  if (!usage.isEmpty() && result.helpText.startsWith(usage)) {
    // With "Usage: ./build/teklo [options]" the prefix is 7 characters and the next space is at
    // 20, so the 13 characters between them become "teklo".
    const auto end = result.helpText.indexOf(QLatin1Char(' '), usage.size());
    result.helpText.replace(usage.size(), end - usage.size(), QStringLiteral("teklo"));
  }
  // parse() only reports failure, where process() would print the message and exit by itself. On
  // failure `help` stays false, even if --help was among the arguments.
  if (!parser.parse(arguments)) {
    result.error = parser.errorText();
    return result;
  }
  // Does not end the checks: a later one may still set `error`, and main looks at `help` first.
  result.help = parser.isSet(helpOption);
  // An option not given has an empty value, and main then leaves the port's default name alone.
  result.port = parser.value(port);
  if (parser.isSet(language)) {
    result.language = parser.value(language);
    if (!texts::IsLanguage(result.language)) {
      result.error = QCoreApplication::translate("teklo::TCommandLine", "--lang espera pt_BR, en ou es.");
      // Cleared so that StartLanguage falls back to the stored choice, in which main then tells
      // this error.
      result.language.clear();
      return result;
    }
  }
  const QStringList files = parser.positionalArguments();
  // Comes after --lang, so main can already tell this error in the language asked for.
  if (files.size() > 1) {
    result.error = QCoreApplication::translate("teklo::TCommandLine", "Apenas uma imagem pode ser aberta.");
    return result;
  }
  if (!files.isEmpty())
    result.imageFile = files.front();
  result.screenshotFile = parser.value(screenshot);
  if (parser.isSet(after)) {
    bool ok = false;
    result.screenshotAfterMs = parser.value(after).toInt(&ok);
    // toInt clears `ok` for text such as "12x" and for numbers beyond int; 0 is accepted.
    if (!ok || result.screenshotAfterMs < 0) {
      result.error = QCoreApplication::translate("teklo::TCommandLine", "--after espera um número de milissegundos.");
      return result;
    }
  }
  // --screenshot alone is fine and keeps the delay at 0 ms.
  if (parser.isSet(after) && result.screenshotFile.isEmpty())
    result.error = QCoreApplication::translate("teklo::TCommandLine", "--after só vale com --screenshot.");
  return result;
}

} // namespace teklo
