#include "downloads/ChosenFileNames.h"

#include <algorithm>

#include "core/TextLists.h"
#include "downloads/StoredFileLists.h"

namespace downloads {

std::optional<QString> ChosenNameRefusal(const QString& fileName, const ChosenNameRules& rules,
                                         const TextLookup& texts) {
  if (std::any_of(fileName.cbegin(), fileName.cend(), [](QChar c) { return c == u' ' || c.unicode() > 255; }))
    return texts(QStringLiteral("msgASCIIFileName"));
  if (rules.maxLength > 0 && fileName.size() > rules.maxLength)
    return texts(QStringLiteral("Lang_Word_FileNameLenMax"))
        .replace(QStringLiteral("%s"), QString::number(rules.maxLength));
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (rules.oneDotOnly && dot > 0 && fileName.left(dot).contains(u'.'))
    return texts(QStringLiteral("msgExcessSymbols"));
  if (!IsCommandSafeName(fileName)) return texts(QStringLiteral("msgFileNameUnsafe"));
  return std::nullopt;
}

QString AutoTemplateStoredName(const QString& fileName, bool keepName) {
  if (keepName) return fileName;
  return fileName.left(std::max<qsizetype>(0, fileName.size() - 3)) + QStringLiteral("zpl.prn");
}

QStringList ParseAutoformReply(const QString& reply, bool commaList) {
  QStringList names;
  if (commaList) {
    for (const QString& piece : core::SplitString(reply, QStringLiteral(",")))
      if (!piece.isEmpty()) names << piece;
  } else if (!reply.isEmpty()) {
    const qsizetype length = reply.size();
    names << reply.left(std::max<qsizetype>(0, length - 8)) + reply.right(std::min<qsizetype>(4, length));
  }
  names.removeIf([](const QString& name) { return !IsCommandSafeName(name); });
  return names;
}

}  // namespace downloads
