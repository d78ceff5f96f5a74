// The stored files as the printer languages reach them, from lines without the
// command prefix: ZPL formats (^XA ... ^XZ) with ^HW (list), ^ID (delete) and
// ^XG (print) on memory E; DPL's STX "WG"/"WF" (image and font lists), STX
// "xEG"/"xE" (deletes) and the "1Y" image field; TSPL's "~!F", KILL and
// PUTBMP; EPL's "UG", GK and GG. STX may be 02 or "~", CR 0D or "|", as the
// control-code sets have them. The listings never end while
// Faults::endlessLists is on.
#include <QRegularExpression>

#include "../HandlerRegistry.h"

namespace sim {

namespace {

const QList<QByteArray> kImages = {"bitmaps"};
const QList<QByteArray> kFonts = {"fonts"};
constexpr char kFreeBytes[] = "0512000";

QByteArray Extension(const QByteArray& name) {
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QByteArray() : name.mid(dot + 1).toUpper();
}

// A listing: its heading, a line per file and its closing lines.
struct Listing {
  QByteArray head;
  QList<QByteArray> lines;
  QByteArray tail;
};

void ReplyListing(SimContext& ctx, const Listing& listing) {
  const QByteArray body = listing.head + listing.lines.join();
  ctx.ReplyList(body + listing.tail, body, listing.lines);
}

Listing ZplListing(const FileCatalogue& files, const QByteArray& pattern) {
  const bool grfOnly = pattern.toUpper().endsWith(".GRF");
  Listing listing{"\r\n- DIR E:" + pattern + "\r\n", {}, "- " + QByteArray(kFreeBytes) + " bytes free\r\n"};
  for (const CatalogueFile& f : files.Memory('E'))
    if (!grfOnly || Extension(f.Bare()) == "GRF") listing.lines << "*E:" + f.Bare() + " 1024\r\n";
  return listing;
}

// Runs the commands of one whole ZPL format.
void RunZplFormat(SimContext& ctx, const QByteArray& format) {
  static const QRegularExpression command(QStringLiteral("\\^(HW|ID|XG)E:([^\\^\\r\\n]*)"));
  FileCatalogue& files = ctx.store.Files();
  for (const QRegularExpressionMatch& m : command.globalMatch(QString::fromLatin1(format))) {
    const QByteArray op = m.captured(1).toLatin1();
    const QByteArray name = m.captured(2).trimmed().toLatin1();
    if (op == "HW") ReplyListing(ctx, ZplListing(files, name));
    if (op == "ID") files.RemoveE(name, {"bitmaps", "fonts", "labels"}, false);
    if (op == "XG") files.Print(name, "bitmaps");
  }
}

bool TakeZpl(SimContext& ctx, const QByteArray& line) {
  QByteArray& format = ctx.store.Files().ZplFormat();
  if (line.contains("^XA")) format.clear();
  if (!line.contains("^XA") && format.isEmpty()) return false;
  format += line + "\r\n";
  if (!line.contains("^XZ")) return true;
  RunZplFormat(ctx, format);
  format.clear();
  return true;
}

Listing DplListing(const FileCatalogue& files, const QList<QByteArray>& kinds) {
  Listing listing{"FILES ON MODULE E\r", {}, "AVAIL " + QByteArray(kFreeBytes) + "\r\n"};
  for (const CatalogueFile& f : files.Memory('E'))
    if (kinds.contains(f.kind)) listing.lines << f.Stem() + ' ' + Extension(f.Bare()) + '\r';
  return listing;
}

bool TakeDpl(SimContext& ctx, QByteArray line) {
  FileCatalogue& files = ctx.store.Files();
  static const QRegularExpression imageField(QStringLiteral("^1Y\\d{13}(.+)$"));
  if (const auto m = imageField.match(QString::fromLatin1(line)); m.hasMatch()) {
    files.Print(m.captured(1).toLatin1(), "bitmaps");
    return true;
  }
  if (line.isEmpty() || (line[0] != '\x02' && line[0] != '~')) return false;
  line = line.mid(1);
  if (line.endsWith('\r') || line.endsWith('|')) line.chop(1);
  if (line == "WG") {
    ReplyListing(ctx, DplListing(files, kImages));
  } else if (line == "WF") {
    ReplyListing(ctx, DplListing(files, kFonts));
  } else if (line.startsWith("xE")) {
    // "xEG" deletes an image; a font whose name starts with G shares the form.
    if (!line.startsWith("xEG") || !files.RemoveE(line.mid(3), kImages, false))
      files.RemoveE(line.mid(2), kFonts, false);
  }
  return true;
}

QByteArray Quoted(const QByteArray& line, qsizetype from) {
  const qsizetype open = line.indexOf('"', from);
  const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
  return close < 0 ? QByteArray() : line.mid(open + 1, close - open - 1);
}

bool TakeTspl(SimContext& ctx, const QByteArray& line) {
  FileCatalogue& files = ctx.store.Files();
  if (line == "~!F") {
    Listing listing{{}, {}, "\r\x1A"};
    for (const CatalogueFile& f : files.Memory('E')) listing.lines << f.Bare() + '\r';
    ReplyListing(ctx, listing);
  } else if (line.startsWith("KILL E,")) {
    files.RemoveE(Quoted(line, 0), {"bitmaps", "fonts", "labels"}, false);
  } else if (line.startsWith("PUTBMP ")) {
    files.Print(Quoted(line, 0), "bitmaps");
  } else {
    return false;
  }
  return true;
}

bool TakeEpl(SimContext& ctx, const QByteArray& line) {
  FileCatalogue& files = ctx.store.Files();
  if (line == "UG") {
    Listing listing;
    for (const CatalogueFile& f : files.Memory('E'))
      if (Extension(f.Bare()) == "PCX") listing.lines << f.Bare() + "\r\n";
    ReplyListing(ctx, listing);
  } else if (line.startsWith("GK\"")) {
    const QByteArray stem = Quoted(line, 0);
    if (stem == "*") {
      for (const CatalogueFile& f : files.Memory('E'))
        if (Extension(f.Bare()) == "PCX") files.RemoveE(f.Bare(), kImages, false);
    } else {
      files.RemoveE(stem, kImages, true);
    }
  } else if (line.startsWith("GG")) {
    files.PrintStem(Quoted(line, 0), kImages);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void AnswerPrinterLanguageLine(SimContext& ctx) {
  const QByteArray line = ctx.frame.words.value(0);
  // TSPL's "~!F" before DPL, whose alternate STX is "~" too.
  if (TakeZpl(ctx, line) || TakeTspl(ctx, line) || TakeDpl(ctx, line)) return;
  TakeEpl(ctx, line);
}

}  // namespace sim
