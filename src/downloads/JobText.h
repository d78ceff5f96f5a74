#pragma once
// Typed text inside a printer-language print job. A character the language
// reads as the start of a command, or as the end of a quoted string, goes in
// the language's own escaped form; text without one goes as it is.
#include <QString>

namespace downloads {

// A ZPL field's data: "^FD" and the text. A text holding the ZPL prefixes '^'
// or '~' goes in field-hex form instead: "^FH^FD", each '^', '~' and the hex
// indicator '_' as "_5E", "_7E" and "_5F".
QString ZplFieldData(const QString& text);

// The content of a TSPL quoted string: each double quote as TSPL's \["].
QString TsplStringContent(const QString& text);

}  // namespace downloads
