#pragma once
// The factory identity read back from the printer and written into it, each
// on the current port, which they open and close themselves. Both show their
// boxes through the dialog facade and may run on a worker thread.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Prompts.h"
#include "production/FactoryIdentity.h"

namespace core {
struct CurrentLanguage;
}

namespace production {

// What the printer gave, per row: texts without CR and LF; the screen type
// and the print-head model as the caption of the value read (nothing when the
// value is not in the list); the self-test switches as "1" or "0". Nothing for
// rows not read or not answered.
struct IdentityReadBack {
  bool opened = false;
  PerRow<std::optional<QString>> values{};
};

// Reads the readable rows in the dialog's order. A manufacturer, model name or
// print-head maker that does not come tells "_Err_ReadData" and ends the
// read-back; a missing printer name tells it and the read goes on (the port
// still open when it is told).
IdentityReadBack ReadFactoryIdentity(core::Prompts& prompts, const IdentityRules& rules);

// What the dialog holds when OK is pressed: the tick boxes, the chosen texts
// (the screen type and the print-head model by caption) and the two switches.
struct IdentityForm {
  PerRow<bool> ticked{};
  PerRow<QString> values{};
  bool ethernetOn = false;
  bool serialOn = false;
};

enum class IdentityWriteResult {
  EmptyPrinterName,  // refused by the input check: nothing opened or sent
  NotOpened,
  Refused,  // a value the printer cannot take; nothing sent
  Failed,   // some ticked row did not reach the printer
  Written,
};

// Writes every ticked row the model takes between "unlock_para" (when due)
// and "save_param_zone" and "reset_printer", the port closed before anything
// is told. Success is told only when every write went out; otherwise the rows
// that did not are named (their labels in Language).
IdentityWriteResult WriteFactoryIdentity(const core::CurrentLanguage& language, core::Prompts& prompts,
                                         const IdentityRules& rules, const IdentityForm& form);

}  // namespace production
