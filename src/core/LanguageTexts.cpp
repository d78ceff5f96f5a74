/*
 * Looks up texts for the current language, from the files or from the fields already loaded into
 * CurrentLanguage. LangCurrentText uses the reader of an open LangReadPass on the GUI thread and
 * otherwise opens the file for that one read. LoadCommonMessageTexts fills the common fields,
 * which CommonText and NoticeTexts then serve without touching a file. The language's id, file
 * name and folder must therefore be set before loading, and a change of language needs a new load.
 */
#include "core/LanguageTexts.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "core/CurrentLanguage.h"
#include "core/LanguageFiles.h"
#include "core/TextEdits.h"
#include "platform/AppPaths.h"

namespace core {

namespace {

// Ties a field of CurrentLanguage to its key in the file. Loading and lookup both walk the one
// table, so a new entry serves both.
struct CommonTextField {
  QString CurrentLanguage::*text;
  const char* key;
};

const CommonTextField kCommonTexts[] = {
    {&CurrentLanguage::msgTitleMessage, "_MSG_Title_Message"},
    {&CurrentLanguage::fontName, "_FontName"},
    {&CurrentLanguage::fontSize, "_FontSize"},
    {&CurrentLanguage::fontCharset, "_FontCharset"},
    {&CurrentLanguage::msgTitleError, "_MSG_Title_Error"},
    {&CurrentLanguage::msgTitleWarn, "_MSG_Title_Warn"},
    {&CurrentLanguage::errCreatePrinter, "_Err_CreatePrinter"},
    {&CurrentLanguage::errOpenPort, "_Err_OpenPort"},
    {&CurrentLanguage::errWriteData, "_Err_WriteData"},
    {&CurrentLanguage::errReadData, "_Err_ReadData"},
    {&CurrentLanguage::errCheckSum, "_Err_CheckSum"},
    {&CurrentLanguage::errInvalidNetValue, "_Err_InvailedNetValue"},
    {&CurrentLanguage::errImageConvert, "_E_IC"},
    {&CurrentLanguage::errImageTooWide, "_E_ITW"},
    {&CurrentLanguage::errImageTooLarge, "_E_ITL"},
    // The image helpers show it before any download window has loaded it.
    {&CurrentLanguage::errFileNotExist, "_Err_FileNotExist"},
    {&CurrentLanguage::captionSeparator, "_CaptionSeparator"},
};

constexpr QChar kColons[] = {u':', QChar(0xFF1A)};  // the ASCII and the full-width colon

// The program folder until the main window's start-up has set appFilesDir, so a
// read never falls back to the current folder.
QString LanguageFolder(const CurrentLanguage& language) {
  return language.appFilesDir.isEmpty() ? platform::paths::ProgramDir() : language.appFilesDir;
}

// The file that holds the current language's own section.
QString CurrentTextPath(const CurrentLanguage& language) {
  // File and main file are the same here, as are section and current LCID, so only IsKnownLcid
  // decides: "1033" leads to UtilityLanguage_1033.ini, an unknown "1031" to section [1031] of the
  // main file.
  return LangFilePathRule(LanguageFolder(language), language.langFileName, language.langId, language.langFileName,
                          language.langId);
}

bool OnGuiThread() {
  // Without an application object the answer is false, so early calls simply read without a pass.
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

// A pass's reader of the current language's texts. The path of the
// language's file is worked out again only when the language, its file name
// or its folder changes.
class LangPassReader {
 public:
  QString Read(const CurrentLanguage& language, const QString& ident) {
    return files_.Read(CurrentPath(language), language.langId, ident);
  }

 private:
  const QString& CurrentPath(const CurrentLanguage& language) {
    const QString folder = LanguageFolder(language);
    // The null test covers the first call, when the remembered fields are still empty and could
    // equal those of an unset language.
    if (path_.isNull() || folder_ != folder || fileName_ != language.langFileName || langId_ != language.langId) {
      folder_ = folder;
      fileName_ = language.langFileName;
      langId_ = language.langId;
      path_ = CurrentTextPath(language);
    }
    return path_;
  }

  // Files opened under an earlier path stay open here, so switching back during the pass does not
  // open them again.
  LangFileReader files_;
  QString folder_;
  QString fileName_;
  QString langId_;
  QString path_;
};

namespace {

// The open pass's reader when called on the GUI thread, else none.
LangPassReader* PassReader(const CurrentLanguage& language) {
  // The thread is tested first, so a worker never touches the pointer that the GUI thread sets and
  // clears.
  return OnGuiThread() ? language.passReader.reader : nullptr;
}

}  // namespace

LangReadPass::LangReadPass() : language_(Language()) {
  // A nested pass, or one on a worker, keeps reader_ empty, which tells its destructor to leave
  // the shared pointer alone.
  if (!OnGuiThread() || language_.passReader.reader != nullptr) return;
  reader_ = std::make_unique<LangPassReader>();
  // The language only borrows the reader; this pass owns it.
  language_.passReader.reader = reader_.get();
}

LangReadPass::~LangReadPass() {
  // The body runs before reader_ is destroyed, so the language never holds a pointer to a dead
  // reader.
  if (reader_ != nullptr) language_.passReader.reader = nullptr;
}

QString LangReadString(const CurrentLanguage& language, const QString& fileName, const QString& section,
                       const QString& ident) {
  // This route opens its own reader on each call, even during a pass, and so does LangGlobalText,
  // which goes through it.
  const QString path =
      LangFilePathRule(LanguageFolder(language), fileName, section, language.langFileName, language.langId);
  return ReadLangValue(path, section, ident);
}

QString LangCurrentText(const CurrentLanguage& language, const QString& ident) {
  if (LangPassReader* pass = PassReader(language)) return pass->Read(language, ident);
  return ReadLangValue(CurrentTextPath(language), language.langId, ident);
}

QString LangGlobalText(const CurrentLanguage& language, const QString& ident) {
  return LangReadString(language, language.langFileName, QString::fromLatin1(kGlobalSection), ident);
}

std::optional<QString> CommonText(const CurrentLanguage& language, const QString& key) {
  for (const CommonTextField& text : kCommonTexts)
    if (key == QLatin1String(text.key)) return language.*text.text;
  return std::nullopt;
}

TextLookup NoticeTexts(const CurrentLanguage& language) {
  return [&language](const QString& key) {
    // A common key ends the search even when its loaded text is empty; the file is asked only for
    // keys outside the table.
    const std::optional<QString> common = CommonText(language, key);
    return common ? *common : LangCurrentText(language, key);
  };
}

void LoadCommonMessageTexts(CurrentLanguage& language) {
  LangFileReader reader;
  // All the common keys lie in the same section, so one path and one reader serve the whole loop.
  const QString path = CurrentTextPath(language);
  for (const CommonTextField& text : kCommonTexts)
    language.*text.text = reader.Read(path, language.langId, QString::fromLatin1(text.key));
  language.printerList2 = LangGlobalText(language, QStringLiteral("_2_PrinterList"));
}

QString CaptionName(const QString& caption) {
  QString head = caption.trimmed();
  // Several colons in a row go, in either form. "Speed :" becomes "Speed " here, and the final
  // trim removes the blank that stood before the colon.
  while (!head.isEmpty() && std::find(std::begin(kColons), std::end(kColons), head.back()) != std::end(kColons))
    head.chop(1);
  return head.trimmed();
}

QString CaptionAndText(const CurrentLanguage& language, const QString& caption, const QString& text) {
  const QString head = CaptionName(caption);
  // A caption of nothing but colons or blanks leaves no name, so the text stands alone without a
  // separator.
  if (head.isEmpty()) return text;
  const QString separator = language.captionSeparator;
  return head + (separator.isEmpty() ? QStringLiteral(": ") : separator) + text;
}

QString CheckFileNameAscii(const CurrentLanguage& language, const QString& name) {
  // The limit is 255, not 127: "é" (233) passes, while a full-width "A" (0xFF21) is refused.
  const bool refused = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c == u' ' || c.unicode() > 255; });
  return refused ? LangCurrentText(language, QStringLiteral("msgASCIIFileName")) : QString();
}

QString NotWholeNumberText(const CurrentLanguage& language, const QString& text) {
  QString message = LangCurrentText(language, QStringLiteral("Lang_Err_NotWholeNumber"));
  // A missing key reads as empty, which is what brings in this wording; its %s is the place for
  // the text.
  if (message.isEmpty()) message = QStringLiteral("'%s' is not a valid whole number.");
  return FormatPercent(message, {text});
}

}  // namespace core
