/*
 * Defines the shared language globals; LangFileName alone has a value from the start, and the
 * others stay empty until code elsewhere fills them.
 */
#include "core/mdlGlobal.h"

QString CurrentLangId;
QString LangFileName = QStringLiteral("UtilityLanguage.ini");
QString AppFilesDir;

QString LangMsgTitleMessage;
QString LangMsgTitleError;
QString LangMsgTitleWarn;
QString LangErrCreatePrinter;
QString LangErrOpenPort;
QString LangErrWriteData;
QString LangErrReadData;
QString LangErrCheckSum;
QString LangErrInvalidNetValue;
QString LangEIC;
QString LangEITW;
QString LangErrFileNotExist;

QString LangFontName;
QString LangFontSize;
QString LangFontCharset;
