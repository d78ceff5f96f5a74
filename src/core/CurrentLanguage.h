#pragma once
// The current language as most windows and boxes read it: its LCID, the main
// language file and the folder it lies in, the common message texts (titles and
// errors) of that language and its font. Written only on the GUI thread
// (start-up and language change); workers read it.
#include <QString>

namespace core {

class LangFileReader;
class LangPassReader;

struct CurrentLanguage {
  QString langId;  // LCID, e.g. "1033"
  QString langFileName = QStringLiteral("UtilityLanguage.ini");
  QString appFilesDir;  // program folder with a trailing '/'

  // The texts of these keys of the language's section.
  QString msgTitleMessage;     // "_MSG_Title_Message"
  QString msgTitleError;       // "_MSG_Title_Error"
  QString msgTitleWarn;        // "_MSG_Title_Warn"
  QString errCreatePrinter;    // "_Err_CreatePrinter"
  QString errOpenPort;         // "_Err_OpenPort"
  QString errWriteData;        // "_Err_WriteData"
  QString errReadData;         // "_Err_ReadData"
  QString errCheckSum;         // "_Err_CheckSum"
  QString errInvalidNetValue;  // "_Err_InvailedNetValue"
  QString errImageConvert;     // "_E_IC"
  QString errImageTooWide;     // "_E_ITW"
  QString errImageTooLarge;    // "_E_ITL": "{0}" the widest, "{1}" the highest image
  QString errFileNotExist;     // "_Err_FileNotExist"
  QString captionSeparator;    // "_CaptionSeparator": between a caption and its text

  QString fontName;
  QString fontSize;
  QString fontCharset;

  // [Global] "_2_PrinterList": the second printer list of an edition without
  // one of its own (comma-framed model names).
  QString printerList2;

  // The reader of the GUI thread's language pass (LangReadPass), if one is
  // open. A copy (a page's environment keeps one) does not take it along: the
  // reader lives only as long as the pass, and a copy may outlive it.
  struct PassReaderSlot {
    LangPassReader* reader = nullptr;
    PassReaderSlot() = default;
    PassReaderSlot(const PassReaderSlot&) {}
    PassReaderSlot& operator=(const PassReaderSlot&) { return *this; }
  };
  PassReaderSlot passReader;
};

// The current language of the context: for the composition root, the window
// glue and the tests; logic is handed the language.
CurrentLanguage& Language();

}  // namespace core
