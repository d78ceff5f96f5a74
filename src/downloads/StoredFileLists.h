#pragma once
// The printer's replies to its stored-file lists, one reader per command
// language, and the check every name passes before it goes back into a
// command. A printer reply is outside input: a name holding a command
// introducer, a quote or a wildcard could turn a delete of one file into
// another command or into a delete of all, so such names never reach a list.
#include <QString>
#include <QStringList>

#include "printer_io/StoredNameRule.h"

namespace downloads {

// The command language a stored-file action speaks.
enum class StoredLanguage { Zpl, Dpl, Tspl, Epl, Text };

// The one rule for names in command lines (printer_io/StoredNameRule.h).
using printer::IsCommandSafeName;

// A list read: the names in reply order, and whether the reply was one the
// language's reader could use (an empty or unusable reply is not).
struct StoredList {
  QStringList names;
  bool parsed = false;
};

// The image lists. GrfOnly: the reply of "^HWE:*.GRF", whose first two and last
// two lines are heading and footer; else the reply of "^HWE:*.*".
StoredList ParseZplImageList(const QString& reply, bool grfOnly);
// A DPL listing (STX "WG", STX "WF"): its lines before "AVAIL", the heading
// first. A line ends in Cr, the CR byte of the control-code set in force, in
// LF or in the two together, alike. Empty when the reply has no "AVAIL" or
// nothing before it.
QStringList DplListingLines(const QString& reply, char cr);
// STX "WG": a heading piece, then "NAME TYPE" pieces up to "AVAIL" (DplListingLines).
StoredList ParseDplImageList(const QString& reply, char cr);
// "~!F": names separated by CR, two closing characters.
StoredList ParseTsplImageList(const QString& reply);
// "UG": one name per line; only PCX images.
StoredList ParseEplImageList(const QString& reply);
// getval "bitmaps": comma-separated names; never counts as parsed.
StoredList ParseTextImageList(const QString& reply);
// getval "application" / "csv_file": every comma-separated piece, the empty
// one after a closing comma included (it is shown, but never sent).
QStringList ParseCommaList(const QString& reply);

// "0030" from "30": left-filled with zeros to four characters.
QString ZeroPadNumber(const QString& text);

}  // namespace downloads
