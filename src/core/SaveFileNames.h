#pragma once
// The name a save writes when the program, not the file dialog, gives the
// chosen name its extension. The dialog asked before replacing only the name
// it returned, so a name that the extension turns into another existing file
// is asked about again: no file is replaced unasked.
#include <QString>
#include <functional>
#include <optional>

#include "core/Notice.h"

namespace core {

enum class ExtensionRule {
  Append,   // added unless the name ends with it in any letters ("wave" becomes "wave.csv", "wave.CSV" stays)
  Replace,  // put in place of the name's own ("a.b.c" becomes "a.b.prt", "a.PRT" becomes "a.prt")
};

// Chosen with Extension (".csv") by Rule.
QString WithExtension(const QString& chosen, const QString& extension, ExtensionRule rule);

// Whether the existing file Path may be replaced: a Yes/No question titled
// "_MSG_Title_Warn" with the text of "SaveFile_Replace" from Texts (an English
// text when Texts has none) and Path in it.
Notice ReplaceFileQuestion(const QString& path, const TextLookup& texts);

// The file a save writes for the dialog's Chosen: WithExtension's name. A
// chosen file that exists and ends with Extension in other letters is that very
// file where names ignore case, and is written itself; another existing file
// the name hits is replaced only when Ask answers yes to ReplaceFileQuestion.
// Nullopt: the user keeps that file and nothing is saved.
std::optional<QString> SaveFilePath(const QString& chosen, const QString& extension, ExtensionRule rule,
                                    const TextLookup& texts, const std::function<bool(const Notice&)>& ask);

}  // namespace core
