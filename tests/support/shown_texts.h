// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window shows in words, for the language checks: every caption, label, button, group
// title, tab, fixed combo-box item, menu and action, tool tip, placeholder and item-view
// header under a window, each with where it was found; and the controls whose text is cut at
// their present font (the text fitter's own measure). Header-only: only the Qt tests use it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTest>
#include <QWidget>

#include <vector>

#include <QDir>
#include <QPixmap>

#include "desktop/screenshot_option.h"
#include "desktop/text_fit.h"

namespace z48test {

struct TShownText {
  QString where; // class and object name of the control, and the kind of text
  QString text;  // as shown: accelerator ampersands removed, rich text as plain text
};

// The text as an operator reads it.
inline QString ReadableText(QString text, bool rich = false) {
  if (rich || Qt::mightBeRichText(text))
    text = QTextDocumentFragment::fromHtml(text).toPlainText();
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text.trimmed();
}

inline QString WhereIs(const QObject *o, const char *kind) {
  return QStringLiteral("%1 '%2' %3")
      .arg(QLatin1String(o->metaObject()->className()), o->objectName(), QLatin1String(kind));
}

inline void AddShown(std::vector<TShownText> &out, const QObject *o, const char *kind,
                     const QString &text, bool rich = false) {
  const QString readable = ReadableText(text, rich);
  if (!readable.isEmpty())
    out.push_back({WhereIs(o, kind), readable});
}

inline void AddActionTexts(std::vector<TShownText> &out, const QAction *a) {
  if (a->isSeparator())
    return;
  AddShown(out, a, "action", a->text());
  if (a->toolTip() != a->text() && ReadableText(a->toolTip()) != ReadableText(a->text()))
    AddShown(out, a, "action tool tip", a->toolTip());
  if (a->menu()) {
    AddShown(out, a->menu(), "menu title", a->menu()->title());
    for (const QAction *child : a->menu()->actions())
      AddActionTexts(out, child);
  }
}

// Every text shown under `root` (the window itself included), hidden controls left out unless
// `hiddenToo`: a page not shown now is still the window's.
inline std::vector<TShownText> ShownTexts(QWidget *root, bool hiddenToo = true) {
  std::vector<TShownText> out;
  if (root->isWindow())
    AddShown(out, root, "window title", root->windowTitle());
  QList<QWidget *> widgets = root->findChildren<QWidget *>();
  widgets.prepend(root);
  for (QWidget *w : widgets) {
    if (!hiddenToo && !w->isVisibleTo(root) && w != root)
      continue;
    AddShown(out, w, "tool tip", w->toolTip());
    if (auto *label = qobject_cast<QLabel *>(w))
      AddShown(out, w, "text", label->text(), label->textFormat() == Qt::RichText);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
      AddShown(out, w, "text", button->text());
    else if (auto *group = qobject_cast<QGroupBox *>(w))
      AddShown(out, w, "title", group->title());
    else if (auto *line = qobject_cast<QLineEdit *>(w))
      AddShown(out, w, "placeholder", line->placeholderText());
    else if (auto *box = qobject_cast<QComboBox *>(w); box && !box->isEditable())
      for (int i = 0; i < box->count(); ++i)
        AddShown(out, w, "item", box->itemText(i));
    if (auto *tabs = qobject_cast<QTabBar *>(w))
      for (int i = 0; i < tabs->count(); ++i) {
        AddShown(out, w, "tab", tabs->tabText(i));
        AddShown(out, w, "tab tool tip", tabs->tabToolTip(i));
      }
    // A combo box's own list (made when first needed) shows its items, counted above.
    if (auto *view = qobject_cast<QAbstractItemView *>(w);
        view && view->model() && !view->inherits("QComboBoxListView")) {
      const QAbstractItemModel *m = view->model();
      for (int c = 0; c < m->columnCount(); ++c)
        AddShown(out, w, "column header", m->headerData(c, Qt::Horizontal).toString());
    }
    if (auto *bar = qobject_cast<QMenuBar *>(w))
      for (const QAction *a : bar->actions())
        AddActionTexts(out, a);
    for (const QAction *a : w->actions())
      if (!qobject_cast<QMenuBar *>(w) && !qobject_cast<QMenu *>(w))
        AddActionTexts(out, a);
  }
  // Context menus and menus not on a bar.
  for (QMenu *menu : root->findChildren<QMenu *>()) {
    AddShown(out, menu, "menu title", menu->title());
    for (const QAction *a : menu->actions())
      AddActionTexts(out, a);
  }
  return out;
}

// The controls under `root` whose text does not fit at their present font.
inline std::vector<TShownText> CutTexts(QWidget *root) {
  std::vector<TShownText> out;
  QList<QWidget *> widgets = root->findChildren<QWidget *>();
  widgets.prepend(root);
  for (QWidget *w : widgets) {
    if (!w->isVisibleTo(root) || desktop::TextFitsControl(w))
      continue;
    QString text;
    if (auto *label = qobject_cast<QLabel *>(w))
      text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
      text = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(w))
      text = group->title();
    else if (auto *box = qobject_cast<QComboBox *>(w))
      text = box->currentText();
    out.push_back({WhereIs(w, "cut"), ReadableText(text)});
  }
  return out;
}

// A text that reads the same in every language: one of `same`, or made only of words of `same`
// and of tokens without two letters in a row (numbers, symbols, one-letter units), e.g.
// "1000 kW" or "8 bits" with "kW" and "bits" in `same`.
inline bool SameInEveryLanguage(const QString &text, const QSet<QString> &same) {
  static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
  static const QRegularExpression edges(QStringLiteral("^[\\(\\[\"]+|[\\)\\]\":,.;]+$"));
  if (same.contains(text))
    return true;
  for (QString token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    token.remove(edges);
    if (word.match(token).hasMatch() && !same.contains(token))
      return false;
  }
  return true;
}

// The texts of `shown` (in another language) equal to a text of `portuguese` and not the same
// in every language: left untranslated.
inline QStringList Untranslated(const std::vector<TShownText> &portuguese,
                                const std::vector<TShownText> &shown, const QSet<QString> &same) {
  QSet<QString> source;
  for (const TShownText &t : portuguese)
    source.insert(t.text);
  QStringList found;
  QSet<QString> reported;
  for (const TShownText &t : shown) {
    if (!source.contains(t.text) || SameInEveryLanguage(t.text, same) ||
        reported.contains(t.where + t.text))
      continue;
    reported.insert(t.where + t.text);
    found << QStringLiteral("%1: \"%2\"").arg(t.where, t.text);
  }
  return found;
}

// "where: text" lines, for comparing and for failure messages.
inline QStringList Described(const std::vector<TShownText> &shown) {
  QStringList out;
  for (const TShownText &t : shown)
    out << t.where + QStringLiteral(": ") + t.text;
  return out;
}

// With Z48_DOC_IMAGES set, the window as opened in English is saved for the documentation
// (docs/images/en/<program>-<name>.png, spaces as dashes); true when nothing was to be saved or
// it was.
inline bool SaveForTheDocumentation(QWidget *w, const QString &code, const char *program,
                                    const char *name) {
  const QByteArray folder = qgetenv("Z48_DOC_IMAGES");
  if (folder.isEmpty() || code != QLatin1String("en"))
    return true;
  const QString dir = QString::fromLocal8Bit(folder) + QStringLiteral("/en/");
  QDir().mkpath(dir);
  QString file = QString::fromLatin1(program) + QLatin1Char('-') + QString::fromLatin1(name);
  file.replace(QLatin1Char(' '), QLatin1Char('-'));
  return desktop::TScreenshotOption::Capture(w).save(dir + file + QStringLiteral(".png"));
}

// Texts that read the same in Portuguese and in `code`, for both programs: names, protocol
// words, units (the parameter page keeps its units and formats in every language), and words
// both languages share.
inline QSet<QString> SameIn(const QString &code) {
  // clang-format off
  QSet<QString> same{
      // Names of the program, its maker and author, protocols, formats and our languages.
      "Z48Plus", "Zavorora", "Rirado", "Teklo", "Qor Bootloader", "Example Automação Ltda.",
      "Carlos Exemplo", "www.example.com", "suporte@example.com", "Modbus", "RTU", "ASCII", "TCP",
      "MBAP", "RS-485", "USB", "PDF", "CSV", "CRC", "Firmware", "PT100", "RTS", "DTR", "RTS/CTS",
      "DTR/DSR", "Português (Brasil)", "English", "Español", "OK", "Ok", "ok",
      // Units and their words.
      "kW", "kVA", "kVAr", "kWh", "Hz", "rpm", "Rpm", "bar", "Bar", "kPa", "psi", "ms", "min",
      "Vcc", "Vca", "Volts", "Hertz", "Seg", "Amperes", "Amp", "bits", "bit", "bps", "Bytes", "°C",
  };
  const char *const english[] = {
      "Website:", "Sensor", "Custom", "Data", "Stop", "Baud", "Rate", "rate", "Bits:", "Bits",
      "Even", "Odd", "RTU Defaults", "Setup", "Cancel", "Config", "Normal", "Total", "Local",
      "Manual", "Auto", "Status", "Original"};
  const char *const spanish[] = {
      "Autor:", "Empresa:", "Dispositivo", "Evento", "Eventos:", "Hora", "Causa", "Motivos",
      "Resultado", "Temp. máx.", "Mostrar", "Comparar", "Restaurar...", "Exportar CSV...",
      "Última hora", "Todos", "Todas", "Motor", "Sensor", "RTS invertido", "Idioma", "Cancelar",
      "Parada", "Rearme", "Config", "Pausar", "Estado", "Mediana", "Válidas", "Grupo I/0", "Abrir",
      "Configurar", "inválido", "Alta", "temperatura", "Temperatura", "Sobrecarga", "Pickup",
      "magnético", "Entrada", "auxiliar", "Normal", "Total", "Local", "Manual", "Auto",
      "Original"};
  // clang-format on
  if (code == QLatin1String("en"))
    for (const char *w : english)
      same.insert(QString::fromUtf8(w));
  if (code == QLatin1String("es"))
    for (const char *w : spanish)
      same.insert(QString::fromUtf8(w));
  return same;
}

// All of them in the log (a failure message is cut short), one per line in the message.
inline QString Lines(const QStringList &lines) {
  for (const QString &line : lines)
    qWarning("%s", qPrintable(line));
  return lines.join(QLatin1Char('\n'));
}

// The rows of a language walk: each of `cases` (anything with a `name`) in English and Spanish,
// as the columns "window" (its index) and "code".
template <typename TCases> void AddLanguageRows(const TCases &cases) {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("code");
  for (int i = 0; i < static_cast<int>(cases.size()); ++i)
    for (const char *code : {"en", "es"})
      QTest::addRow("%s, %s", cases[static_cast<std::size_t>(i)].name, code)
          << i << QString::fromLatin1(code);
}

// What differs between two Described() lists, a line each; empty when they are the same.
inline QStringList Changes(const QStringList &before, const QStringList &after) {
  QStringList changed;
  if (before == after)
    return changed;
  for (const QString &t : after)
    if (before.count(t) != after.count(t) && !changed.contains(t))
      changed << QStringLiteral("%1 times now, %2 before: %3")
                     .arg(after.count(t))
                     .arg(before.count(t))
                     .arg(t);
  if (changed.isEmpty())
    changed << QStringLiteral("the same texts in another order");
  return changed;
}

} // namespace z48test
