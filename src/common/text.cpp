// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text.h"

#include <cstring>

namespace z48 {

// Looks up nested texts, fills placeholders and compares texts. Arg stores a nested text's
// Portuguese in args_ and the text itself in nestedText_, with its argument position at the same
// place in nestedIndex_.
const TText *TText::NestedArg(std::size_t index) const {
  for (std::size_t i = 0; i < nestedIndex_.size(); ++i)
    if (nestedIndex_[i] == index)
      return &nestedText_[i];
  return nullptr;
}

std::string TText::Portuguese() const { return Fill(source_ ? source_ : "", args_); }

std::string TText::Fill(const std::string &pattern, const std::vector<std::string> &values) {
  // One pass, so a value that itself contains "%2" is not filled again.
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Only one digit is read, so "%12" means %1 followed by "2".
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// Null and empty pointers compare equal; nested texts count only through their Portuguese in
// args_.
bool operator==(const TText &a, const TText &b) {
  auto same = [](const char *x, const char *y) {
    return std::strcmp(x ? x : "", y ? y : "") == 0;
  };
  return same(a.context_, b.context_) && same(a.source_, b.source_) && a.args_ == b.args_;
}

} // namespace z48
