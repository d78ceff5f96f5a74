#pragma once
// The ZPL emulation page: the print width and the language's three special
// characters (control prefix, format prefix, delimiter). The print width is
// the same printer parameter as page 2's; it is read only by the text protocol.
#include <QString>

#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "config_pages/PageIo.h"

namespace config {

class ReadTally;
class WritePlan;

struct ZplPageState {
  EditField printWidth;     // txtZPrintWidth, in the display unit
  EditField controlPrefix;  // txtZControlPrefix
  EditField formatPrefix;   // txtZFormatPrefix
  EditField delimiter;      // txtZDelimiterChar
  RwFlags flags;            // chkRwFlag_Zpl...
};

struct ZplPageEnv : PageEnv {
  PageLabels labels;  // lblZPrintWidth, lblZControlPrefix, lblZFormatPrefix, lblZDelimiterChar
};

// Counts four slots whatever is read; false when one of them failed.
bool ReadZplPage(ZplPageState& state, const ZplPageEnv& env, ReadTally& tally);
void WriteZplPage(const ZplPageState& state, const ZplPageEnv& env, WritePlan& plan);

}  // namespace config
