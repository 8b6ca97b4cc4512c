// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text for an operator, produced where no language is known (the Qt-free libraries): the
// translation context and the Portuguese source text a translator looks it up by, with the
// values for its %1..%9 placeholders. The windows translate it (texts::Translate); a caller
// without a translator takes Portuguese(), the source with its values filled in.
//
//   return Z48_TEXT("paramset", "O arquivo %1 não pôde ser lido").Arg(path);
//
// lupdate collects Z48_TEXT and Z48_NOOP as it collects QT_TRANSLATE_NOOP (the catalogs are
// built with -tr-function-alias), so the context and the source must be string literals.

#include <string>
#include <utility>
#include <vector>

namespace z48 {

class TText {
public:
  TText() = default;
  TText(const char *context, const char *source) : context_(context), source_(source) {}

  // Fills the next placeholder, in order: the first Arg is %1.
  TText &Arg(std::string value) & {
    args_.push_back(std::move(value));
    return *this;
  }
  TText &&Arg(std::string value) && {
    args_.push_back(std::move(value));
    return std::move(*this);
  }
  // A value that is itself a text (translated with its outer text).
  TText &Arg(const TText &value) & {
    Arg(value.Portuguese());
    nestedIndex_.push_back(args_.size() - 1);
    nestedText_.push_back(value);
    return *this;
  }
  TText &&Arg(const TText &value) && {
    Arg(value.Portuguese());
    nestedIndex_.push_back(args_.size() - 1);
    nestedText_.push_back(value);
    return std::move(*this);
  }

  const char *Context() const { return context_; }
  const char *Source() const { return source_; }
  const std::vector<std::string> &Args() const { return args_; }
  // The argument at `index` when it is a text of its own, else nullptr.
  const TText *NestedArg(std::size_t index) const;
  bool Empty() const { return source_ == nullptr || *source_ == '\0'; }

  // A text shown as it is in every language (a name, a path, the system's own message): no
  // catalog has its pattern, so it is never translated.
  static TText Verbatim(std::string text) {
    return text.empty() ? TText() : TText("", "%1").Arg(std::move(text));
  }
  // `first` followed by `second`, each translated on its own: for lists and lines whose number
  // varies (a whole sentence is still one source text).
  static TText Concat(const TText &first, const TText &second) {
    return TText("", "%1%2").Arg(first).Arg(second);
  }

  // The source with %1..%9 replaced by the values; a placeholder without a value stays.
  std::string Portuguese() const;

  // Fills `pattern` (a source or its translation) with `values` the same way.
  static std::string Fill(const std::string &pattern, const std::vector<std::string> &values);

  friend bool operator==(const TText &a, const TText &b);

private:
  const char *context_ = "";
  const char *source_ = "";
  std::vector<std::string> args_;
  std::vector<std::size_t> nestedIndex_; // which arguments are texts of their own
  std::vector<TText> nestedText_;
};

} // namespace z48

// A text to translate later: an initialised z48::TText.
#define Z48_TEXT(context, source) ::z48::TText((context), (source))
// A source text in a table (const char *), translated where it is shown with its context.
#define Z48_NOOP(context, source) (source)
