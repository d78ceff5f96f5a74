// The free language readers of mdlFunction.h and the common message texts.
#include <algorithm>

#include "core/LanguageFiles.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobal.h"
#include "platform/AppPaths.h"

namespace {

struct CommonText {
  QString* global;
  const char* key;
};

const CommonText kCommonTexts[] = {
    {&LangMsgTitleMessage, "_MSG_Title_Message"},
    {&LangMsgTitleError, "_MSG_Title_Error"},
    {&LangMsgTitleWarn, "_MSG_Title_Warn"},
    {&LangErrCreatePrinter, "_Err_CreatePrinter"},
    {&LangErrOpenPort, "_Err_OpenPort"},
    {&LangErrWriteData, "_Err_WriteData"},
    {&LangErrReadData, "_Err_ReadData"},
    {&LangErrCheckSum, "_Err_CheckSum"},
    {&LangErrInvalidNetValue, "_Err_InvailedNetValue"},
    {&LangEIC, "_E_IC"},
    {&LangEITW, "_E_ITW"},
    // The image helpers show it before any download window has loaded it.
    {&LangErrFileNotExist, "_Err_FileNotExist"},
};

// The program folder until the main window's start-up has set AppFilesDir, so a
// read never falls back to the current folder.
QString LanguageFolder() { return AppFilesDir.isEmpty() ? platform::paths::ProgramDir() : AppFilesDir; }

}  // namespace

QString LangReadString(const QString& fileName, const QString& section, const QString& ident) {
  const QString path = LangFilePathRule(LanguageFolder(), fileName, section, LangFileName, CurrentLangId);
  return ReadLangValue(path, section, ident);
}

QString LangCurrentText(const QString& ident) { return LangReadString(LangFileName, CurrentLangId, ident); }

QString LangGlobalText(const QString& ident) {
  return LangReadString(LangFileName, QString::fromLatin1(kGlobalSection), ident);
}

void LoadCommonMessageTexts() {
  LangFileReader reader;
  const QString path = LangFilePathRule(LanguageFolder(), LangFileName, CurrentLangId, LangFileName, CurrentLangId);
  for (const CommonText& text : kCommonTexts)
    *text.global = reader.Read(path, CurrentLangId, QString::fromLatin1(text.key));
}

QString CheckFileNameAscii(const QString& name) {
  const bool refused = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c == u' ' || c.unicode() > 255; });
  return refused ? LangReadString(LangFileName, CurrentLangId, QStringLiteral("msgASCIIFileName")) : QString();
}
