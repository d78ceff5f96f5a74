/*
 * Builds the strings and notices that downloads show. The text builders take a lookup function and
 * join its results or fill numbered placeholders, leaving the layout to the language texts. The
 * notice builders wrap text that is already finished, so only their box title is still looked up
 * by key.
 */
#include "downloads/DownloadTexts.h"

#include "core/SharedTexts.h"
#include "program/value_lists/OptionLists.h"

namespace downloads {

QString DownloadText(const core::SharedTexts& texts, const QString& key) {
  const QString shared = texts.Text(key);
  // An empty shared text counts as missing, so the language file is asked then too.
  return shared.isEmpty() ? texts.ReadCurLangString(key) : shared;
}

QString JoinTexts(const TextLookup& texts, const QStringList& keys) {
  QString joined;
  for (const QString& key : keys) joined += texts(key);
  return joined;
}

namespace {

QString ReplaceFirst(QString text, const QString& pattern, const QString& value) {
  const qsizetype at = text.indexOf(pattern);
  // Without the placeholder indexOf gives -1 and the text stays as it is, so a translation may
  // leave one out.
  if (at >= 0) text.replace(at, pattern.size(), value);
  return text;
}

}  // namespace

QString FillTwo(const QString& text, const QString& a, const QString& b) {
  // The inner call runs first: "{0}/{1}" with 3 and 10 becomes "3/{1}", then "3/10".
  return ReplaceFirst(ReplaceFirst(text, QStringLiteral("{0}"), a), QStringLiteral("{1}"), b);
}

QString ProgressInfoText(const TextLookup& texts, std::int64_t done, std::int64_t total) {
  return FillTwo(texts(QStringLiteral("ProgressInfo")), QString::number(done), QString::number(total));
}

QString FirmwareStopText(const TextLookup& texts) {
  // Only the first text has its placeholder filled; "msgRP" is appended afterwards, unchanged.
  return ReplaceFirst(texts(QStringLiteral("Lang_All_00210080_55")), QStringLiteral("{0}"),
                      texts(QStringLiteral("Lang_All_00210080_11"))) +
         texts(QStringLiteral("msgRP"));
}

QString MemorySizesText(const TextLookup& texts, std::int64_t total, std::int64_t done) {
  valuelists::ValueListContext context;
  context.sharedText = texts;
  return valuelists::FormatMemorySizes(context, total, done);
}

core::Notice ErrorSaying(const QString& text) {
  core::Notice notice = core::Notice::PlainLiteral(text);
  notice.box = core::NoticeBox::Error;
  notice.title = core::TextPiece::Key(QStringLiteral("_MSG_Title_Error"));
  return notice;
}

core::Notice InfoSaying(const QString& text) {
  core::Notice notice = core::Notice::PlainLiteral(text);
  notice.box = core::NoticeBox::Info;
  notice.title = core::TextPiece::Key(QStringLiteral("_MSG_Title_Message"));
  return notice;
}

}  // namespace downloads
