#pragma once
// The language texts the transfers show. Transfers take a TextLookup so tests
// can give every key a recognisable text; the window passes the program's
// (downloads/ui/ProgramTexts.h).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/Notice.h"

namespace core {
class SharedTexts;
}

namespace downloads {

using TextLookup = std::function<QString(const QString& key)>;

// The text of Key in Texts' language: the shared text when the key is one,
// else the language file's.
QString DownloadText(const core::SharedTexts& texts, const QString& key);

// The texts of Keys joined without separators.
QString JoinTexts(const TextLookup& texts, const QStringList& keys);
// Text with its first "{0}" replaced by A and then its first "{1}" by B.
QString FillTwo(const QString& text, const QString& a, const QString& b);
// The language text "ProgressInfo" filled with the two numbers.
QString ProgressInfoText(const TextLookup& texts, std::int64_t done, std::int64_t total);
// The stop text of the firmware downloads: "Lang_All_00210080_55" with its
// "{0}" the text of "Lang_All_00210080_11", followed by "msgRP".
QString FirmwareStopText(const TextLookup& texts);
// "Lang_All_00210058_11" with {0}..{2} the megabytes, kilobytes and bytes of
// Total and {3}..{5} those of Done.
QString MemorySizesText(const TextLookup& texts, std::int64_t total, std::int64_t done);

// The error box ("_MSG_Title_Error") of a text already whole: a step's
// exception, a system error.
core::Notice ErrorSaying(const QString& text);
// The information box ("_MSG_Title_Message") of a text already whole.
core::Notice InfoSaying(const QString& text);

}  // namespace downloads
