#pragma once
// The font download frames' side of the stored fonts: the rows of their list
// (every piece of getval "fonts", memory R when it starts with "R") and the
// test label printed with a stored font.
#include <QByteArray>
#include <QList>
#include <QString>

#include "downloads/FontList.h"

namespace downloads {

// One row per comma piece, empty pieces included; the name is the piece from
// its third character on. A piece whose name could break a command is left out.
QList<FontRow> ParseFrameFontList(const QString& reply);

// "R_" or "E_", and the drive "R:" or "E:".
QString FramePrefix(FontMemory memory);
QString FrameDrive(FontMemory memory);

// How the test label names the font: drive, prefix and name; drive and name;
// or prefix and name.
enum class FontPathStyle { DrivePrefixName, DriveName, PrefixName };

struct FontFrameTestInput {
  FontRow row;
  QString text;             // as typed, line breaks kept
  bool doubleByte = false;  // "^CI14" in place of "^CI28"
  FontPathStyle style = FontPathStyle::PrefixName;
};

// ^XA, ^CI28 (or ^CI14), ^A@N,50,50,<font>, ^FO100,100, ^FD<text>^FS, ^XZ,
// each line ending CR LF; UTF-8 when it announces ^CI28, else the ANSI code
// page. Empty when the font's name is unfit for the command.
QByteArray BuildFontFrameTestJob(const FontFrameTestInput& input);

}  // namespace downloads
