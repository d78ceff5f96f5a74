#pragma once
// The language names an edition offers: the display name of each language
// code, with the remarks debug mode adds for the edition's row.
#include <QString>
#include <QStringList>

#include "program/editions/Edition.h"

namespace program {

// The display-name key of a language code ("CN" gives "Lang_Word_CN").
QString LangWordKey(const QString& code);

// The names of Codes in order, joined by ','; in debug mode marked and extended
// as Remarks says.
QString LangNamesFor(const QStringList& codes, const EditionContext& context, DebugRemarks remarks);

// The names of the plain edition object.
QString BaseLangNames(const EditionContext& context);

}  // namespace program
