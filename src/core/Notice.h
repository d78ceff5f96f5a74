#pragma once
// What a flow has to tell or ask the user, as data: the box kind, a title and a
// text made of language keys with their arguments and literal pieces. Flows
// return notices (in an Outcome) or hand them to the Prompts they were given;
// only the widget layer turns them into boxes (core/ui/NoticeBoxes.h), so the
// logic never shows a box itself and a test can read what would be shown.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace core {

using TextLookup = std::function<QString(const QString& key)>;

// A language text by key with its arguments, or a literal text.
struct TextPiece {
  QString key;  // empty: the literal
  QStringList args;
  QString literal;

  static TextPiece Key(QString key, QStringList args = {}) { return {std::move(key), std::move(args), {}}; }
  static TextPiece Literal(QString text) { return {{}, {}, std::move(text)}; }
  bool operator==(const TextPiece&) const = default;
};

enum class NoticeBox {
  Error,      // error icon, OK
  Info,       // information icon, OK
  Plain,      // no title, no icon, OK
  Form,       // the resizable message form, OK
  FormAsk,    // the resizable message form, OK and Cancel
  Confirm,    // question, OK and Cancel, Cancel preselected
  YesNo,      // question, Yes and No
};

struct Notice {
  NoticeBox box = NoticeBox::Error;
  TextPiece title;
  std::vector<TextPiece> text;
  // The message form's size; 0 is the designed size.
  int formHeight = 0;
  int formWidth = 0;
  // YesNo: the button preselected and whether the box stays on top.
  bool defaultYes = false;
  bool topmost = false;

  // An error box titled "_MSG_Title_Error" saying the text of Key.
  static Notice Error(const QString& key, QStringList args = {});
  // An error box with the given title key ("_MSG_Title_Warn", ...).
  static Notice ErrorTitled(const QString& titleKey, const QString& key, QStringList args = {});
  static Notice Info(const QString& titleKey, const QString& key, QStringList args = {});
  static Notice Plain(const QString& key, QStringList args = {});
  // A box whose text is already whole (a printer's reply, a system error).
  static Notice PlainLiteral(const QString& text);
  // Error and Info boxes whose text is already whole (a list of failures, a
  // file's error); further pieces may follow.
  static Notice ErrorLiteral(const QString& text);
  static Notice InfoLiteral(const QString& titleKey, const QString& text);
  // The message form, at its designed size when Height and Width are 0.
  static Notice Form(const QString& key, int height = 0, int width = 0);
  static Notice FormLiteral(const QString& text, int height = 0, int width = 0);

  // Appends a piece to the text.
  Notice& Then(const QString& key, QStringList args = {});
  Notice& ThenLiteral(const QString& text);

  bool operator==(const Notice&) const = default;
};

// The information box that other work has the printer ("msgTransferRunning"):
// a refused action waits for it.
Notice TransferRunningNotice();

// The text of Piece: the key's text with its arguments filled ("{0}".. places
// when the text has them, else its "%s"/"%d" places in order), or the literal.
QString PieceText(const TextPiece& piece, const TextLookup& texts);
QString NoticeTitle(const Notice& notice, const TextLookup& texts);
QString NoticeText(const Notice& notice, const TextLookup& texts);

// How a flow ended: whether it did its work, and what the user is to be told.
struct Outcome {
  bool done = false;
  std::optional<Notice> notice;

  static Outcome Done(std::optional<Notice> notice = std::nullopt) { return {true, std::move(notice)}; }
  static Outcome Failed(Notice notice) { return {false, std::move(notice)}; }
  // Ended without doing its work and without anything to say (the user cancelled).
  static Outcome Quiet() { return {}; }
};

}  // namespace core
