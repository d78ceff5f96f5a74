#pragma once
// The language of the printer's own display: read (binary key protocol only)
// and set in the protocol in use. The choices are the display-language value
// list (tokens "0", "7", "3"). The factory zone's "unlock_para" goes out only
// with a valid choice: a refused one leaves the printer's parameters locked.
#include <QString>
#include <optional>

#include "main_window/PanelRun.h"
#include "printer_io/Reply.h"

namespace mainwindow {

// The byte the printer holds, as its decimal token; nothing in the text
// protocol (ProtocolMode other than 1), when the port did not open (reported)
// or when no byte came. A question the line failed is no answer: its status,
// for the caller to say once.
printer::Reply<std::optional<QString>> ReadDisplayLanguage(int protocolMode, const PanelRun& run);

enum class DisplayLanguageSet {
  PortNotOpened,  // the open failed and was reported
  Written,        // the printer took every command
  Failed,         // a command did not reach the printer, or the printer refused the value
};
// Sets the chosen token. Binary key protocol: unlock (factory mode), the key,
// save, a pause, restart, then the port reopened to discard what the restart
// sent and closed. The restart's open reports nothing: a port gone under the
// writes is told by Failed alone. Text protocol: setval display_language.
DisplayLanguageSet SetDisplayLanguage(const QString& token, int protocolMode, const PanelRun& run);

}  // namespace mainwindow
