#pragma once
// The fonts stored in the printer: the rows of a font list (memory and name)
// read from the text protocol's or DPL's reply, the name a row is deleted
// under, and the test label printed with a stored font. Shared by the fonts
// page and the font download frame.
#include <QByteArray>
#include <QList>
#include <QString>

#include "downloads/StoredFileCommands.h"
#include "program/CommandLanguage.h"

namespace downloads {

// The two memories of the printer; stored names carry "R_" or "E_".
enum class FontMemory { R, E };

struct FontRow {
  FontMemory memory = FontMemory::E;
  QString name;  // without its memory prefix; empty for a DPL line that names no font
  bool operator==(const FontRow&) const = default;
};

// getval "fonts": pieces naming a TTF, PRTF or FNT file. In the text protocol
// (mode 2) a piece starting "R_" or "E_" gives that memory and the name after
// the prefix; every other piece is an E row under its whole name. Developer
// mode adds the built-in E SIMSUN.TTF to a list the printer gave.
QList<FontRow> ParseTextFontList(const QString& reply, int protocolMode, bool developerMode);
// STX "WF": a row per line after the heading (DplListingLines), named when it
// reads "NAME TTF" or "NAME FNT".
QList<FontRow> ParseDplFontList(const QString& reply, char cr);

// The memory prefix of a row in commands: "R_" / "E_" in mode 2, else none.
QString FontMemoryPrefix(const FontRow& row, int protocolMode);

// The deletes; empty when the row's name fails IsCommandSafeName.
QList<StoredCommand> FontDelete(bool dpl, const FontRow& row, int protocolMode,
                                const program::DplControlBytes& control);
// DPL's font list request, STX "WF".
QString DplFontListRequest(const program::DplControlBytes& control);

// Which test label a printer gets for the font test.
enum class FontTestJob { Dpl, TsplText, TsplLines, Zpl, ZplAsTspl };

struct FontTestInput {
  FontTestJob job = FontTestJob::Zpl;
  FontRow row;
  int protocolMode = 2;
  QString text;             // the user's test text, line breaks kept
  bool utf8Chosen = false;  // the character-set choice is its UTF-8 item
  bool doubleByte = false;  // the choice's value is the double-byte character set
  program::DplControlBytes control;
};

// The job as the bytes that go out in one write. Each job is encoded as the
// code page it announces: UTF-8 when it announces UTF-8 ("^CI28",
// "CODEPAGE UTF-8", DPL's "U" font prefix), the two-byte Chinese page when it
// announces that ("^CI14", "CODEPAGE 936"), else the ANSI code page.
QByteArray BuildFontTestJob(const FontTestInput& input);
// The same job as text, before its encoding.
QString FontTestJobText(const FontTestInput& input);
// Whether the job is sent in UTF-8.
bool FontTestJobIsUtf8(const FontTestInput& input);

}  // namespace downloads
