/*
 * Registers the built-in help pages and opens the viewer on them, registering first so that
 * callers of ShowHelp need no set-up.
 */
#include "apps/z48plus/z48plus_help.h"

#include <QString>
#include <QtGlobal>

#include "helpview/help_viewer.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitZ48PlusHelpQrc() {
  Q_INIT_RESOURCE(z48plus_help);
}

namespace z48plus {

void InitHelpResources() {
  // The static's initialiser runs once, even when threads call together.
  static const bool registered = [] {
    InitZ48PlusHelpQrc();
    return true;
  }();
  (void)registered;
}

void ShowHelp(QWidget *owner) {
  InitHelpResources();
  helpview::THelpViewer::Open(QString::fromLatin1(kHelpFileName),
                              QString::fromLatin1(kHelpTopicName), owner);
}

} // namespace z48plus
