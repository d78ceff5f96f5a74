/*
 * Builds notices as plain data and later turns them into words. The factories fill in a box kind,
 * a title and one first text piece, and Then and ThenLiteral append further pieces to the same
 * notice. Nothing is translated while building: PieceText resolves a piece only when NoticeTitle
 * or NoticeText is called with a lookup, so a notice holds keys and arguments until it is shown.
 */
#include "core/Notice.h"

#include "core/TextEdits.h"

namespace core {

namespace {

const QString kErrorTitle = QStringLiteral("_MSG_Title_Error");

Notice Make(NoticeBox box, TextPiece title, const QString& key, QStringList args) {
  Notice notice;
  notice.box = box;
  notice.title = std::move(title);
  notice.text.push_back(TextPiece::Key(key, std::move(args)));
  return notice;
}

// Replaces each place wherever it occurs, so "{0}" used twice gets its argument twice. A place
// without a matching argument stays in the text as written.
QString FillNumbered(QString text, const QStringList& args) {
  for (qsizetype i = 0; i < args.size(); ++i) text.replace(u'{' + QString::number(i) + u'}', args[i]);
  return text;
}

}  // namespace

Notice Notice::Error(const QString& key, QStringList args) {
  return Make(NoticeBox::Error, TextPiece::Key(kErrorTitle), key, std::move(args));
}

Notice Notice::ErrorTitled(const QString& titleKey, const QString& key, QStringList args) {
  return Make(NoticeBox::Error, TextPiece::Key(titleKey), key, std::move(args));
}

Notice Notice::Info(const QString& titleKey, const QString& key, QStringList args) {
  return Make(NoticeBox::Info, TextPiece::Key(titleKey), key, std::move(args));
}

Notice Notice::Plain(const QString& key, QStringList args) {
  return Make(NoticeBox::Plain, {}, key, std::move(args));
}

Notice Notice::PlainLiteral(const QString& text) {
  Notice notice;
  notice.box = NoticeBox::Plain;
  notice.text.push_back(TextPiece::Literal(text));
  return notice;
}

Notice Notice::ErrorLiteral(const QString& text) {
  // Starts from the plain form, which leaves the title empty, so the box kind and the title both
  // have to be set afterwards.
  Notice notice = PlainLiteral(text);
  notice.box = NoticeBox::Error;
  notice.title = TextPiece::Key(kErrorTitle);
  return notice;
}

Notice Notice::InfoLiteral(const QString& titleKey, const QString& text) {
  Notice notice = PlainLiteral(text);
  notice.box = NoticeBox::Info;
  notice.title = TextPiece::Key(titleKey);
  return notice;
}

Notice Notice::Form(const QString& key, int height, int width) {
  Notice notice = Make(NoticeBox::Form, {}, key, {});
  notice.formHeight = height;
  notice.formWidth = width;
  return notice;
}

Notice Notice::FormLiteral(const QString& text, int height, int width) {
  Notice notice = PlainLiteral(text);
  notice.box = NoticeBox::Form;
  notice.formHeight = height;
  notice.formWidth = width;
  return notice;
}

// Returns the notice itself so that calls can be chained.
Notice& Notice::Then(const QString& key, QStringList args) {
  text.push_back(TextPiece::Key(key, std::move(args)));
  return *this;
}

Notice& Notice::ThenLiteral(const QString& literal) {
  text.push_back(TextPiece::Literal(literal));
  return *this;
}

QString PieceText(const TextPiece& piece, const TextLookup& texts) {
  if (piece.key.isEmpty()) return piece.literal;
  const QString text = texts(piece.key);
  // Without arguments the text is passed through unformatted, so a percent sign or brace in it
  // survives.
  if (piece.args.isEmpty()) return text;
  // "{0}" alone decides the style: "{0} of {1}" with 3 and 5 gives "3 of 5", while a text lacking
  // "{0}" goes to FormatPercent.
  return text.contains(QStringLiteral("{0}")) ? FillNumbered(text, piece.args) : FormatPercent(text, piece.args);
}

QString NoticeTitle(const Notice& notice, const TextLookup& texts) { return PieceText(notice.title, texts); }

QString NoticeText(const Notice& notice, const TextLookup& texts) {
  QString whole;
  // Pieces are joined with nothing between them; line breaks or spaces must be part of the pieces.
  for (const TextPiece& piece : notice.text) whole += PieceText(piece, texts);
  return whole;
}

Notice TransferRunningNotice() {
  return Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("msgTransferRunning"));
}

}  // namespace core
