#pragma once
// The one rule for a name that goes into a command line: a stored file's name
// in a download, an image command, a list, print or delete, in every command
// language. Each character a language gives a meaning is refused ('"' quotes,
// ',' and ';' separate fields, '*' and '?' are wildcards, '^', '~' and '|'
// introduce ZPL, DPL and EPL commands), as are control characters, characters
// above 255 and any the ANSI code page would not carry unchanged (it sends '?'
// for those). A name from a printer's list passes the same rule before it goes
// back into a command.
#include <QString>
#include <QStringList>

namespace printer {

enum class NameFault {
  None,
  Empty,
  Charset,   // a control character, or one outside what the ANSI code page carries
  Reserved,  // a character with a meaning in a command line
};

NameFault CommandNameFault(const QString& name);
inline bool IsCommandSafeName(const QString& name) { return CommandNameFault(name) == NameFault::None; }

// The language key that says why a name was refused: "msgASCIIFileName" for
// the character set, "msgFileNameUnsafe" for the rest; nullptr for None.
const char* NameFaultTextKey(NameFault fault);
// The key that refuses the first of Names to fail the rule; nullptr when all pass.
const char* RefusedNameKey(const QStringList& names);

}  // namespace printer
