/*
 * Builds the entries of the model selector from one of two comma lists, and hands both source
 * texts back to the caller. The language text is read on each call even when the edition's list is
 * used, since langList must be filled either way.
 */
#include "models/ModelSelectorList.h"

#include "core/AppContext.h"
#include "core/SharedTexts.h"
#include "core/TextLists.h"
#include "models/editions/Edition.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace models {

namespace {

// Through the shared-text object; before it exists, from the program folder.
QString ReadLangText(const QString& fileName, const QString& section, const QString& key) {
  if (const core::SharedTexts* texts = core::Context().Find<core::SharedTexts>())
    return texts->ReadLangString(fileName, section, key);
  return platform::IniRead(platform::paths::ProgramDir() + fileName, section, key);
}

}  // namespace

void LoadPrinterModelList(const Edition* edition, QStringList& list, QString& langList, QString& editionList) {
  langList = ReadLangText(QStringLiteral("UtilityLanguage.ini"), QStringLiteral("Global"), QStringLiteral("_PrinterList"));
  // HasModelList decides what is reported, UseModelList what is offered. With UseModelList 1 and
  // HasModelList 0 the split gets an empty text; the language list does not step in.
  editionList = edition != nullptr && edition->HasModelList == 1 ? edition->ModelList : QString();
  const bool useEdition = edition != nullptr && edition->UseModelList == 1;
  // Appends, so a caller that wants only these models must pass an empty list.
  list << core::SplitString(useEdition ? editionList : langList, QStringLiteral(","));
}

}  // namespace models
