// SPDX-License-Identifier: GPL-3.0-or-later
#include "adapters/ini_text.h"

#include <QStringList>

namespace panel {

namespace {

const char kHex[] = "0123456789ABCDEF";

// Section and key names: letters, digits, '_', '-' and '.' as they are, '/' as '\' (a
// subgroup), anything else as %XX or %UXXXX.
void AppendKey(QByteArray &out, const QString &key) {
  for (const QChar qc : key) {
    const char16_t ch = qc.unicode();
    if (ch == u'/') {
      out += '\\';
    } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
               (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
      out += static_cast<char>(ch);
    } else if (ch <= 0xFF) {
      out += '%';
      out += kHex[ch / 16];
      out += kHex[ch % 16];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(ch >> shift) & 0xF];
    }
  }
}

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// One text: quoted when blanks at either end or ';', ',' or '=' would otherwise change how it
// reads; '"' and '\' escaped, control characters as \t \n \r or \xH. A hex digit right after a
// \x escape would be read as part of it, so it is escaped too. A leading '@' is doubled
// (QSettings keeps '@' for typed values).
void AppendText(QByteArray &out, const QString &text) {
  const QString s = text.startsWith(u'@') ? QStringLiteral("@") + text : text;
  const bool quoted = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace() ||
                                       s.contains(u';') || s.contains(u',') || s.contains(u'='));
  if (quoted)
    out += '"';
  bool afterHexEscape = false;
  for (const QChar qc : s) {
    const char16_t ch = qc.unicode();
    if (afterHexEscape && IsHexDigit(ch)) {
      out += "\\x";
      out += QByteArray::number(static_cast<int>(ch), 16);
      continue;
    }
    afterHexEscape = false;
    switch (ch) {
    case u'"':
      out += "\\\"";
      break;
    case u'\\':
      out += "\\\\";
      break;
    case u'\t':
      out += "\\t";
      break;
    case u'\n':
      out += "\\n";
      break;
    case u'\r':
      out += "\\r";
      break;
    default:
      if (ch < 0x20) {
        out += "\\x";
        out += QByteArray::number(static_cast<int>(ch), 16);
        afterHexEscape = true;
      } else {
        out += QString(qc).toUtf8();
      }
    }
  }
  if (quoted)
    out += '"';
}

void AppendValue(QByteArray &out, const QVariant &value) {
  if (value.typeId() == QMetaType::QStringList) {
    const QStringList list = value.toStringList();
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (i > 0)
        out += ", ";
      AppendText(out, list[i]);
    }
    return;
  }
  AppendText(out, value.toString());
}

} // namespace

QByteArray IniText(const QMap<QString, QVariant> &values) {
  // Section by section, in the order QMap sorts the keys.
  QMap<QString, QMap<QString, QVariant>> sections;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const qsizetype slash = it.key().indexOf(u'/');
    if (slash < 0)
      sections[QString()][it.key()] = it.value();
    else
      sections[it.key().left(slash)][it.key().mid(slash + 1)] = it.value();
  }
  QByteArray out;
  for (auto sec = sections.begin(); sec != sections.end(); ++sec) {
    if (!out.isEmpty())
      out += '\n';
    out += '[';
    if (sec.key().isEmpty())
      out += "General";
    else if (sec.key() == QLatin1String("General"))
      out += "%General"; // a group really named General, not the keys without one
    else
      AppendKey(out, sec.key());
    out += "]\n";
    for (auto it = sec.value().begin(); it != sec.value().end(); ++it) {
      AppendKey(out, it.key());
      out += '=';
      AppendValue(out, it.value());
      out += '\n';
    }
  }
  return out;
}

} // namespace panel
