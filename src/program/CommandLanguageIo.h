#pragma once
// The command language and the DPL control-code set between the printer and
// the run's CommandLanguage: read on the open port, written with the
// printer's save and (for the language) restart, and the files page's language
// choices. Each write reads the value back, so success is shown only when the
// printer took it. GUI thread; the write of the language returns what to tell,
// the control-code set tells it through the prompts handed.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "catalog/ModelProfile.h"

#include "core/Notice.h"
#include "core/Prompts.h"
#include "printer_io/Reply.h"

namespace program {

class CommandLanguage;
class ParamValueLists;

// What the exchanges work on: the run's command language, the value lists
// that give the model's language list, the model, the parameter protocol mode
// and the zone byte of the key packets (ProgramCommandLanguageEnv gathers them).
struct CommandLanguageEnv {
  CommandLanguage& language;
  ParamValueLists& lists;
  catalog::ProfilePtr model;
  int protocolMode = 0;
  std::uint8_t zone = 1;
};

// What the language read came to: Read when a language was taken; Status is
// how its question went, so a line that failed under it (nothing taken) is
// told from a printer that said nothing.
struct LanguageRead {
  bool read = false;
  printer::Status status;
};

// On the open port: the binary key for protocol mode 1 and the three-model key
// group (a code its table leaves out keeps the language), else getval "ppl"
// for PplCommandModels. Not read when nothing came (no byte, or a model
// outside both paths) or the line failed under the question; the language
// then stays as it was.
LanguageRead ReadPrinterLanguage(const CommandLanguageEnv& env);

// Opens the current port and writes the language ComboText names (a caption of
// the model's language list), then saves where the protocol asks, lets the
// files page follow, restarts the printer and closes the port. Done when the
// printer took it; the notice tells so or why not (quiet when nothing was sent).
core::Outcome WritePrinterLanguage(const CommandLanguageEnv& env, const QString& comboText);

// Opens the current port and writes the control-code set Name ("standard",
// "alternate", "alternate-2"); the set takes effect only when the printer took
// it, which is told before the save. Unlock and save around it for the key protocol.
void WriteDplControlSet(const CommandLanguageEnv& env, const QString& name, core::Prompts& prompts);
// The texts the two writes' notices read: titled as the standard boxes, the
// keys of the current language.
core::TextLookup CommandLanguageTexts();

// On the open port, while the language is DPL: the control-code set in force,
// by the binary key for protocol mode 1 and DplControlBinaryModels (a number
// outside the three sets, or no answer, keeps the set), else by name for
// FileTypePplModels (the reply as it reads, an empty one included). Other
// models and languages keep the set.
void ReadDplControlSet(const CommandLanguageEnv& env);

// On the open port: the language for PplCommandModels, then the files page's
// refresh for every model (with the language known before when the line failed
// under its question: that status is returned for the caller to say).
printer::Status GetPPl(const CommandLanguageEnv& env);

// The captions of the model's language list and the one that shows the
// current language (-1: none).
struct FilesLanguageChoice {
  QStringList captions;
  int selected = -1;
};
FilesLanguageChoice FilesPageLanguageChoice(const CommandLanguageEnv& env);
// The files page's font-ID controls: for FontIdModels while the language is DPL.
bool FontIdControlsVisible(const CommandLanguageEnv& env);
// The console's DPL buttons: for DplButtonModels or protocol mode 1 while the language is DPL.
bool ControlCharButtonsVisible(const CommandLanguageEnv& env);

}  // namespace program
