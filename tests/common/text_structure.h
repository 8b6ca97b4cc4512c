// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an operator's text (z48::TText) is made, for the tests of the libraries that return one:
// Structure() writes its context, source and values, texts inside texts included, and
// InCoreCatalog() tells whether the windows can translate every part of it, i.e. the core catalog
// has each context and source (a source built at run time, or a table entry looked up under
// another context than the one it was collected under, would stay Portuguese in every language).
//
// A test program that uses InCoreCatalog is built with Z48_CORE_CATALOG, the path of
// translations/core_en.ts.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "common/text.h"

namespace z48test {

// ctx:"source"("value", ctx:"nested"(...)); a text shown as it is is "value"; two texts one after
// the other are a + b.
inline std::string Structure(const z48::TText &text) {
  if (text.Empty())
    return "{}";
  const std::string context = text.Context() ? text.Context() : "";
  const std::string source = text.Source() ? text.Source() : "";
  auto arg = [&](std::size_t i) {
    const z48::TText *nested = text.NestedArg(i);
    return nested ? Structure(*nested) : "\"" + text.Args()[i] + "\"";
  };
  if (context.empty() && source == "%1" && text.Args().size() == 1)
    return arg(0);
  if (context.empty() && source == "%1%2" && text.Args().size() == 2)
    return arg(0) + " + " + arg(1);
  std::string out = context + ":\"" + source + "\"";
  if (!text.Args().empty()) {
    out += "(";
    for (std::size_t i = 0; i < text.Args().size(); ++i)
      out += (i ? ", " : "") + arg(i);
    out += ")";
  }
  return out;
}

#ifdef Z48_CORE_CATALOG
inline const std::set<std::pair<std::string, std::string>> &CoreCatalog() {
  static const auto entries = [] {
    std::set<std::pair<std::string, std::string>> found;
    std::ifstream in(Z48_CORE_CATALOG);
    std::stringstream all;
    all << in.rdbuf();
    const std::string ts = all.str();
    auto plain = [](std::string s) {
      const std::pair<const char *, const char *> marks[] = {{"<byte value=\"xd\"/>", "\r"},
                                                             {"&lt;", "<"},
                                                             {"&gt;", ">"},
                                                             {"&quot;", "\""},
                                                             {"&apos;", "'"},
                                                             {"&amp;", "&"}};
      for (const auto &[from, to] : marks)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
          s.replace(at, std::string(from).size(), to);
      return s;
    };
    const std::regex context("<context>\\s*<name>([^<]*)</name>([\\s\\S]*?)</context>");
    const std::regex source("<source>([\\s\\S]*?)</source>");
    for (std::sregex_iterator c(ts.begin(), ts.end(), context), end; c != end; ++c) {
      const std::string body = (*c)[2];
      for (std::sregex_iterator s(body.begin(), body.end(), source); s != end; ++s)
        found.emplace(plain((*c)[1]), plain((*s)[1]));
    }
    return found;
  }();
  return entries;
}

inline ::testing::AssertionResult InCoreCatalog(const z48::TText &text) {
  if (text.Empty())
    return ::testing::AssertionSuccess();
  const std::string context = text.Context() ? text.Context() : "";
  if (!context.empty() && !CoreCatalog().count({context, text.Source()}))
    return ::testing::AssertionFailure()
           << "no entry [" << context << "] \"" << text.Source() << "\" in " << Z48_CORE_CATALOG;
  for (std::size_t i = 0; i < text.Args().size(); ++i)
    if (const z48::TText *nested = text.NestedArg(i))
      if (auto inner = InCoreCatalog(*nested); !inner)
        return inner;
  return ::testing::AssertionSuccess();
}
#endif

} // namespace z48test
