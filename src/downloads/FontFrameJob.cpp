/*
 * Reads the printer's comma-separated font list into rows and builds the ZPL test label for one
 * row. A row's name goes unquoted into the font command, so it is checked on parsing and again
 * before building; a refused name yields an empty job.
 */
#include "downloads/FontFrameJob.h"

#include "core/TextLists.h"
#include "downloads/JobText.h"
#include "downloads/StoredFileLists.h"
#include "platform/TextCodec.h"

namespace downloads {

QList<FontRow> ParseFrameFontList(const QString& reply) {
  QList<FontRow> rows;
  if (reply.isEmpty()) return rows;
  for (const QString& piece : core::SplitString(reply, QStringLiteral(","))) {
    // The first character picks the memory and two are dropped: "R_ARIAL" gives R and "ARIAL".
    // Without a leading R it is E.
    const FontRow row{piece.startsWith(u'R') ? FontMemory::R : FontMemory::E, piece.mid(2)};
    if (row.name.isEmpty() || IsCommandSafeName(row.name)) rows << row;
  }
  return rows;
}

QString FramePrefix(FontMemory memory) { return memory == FontMemory::R ? QStringLiteral("R_") : QStringLiteral("E_"); }

QString FrameDrive(FontMemory memory) { return memory == FontMemory::R ? QStringLiteral("R:") : QStringLiteral("E:"); }

QByteArray BuildFontFrameTestJob(const FontFrameTestInput& input) {
  if (!IsCommandSafeName(input.row.name)) return {};
  const FontMemory memory = input.row.memory;
  QString font;
  // For "ARIAL" in R the styles give "R:R_ARIAL", "R:ARIAL" and "R_ARIAL".
  switch (input.style) {
    case FontPathStyle::DrivePrefixName: font = FrameDrive(memory) + FramePrefix(memory); break;
    case FontPathStyle::DriveName: font = FrameDrive(memory); break;
    case FontPathStyle::PrefixName: font = FramePrefix(memory); break;
  }
  const QString crLf = QStringLiteral("\r\n");
  // "^CI28" selects UTF-8, so the flag choosing this command must also choose the encoding below.
  const QString job =
      QStringLiteral("^XA") + crLf + (input.doubleByte ? QStringLiteral("^CI14") : QStringLiteral("^CI28")) + crLf +
      QStringLiteral("^A@N,50,50,") + font + input.row.name + crLf + QStringLiteral("^FO100,100") + crLf +
      ZplFieldData(input.text) + QStringLiteral("^FS") + crLf + QStringLiteral("^XZ") + crLf;
  // "^CI14" announces the two-byte Chinese code page.
  return input.doubleByte ? platform::Encode(job, platform::CodePage::Cp936) : job.toUtf8();
}

}  // namespace downloads
