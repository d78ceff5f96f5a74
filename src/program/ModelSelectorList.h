#pragma once
// The models the model selector offers: the edition's own list when the
// edition uses it, else the language file's "_PrinterList".
#include <QString>
#include <QStringList>

namespace program {

class Edition;
}

namespace core {
class SharedTexts;
}

namespace program {

// Appends the entries (empty entries included) to List; LangList and
// EditionList receive the language file's and the edition's list texts. The
// language file is read through Texts; before they exist, from the program folder.
void LoadPrinterModelList(const core::SharedTexts* texts, const Edition* edition, QStringList& list, QString& langList,
                          QString& editionList);

}  // namespace program
