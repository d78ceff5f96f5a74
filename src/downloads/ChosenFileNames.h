#pragma once
// Files chosen for a download: the checks their names pass before they are
// taken (the name later goes into a command line and comes back in the
// printer's comma lists), and the names the frames store them under.
#include <QString>
#include <QStringList>
#include <optional>

#include "downloads/DownloadTexts.h"

namespace downloads {

struct ChosenNameRules {
  int maxLength = 0;         // characters; 0: no limit
  bool oneDotOnly = false;   // no "." before the extension ("msgExcessSymbols")
};

// The message that refuses the file name (no folder), or nothing when it is
// taken: a blank or a character above 255 ("msgASCIIFileName"), a name longer
// than the limit ("Lang_Word_FileNameLenMax" with the limit for "%s"), a
// second dot, or a character that would break a command or a list
// ("msgFileNameUnsafe").
std::optional<QString> ChosenNameRefusal(const QString& fileName, const ChosenNameRules& rules,
                                         const TextLookup& texts);

// The longest auto-template file name.
inline constexpr int kMaxAutoTemplateNameLength = 31;

// The name an auto template is stored under: unchanged when the model keeps
// file names, else "label.prn" becomes "label.zpl.prn" (the last three
// characters give way to the command language and ".prn").
QString AutoTemplateStoredName(const QString& fileName, bool keepName);
// The names of the printer's "autoform" reply: a comma list without its empty
// pieces, or one entry shown without the four characters before its last four
// ("label.zpl.prn" shows as "label.prn"). Names unfit for commands are left out.
QStringList ParseAutoformReply(const QString& reply, bool commaList);

}  // namespace downloads
