#pragma once
// Process-wide language globals: the current language, the language file and
// the common message texts (titles and errors) that most boxes use. Written only
// on the GUI thread (start-up and language change); workers read them.
#include <QString>

extern QString CurrentLangId;   // LCID of the current language, e.g. "1033"
extern QString LangFileName;    // "UtilityLanguage.ini"
extern QString AppFilesDir;     // program folder with a trailing '/'

extern QString LangMsgTitleMessage;  // "_MSG_Title_Message"
extern QString LangMsgTitleError;    // "_MSG_Title_Error"
extern QString LangMsgTitleWarn;     // "_MSG_Title_Warn"
extern QString LangErrCreatePrinter; // "_Err_CreatePrinter"
extern QString LangErrOpenPort;      // "_Err_OpenPort"
extern QString LangErrWriteData;     // "_Err_WriteData"
extern QString LangErrReadData;      // "_Err_ReadData"
extern QString LangErrCheckSum;      // "_Err_CheckSum"
extern QString LangErrInvalidNetValue; // "_Err_InvailedNetValue"
extern QString LangEIC;              // "_E_IC"
extern QString LangEITW;             // "_E_ITW"
extern QString LangErrFileNotExist;  // "_Err_FileNotExist"

extern QString LangFontName;
extern QString LangFontSize;
extern QString LangFontCharset;
