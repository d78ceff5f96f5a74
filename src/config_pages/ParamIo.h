#pragma once
// One parameter read or written by either protocol, with the outcome the page
// readers and writers need. Reads answer nothing when the printer did not give
// the whole value. Writes are collected into a plan first, so that every value
// is converted and checked before the first command leaves, then sent in order;
// the plan answers which parameters did not reach the printer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace config {

// The thread that reads was asked to stop (its window closes, QThread::
// requestInterruption): from then on the reads below answer nothing without
// asking the printer, so the pages end at once. Never true on the GUI thread.
bool ReadStopRequested();
// The size of the text fields of the binary key protocol.
inline constexpr int kKeyTextSize = 32;

// getkey of a 1-, 2- or 4-byte number (little-endian; Signed reads it as such).
// MinBytes: the fewest reply bytes that make a value (the missing high bytes
// count as zero); the whole size unless a page accepts less.
std::optional<qint64> GetKeyNumber(std::uint16_t key, int size, std::uint8_t zone, bool isSigned = false,
                                   int minBytes = 0);
// getkey of a text field (names, network names, passwords): the reply's bytes
// that are not NUL, each as the character of that code; nothing unless the
// whole field came.
std::optional<QString> GetKeyText(std::uint16_t key, std::uint8_t zone, int size = kKeyTextSize);
// getkey of a buffer (4-byte addresses, 6-byte MAC addresses) as it came;
// nothing unless all of it came.
std::optional<QByteArray> GetKeyBytes(std::uint16_t key, int size, std::uint8_t zone);
// getval of a key constant (with its quotes); nothing when the reply is empty.
std::optional<QString> GetValue(const QByteArray& name);

struct WriteOp {
  enum class Kind { SetValLower, SetValKeepCase, SetKey, SetKeyText, SetKeyBytes, Do, NotSent };
  Kind kind = Kind::SetValLower;
  QByteArray name;  // key constant with its quotes (text protocol and do)
  QString value;    // setval value, or the text of a text field
  bool asRead = false;  // value's characters are the bytes the printer sent, sent back as they are
  std::uint16_t key = 0;
  int size = 1;     // a number's or a text field's size
  qint64 number = 0;
  QByteArray bytes;  // a buffer's bytes
  std::uint8_t zone = 1;
  QString label;  // the parameter's caption, named when the write fails
};

class WritePlan {
 public:
  // Texts go in the ANSI code page; one it cannot hold is refused rather
  // than sent with substitute characters, and so is one holding a double
  // quote, CR, LF or NUL, which the quoted value cannot carry.
  void SetVal(const QByteArray& name, const QString& value, const QString& label);
  void SetValKeepCase(const QByteArray& name, const QString& value, const QString& label);
  // A text as the printer sent it (one character per byte, as the readers
  // give it), back as the same bytes: a value the user did not touch goes
  // back unchanged whatever the code page.
  void SetValAsRead(const QByteArray& name, const QString& raw, const QString& label);
  void SetKeyTextAsRead(std::uint16_t key, const QString& raw, const QString& label, std::uint8_t zone,
                        int size = kKeyTextSize);
  void SetKey(std::uint16_t key, int size, qint64 number, const QString& label, std::uint8_t zone);
  // A number for a numeric field of Size bytes, read back signed or not: one
  // the field cannot hold is refused rather than cut to its low bytes.
  void SetKeyNumber(std::uint16_t key, int size, qint64 number, const QString& label, std::uint8_t zone,
                    bool isSigned = false);
  // The same for a number as the user typed it or a file held it; a text that
  // is no whole number is refused.
  void SetKeyNumberText(std::uint16_t key, int size, const QString& text, const QString& label, std::uint8_t zone,
                        bool isSigned = false);
  // A text field of Size bytes in the ANSI code page, zero-padded; a text
  // longer than the field is refused rather than cut.
  void SetKeyText(std::uint16_t key, const QString& text, const QString& label, std::uint8_t zone,
                  int size = kKeyTextSize);
  // A buffer (an address, a MAC address) as it is; four bytes go as the
  // byte-wise double word.
  void SetKeyBytes(std::uint16_t key, const QByteArray& bytes, const QString& label, std::uint8_t zone);
  // A password by the text protocol, case kept. One that the command line
  // cannot carry (a double quote, CR or LF) is refused here, so that neither a
  // message nor the debug log ever holds it.
  void SetValSecret(const QByteArray& name, const QString& value, const QString& label);
  void Do(const QByteArray& name);
  // A value that cannot be sent; the whole write stops before anything leaves.
  void Refuse(const QString& label, const QString& why);
  // A value that cannot be sent but stops nothing: the others go out, and the
  // parameter is named among those not written.
  void NotSent(const QString& label);

  const QList<WriteOp>& Ops() const { return ops_; }
  // A write of the parameter is planned: by the text key Name or the binary key Key.
  bool Writes(const QByteArray& name, std::uint16_t key) const;
  const QStringList& Refusals() const { return refusals_; }

 private:
  // A new operation of the kind, for the parameter captioned Label.
  WriteOp& Add(WriteOp::Kind kind, const QString& label);
  // A setval; a text not read from the printer must fit the ANSI code page,
  // and every text must fit inside the line's double quotes.
  void AddValue(WriteOp::Kind kind, const QByteArray& name, const QString& value, const QString& label, bool asRead);
  // A text field of Size bytes; the same rule, and no more bytes than the field holds.
  void AddKeyText(std::uint16_t key, const QString& text, const QString& label, std::uint8_t zone, int size,
                  bool asRead);

  QList<WriteOp> ops_;
  QStringList refusals_;
};

// Sends every operation in order; the labels of the ones not written, each once.
QStringList SendPlan(const WritePlan& plan);

}  // namespace config
