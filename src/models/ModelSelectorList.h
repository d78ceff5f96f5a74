#pragma once
// The models the model selector offers: the edition's own list when the
// edition uses it, else the language file's "_PrinterList".
#include <QString>
#include <QStringList>

namespace models {

class Edition;

// Appends the entries (empty entries included) to List; LangList and
// EditionList receive the language file's and the edition's list texts.
void LoadPrinterModelList(const Edition* edition, QStringList& list, QString& langList, QString& editionList);

}  // namespace models
