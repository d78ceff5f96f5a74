/*
 * Builds the model selector's entries from one comma-separated text. Both candidate texts go back
 * to the caller, but only the one chosen by the edition's flags is split and appended.
 */
#include "program/ModelSelectorList.h"

#include "core/SharedTexts.h"
#include "core/TextLists.h"
#include "program/editions/Edition.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace program {

namespace {

QString ReadLangText(const core::SharedTexts* texts, const QString& fileName, const QString& section,
                     const QString& key) {
  if (texts != nullptr) return texts->ReadLangString(fileName, section, key);
  return platform::IniRead(platform::paths::ProgramDir() + fileName, section, key);
}

}  // namespace

void LoadPrinterModelList(const core::SharedTexts* texts, const Edition* edition, QStringList& list, QString& langList,
                          QString& editionList) {
  langList = ReadLangText(texts, QStringLiteral("UtilityLanguage.ini"), QStringLiteral("Global"),
                          QStringLiteral("_PrinterList"));
  // HasModelList and UseModelList are tested separately: with only the second set, editionList is
  // empty and the language file's list is still not used.
  editionList = edition != nullptr && edition->HasModelList == 1 ? edition->ModelList : QString();
  const bool useEdition = edition != nullptr && edition->UseModelList == 1;
  list << core::SplitString(useEdition ? editionList : langList, QStringLiteral(","));
}

}  // namespace program
