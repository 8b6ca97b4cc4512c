// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// A command-line mistake; main prints the message and the hint to run --help.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct OptionDecl {
  std::string name;      // without the leading "--"
  std::string valueName; // empty for a flag
  std::string help;
};

// Long options only, "--name value" or "--name=value"; every option is declared with its help
// text, so --help always documents all of them.
class OptionParser {
public:
  OptionParser(std::string program, std::string summary, std::vector<OptionDecl> decls);

  // Throws UsageError for an unknown option, a missing value or a stray argument.
  void Parse(int argc, char **argv);
  bool Has(const std::string &name) const { return values_.count(name) != 0; }
  std::string Text(const std::string &name, const std::string &fallback) const;
  // The value as a number in [min, max]; throws UsageError naming the option otherwise.
  double Number(const std::string &name, double fallback, double min, double max) const;
  long Integer(const std::string &name, long fallback, long min, long max) const;
  std::string Help() const;

private:
  const OptionDecl *Find(const std::string &name) const;

  std::string program_;
  std::string summary_;
  std::vector<OptionDecl> decls_;
  std::map<std::string, std::string> values_;
};

} // namespace sim
