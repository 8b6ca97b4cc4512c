#pragma once
// The remote panel's help: Portuguese HTML pages built into the program, shown by the help
// viewer under the old help file name "z48Plus.hlp", topic "Z48Plus".

class QWidget;

namespace z48plus {

inline constexpr const char *kHelpFileName = "z48Plus.hlp";
inline constexpr const char *kHelpTopicName = "Z48Plus";

// Registers the help pages (they live in a static library, so someone must pull them in).
// Safe to call more than once.
void InitHelpResources();

// Opens, or raises, the help window at the topic "Z48Plus", parented to `owner`.
void ShowHelp(QWidget *owner);

} // namespace z48plus
