#pragma once
// The commands that list, delete and print the images stored in the printer,
// one table row per command language. Every name passes IsCommandSafeName
// before it is put into a command; a name that fails gives no command.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "downloads/StoredFileLists.h"
#include "program/CommandLanguage.h"

namespace downloads {

// One command of a stored-file action.
struct StoredCommand {
  enum class Way {
    RawLine,  // Text and CR LF; the reply read and dropped when readReply
    Write,    // Text as one write in the ANSI code page, no reply read
    TextDo,   // do VERB KIND "VALUE" of the text protocol
  };
  Way way = Way::RawLine;
  QString text;
  QByteArray verb;  // TextDo: a quoted command word (printer::CmdName_delete, ...)
  QByteArray kind;  // TextDo: the quoted file kind
  QString value;    // TextDo: the file's name
  bool readReply = false;  // one reply is read (TextDo: the delete's confirmation)

  bool operator==(const StoredCommand&) const = default;
};

// The language's list request (a raw line for the printer languages; for the
// text protocol the getval key, printer::CmdName_bitmaps). GrfOnly picks
// ZPL's "^HWE:*.GRF" over "^HWE:*.*".
QString ImageListRequest(StoredLanguage language, bool grfOnly, const program::DplControlBytes& control);
// The list reply read with the language's reader.
StoredList ParseImageList(StoredLanguage language, const QString& reply, bool grfOnly,
                          const program::DplControlBytes& control);

QList<StoredCommand> ImageDeleteAll(StoredLanguage language, const QStringList& names,
                                    const program::DplControlBytes& control);
QList<StoredCommand> ImageDelete(StoredLanguage language, const QString& name, const program::DplControlBytes& control);
QList<StoredCommand> ImagePrint(StoredLanguage language, const QString& name, const program::DplControlBytes& control);

// Whether the printer confirms a delete in this language (the text protocol
// answers its delete); without a confirmation the list is read again.
bool DeleteIsConfirmed(StoredLanguage language);

// The text protocol's delete and print of a file kind ("labels", "fonts", ...).
StoredCommand TextDelete(const QByteArray& kind, const QString& name);
StoredCommand TextPrint(const QByteArray& kind, const QString& name);

}  // namespace downloads
