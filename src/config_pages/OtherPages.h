#pragma once
// The "other" page (resolution, ribbon length, code page) and the
// serial-number page of the configuration area.
#include <QString>
#include <functional>

#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "program/value_lists/ValueList.h"

namespace config {

class ReadTally;
class WritePlan;

struct OtherPageState {
  QString dpiText;           // cmbDpi
  EditField ribbonLength;    // txtRibbonLength
  ComboField codePage;       // cmbCodepage
  valuelists::ValueList codePageList;  // the value list behind cmbCodepage
};

struct OtherPageEnv : PageEnv {
  bool codePageReadable = true;  // set by the model apply
  bool codePageWritable = true;
  QString codePageLabel;  // caption of edtlbl_Codepage
  QString dpiLabel;       // caption of edtLbl_Dpi
  // Builds the code-page list for the model (the alias list for KeyProtocolModelsA).
  std::function<valuelists::ValueList()> buildCodePageList;
};

// Counts the resolution and the code page in the tally when it reads them.
bool ReadOtherPage(OtherPageState& state, const OtherPageEnv& env, ReadTally& tally);
void WriteCodePage(const OtherPageState& state, const OtherPageEnv& env, WritePlan& plan);

// txtSN: the number the printer answered, or empty when none came, never an
// earlier printer's.
bool ReadSnPage(EditField& serialNumber, const PageEnv& env);
// A number typed since the read (or with none read) goes out; the one read is
// the printer's already, and sending it again would undo one written since
// from the printer panel.
void WriteSnPage(const EditField& serialNumber, const PageEnv& env, WritePlan& plan, const QString& label);

}  // namespace config
