// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/option_parser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sim {

// Parses long command-line options against a declared list and prints help from the same list.
// Parse checks names and the presence of values, but stores each value as plain text. Number and
// Integer convert and check ranges only when asked, so a malformed number is reported at lookup
// and not during Parse.
OptionParser::OptionParser(std::string program, std::string summary, std::vector<OptionDecl> decls)
    : program_(std::move(program)), summary_(std::move(summary)), decls_(std::move(decls)) {}

const OptionDecl *OptionParser::Find(const std::string &name) const {
  for (const auto &s : decls_)
    if (s.name == name)
      return &s;
  return nullptr;
}

void OptionParser::Parse(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0)
      throw UsageError("unexpected argument '" + arg + "'");
    std::string name = arg.substr(2);
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=', so the value may contain more: "--a=b=c" gives name "a" and value
    // "b=c".
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const OptionDecl *decl = Find(name);
    if (decl == nullptr)
      throw UsageError("unknown option --" + name);
    if (decl->valueName.empty()) {
      if (inlineValue)
        throw UsageError("--" + name + " takes no value");
    } else if (!inlineValue) {
      if (i + 1 >= argc)
        throw UsageError("--" + name + " needs a value (" + decl->valueName + ")");
      // The next argument is taken whatever it looks like. This allows negative numbers, but "--x
      // --y" makes "--y" the value of x.
      value = argv[++i];
    }
    // A repeated option overwrites the earlier value. A flag stores an empty string, which is
    // enough for Has.
    values_[name] = value;
  }
}

std::string OptionParser::Text(const std::string &name, const std::string &fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

double OptionParser::Number(const std::string &name, double fallback, double min,
                            double max) const {
  auto it = values_.find(name);
  if (it == values_.end())
    return fallback;
  const char *text = it->second.c_str();
  char *end = nullptr;
  errno = 0;
  double v = std::strtod(text, &end);
  // Rejects empty text (nothing consumed), trailing characters as in "5x", values outside double's
  // range, and the "nan" and "inf" that strtod accepts.
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(v) || v < min || v > max) {
    std::ostringstream out;
    out << "--" << name << " must be a number from " << min << " to " << max;
    throw UsageError(out.str());
  }
  return v;
}

long OptionParser::Integer(const std::string &name, long fallback, long min, long max) const {
  double v = Number(name, static_cast<double>(fallback), static_cast<double>(min),
                    static_cast<double>(max));
  // The text was read as a double, so "1e3" is accepted as 1000 while "2.5" is refused.
  if (v != std::floor(v))
    throw UsageError("--" + name + " must be a whole number");
  return static_cast<long>(v);
}

std::string OptionParser::Help() const {
  std::ostringstream out;
  out << "Usage: " << program_ << " [options]\n" << summary_ << "\n\nOptions:\n";
  for (const auto &s : decls_) {
    std::string left = "  --" + s.name + (s.valueName.empty() ? "" : " " + s.valueName);
    out << left;
    // Help text starts at column 24. A left part of 24 characters or more pushes it to the next
    // line, at the same column.
    if (left.size() < 24)
      out << std::string(24 - left.size(), ' ');
    else
      out << "\n" << std::string(24, ' ');
    out << s.help << "\n";
  }
  return out.str();
}

} // namespace sim
