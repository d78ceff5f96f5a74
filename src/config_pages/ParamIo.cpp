/*
 * Reads single parameters from the printer and collects writes in a plan that is sent later. The
 * getters return nothing when a stop was requested or no usable answer came. The plan's methods
 * check each value when it is added: a good one becomes an operation, a bad one a refusal with its
 * label and reason, and nothing goes out at that point. SendPlan then sends the operations in the
 * order they were added and returns the labels of those that failed. Values kept as read carry one
 * raw byte per character and skip the code-page conversion on both stages.
 */
#include "config_pages/ParamIo.h"

#include <QThread>
#include <algorithm>

#include "config_pages/PageTexts.h"
#include "config_pages/ParamAccess.h"
#include "core/LanguageTexts.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"
#include "printer_io/KeyProtocol.h"

namespace config {

// Looks at the interruption flag of the calling thread. The getters ask it before they send, so a
// stop takes effect between two questions, not within one.
bool ReadStopRequested() { return QThread::currentThread()->isInterruptionRequested(); }

std::optional<qint64> GetKeyNumber(std::uint16_t key, int size, std::uint8_t zone, bool isSigned, int minBytes) {
  if (ReadStopRequested()) return std::nullopt;
  bool ok = false;
  // The getters answer the bytes received: a value of fewer bytes than its
  // size counts when the page accepts that many.
  const auto enough = [&](int received) { return ok || (minBytes > 1 && received >= minBytes); };
  switch (size) {
    case 1: {
      std::uint8_t v = 0;
      printer::NumKeyGetByte(1, ok, false, zone, key, v);
      // The same byte reads two ways: 0xFF is -1 when signed and 255 when not. A single byte has
      // no shorter form, so minBytes plays no part here.
      if (ok) return isSigned ? static_cast<qint64>(static_cast<std::int8_t>(v)) : v;
      break;
    }
    case 2: {
      std::uint16_t v = 0;
      // The getter is the argument and so has set ok before enough looks at it. With minBytes 1
      // only ok counts, as the short form needs a minimum above 1.
      if (enough(printer::NumKeyGetWord(2, ok, false, zone, key, v)))
        return isSigned ? static_cast<qint64>(static_cast<std::int16_t>(v)) : v;
      break;
    }
    case 4: {
      std::uint32_t v = 0;
      // With minBytes 2, a value of which two bytes arrived is taken even if ok is false; one byte
      // is not enough.
      if (enough(printer::NumKeyGetDword(3, ok, false, zone, key, v)))
        return isSigned ? static_cast<qint64>(static_cast<std::int32_t>(v)) : v;
      break;
    }
    // For another size nothing is asked, and the caller sees the same empty result as for a failed
    // read.
    default: break;
  }
  return std::nullopt;
}

std::optional<QString> GetKeyText(std::uint16_t key, std::uint8_t zone, int size) {
  if (ReadStopRequested()) return std::nullopt;
  bool ok = false;
  QString text;
  printer::NumKeyGetText(4, ok, false, zone, key, size, text);
  // Success is judged by ok alone, so an empty text is a valid answer here, unlike in GetValue.
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QByteArray> GetKeyBytes(std::uint16_t key, int size, std::uint8_t zone) {
  if (ReadStopRequested()) return std::nullopt;
  bool ok = false;
  QByteArray bytes(size, '\0');
  auto* buf = reinterpret_cast<std::uint8_t*>(bytes.data());
  // Four bytes go through the double-word getter, other sizes through the buffer getter; SendOp
  // splits its byte writes the same way.
  if (size == 4) printer::NumKeyGetDwordBuf(3, ok, false, zone, key, buf);
  else printer::NumKeyGetBuf(5, ok, false, zone, key, buf, size);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<QString> GetValue(const QByteArray& name) {
  if (ReadStopRequested()) return std::nullopt;
  int count = 0;
  QString text;
  printer::GetVal(name, count, text);
  // An empty text counts as no answer, so a parameter that is really empty cannot be told from a
  // silent printer.
  if (text.isEmpty()) return std::nullopt;
  return text;
}

void WritePlan::AddValue(WriteOp::Kind kind, const QByteArray& name, const QString& value, const QString& label,
                         bool asRead) {
  // Comes before the conversion below, which could not keep such characters. Raw text is exempt,
  // since its characters stand for bytes already read.
  if (!asRead && !platform::AnsiCanHold(value)) return Refuse(label, TextNotInCodePageText());
  // A value the quoted line cannot carry would be dropped at the send, after
  // the other parameters went out and with no word of why.
  if (!printer::IsSafeCommandValue(asRead ? value.toLatin1() : platform::ToAnsi(value)))
    return Refuse(label, UnsendableTextText());
  WriteOp& op = Add(kind, label);
  op.name = name;
  op.value = value;
  op.asRead = asRead;
}

void WritePlan::SetVal(const QByteArray& name, const QString& value, const QString& label) {
  AddValue(WriteOp::Kind::SetValLower, name, value, label, false);
}

void WritePlan::SetValKeepCase(const QByteArray& name, const QString& value, const QString& label) {
  AddValue(WriteOp::Kind::SetValKeepCase, name, value, label, false);
}

void WritePlan::SetValAsRead(const QByteArray& name, const QString& raw, const QString& label) {
  AddValue(WriteOp::Kind::SetValKeepCase, name, raw, label, true);
}

void WritePlan::SetKeyTextAsRead(std::uint16_t key, const QString& raw, const QString& label, std::uint8_t zone,
                                 int size) {
  AddKeyText(key, raw, label, zone, size, true);
}

void WritePlan::AddKeyText(std::uint16_t key, const QString& text, const QString& label, std::uint8_t zone, int size,
                           bool asRead) {
  if (!asRead && !platform::AnsiCanHold(text)) return Refuse(label, TextNotInCodePageText());
  // The limit is in encoded bytes, not characters, because one character may take several bytes in
  // the code page.
  const qsizetype bytes = asRead ? text.toLatin1().size() : platform::ToAnsi(text).size();
  // A text that fills the field exactly is accepted: with size 4, four bytes pass and five are
  // refused.
  if (bytes > size) return Refuse(label, TextTooLongText(size));
  WriteOp& op = Add(WriteOp::Kind::SetKeyText, label);
  op.key = key;
  op.size = size;
  op.zone = zone;
  op.value = text;
  op.asRead = asRead;
}

// Takes the number unchecked, and SendOp later casts it to the width: 300 with size 1 would go out
// as 44. Numbers that may be out of range belong in SetKeyNumber.
void WritePlan::SetKey(std::uint16_t key, int size, qint64 number, const QString& label, std::uint8_t zone) {
  WriteOp& op = Add(WriteOp::Kind::SetKey, label);
  op.key = key;
  op.size = size;
  op.number = number;
  op.zone = zone;
}

void WritePlan::SetKeyNumber(std::uint16_t key, int size, qint64 number, const QString& label, std::uint8_t zone,
                             bool isSigned) {
  // Size 1 gives 8 bits, so -128 to 127 signed or 0 to 255 unsigned. The clamp keeps the shifts
  // between 7 and 32, which a 64-bit number holds without overflow.
  const int bits = 8 * std::clamp(size, 1, 4);
  const qint64 min = isSigned ? -(qint64{1} << (bits - 1)) : 0;
  const qint64 max = isSigned ? (qint64{1} << (bits - 1)) - 1 : (qint64{1} << bits) - 1;
  if (number < min || number > max) {
    Refuse(label, NumberRangeText(QString::number(number), min, max));
    return;
  }
  SetKey(key, size, number, label, zone);
}

void WritePlan::SetKeyNumberText(std::uint16_t key, int size, const QString& text, const QString& label,
                                 std::uint8_t zone, bool isSigned) {
  bool ok = false;
  // Spaces around the number are allowed; an empty text or one too large for 64 bits fails the
  // conversion. The refusal quotes the text as it was given, spaces included.
  const qint64 number = text.trimmed().toLongLong(&ok);
  if (!ok) {
    Refuse(label, NotWholeNumberText(text));
    return;
  }
  SetKeyNumber(key, size, number, label, zone, isSigned);
}

void WritePlan::SetKeyText(std::uint16_t key, const QString& text, const QString& label, std::uint8_t zone, int size) {
  AddKeyText(key, text, label, zone, size, false);
}

void WritePlan::SetKeyBytes(std::uint16_t key, const QByteArray& bytes, const QString& label, std::uint8_t zone) {
  WriteOp& op = Add(WriteOp::Kind::SetKeyBytes, label);
  op.key = key;
  op.size = static_cast<int>(bytes.size());
  op.zone = zone;
  op.bytes = bytes;
}

void WritePlan::SetValSecret(const QByteArray& name, const QString& value, const QString& label) {
  // AddValue makes this test too, but after the code-page one; testing here first means a value
  // that fails both is refused with the unsendable reason.
  if (!printer::IsSafeCommandValue(platform::ToAnsi(value))) {
    Refuse(label, UnsendableTextText());
    return;
  }
  SetValKeepCase(name, value, label);
}

// Looks for a parameter under either form, by name among the text commands and by key number among
// the key writes. Refused values left no operation, so they do not count.
bool WritePlan::Writes(const QByteArray& name, std::uint16_t key) const {
  return std::any_of(ops_.cbegin(), ops_.cend(), [&](const WriteOp& op) {
    switch (op.kind) {
      case WriteOp::Kind::SetValLower:
      case WriteOp::Kind::SetValKeepCase: return op.name == name;
      case WriteOp::Kind::SetKey:
      case WriteOp::Kind::SetKeyText:
      case WriteOp::Kind::SetKeyBytes: return op.key == key;
      case WriteOp::Kind::Do:
      case WriteOp::Kind::NotSent: return false;
    }
    return false;
  });
}

void WritePlan::Do(const QByteArray& name) {
  // A command has no caption of its own, so its name without the quotes serves as the label in the
  // failure list.
  Add(WriteOp::Kind::Do, QString::fromLatin1(name).remove(u'"')).name = name;
}

// Refusals are kept apart from the operations, and SendPlan does not look at them; the caller has
// to check them before it sends.
void WritePlan::Refuse(const QString& label, const QString& why) { refusals_ << core::CaptionAndText(label, why); }

// Holds a place in the plan for something that is not transmitted: SendOp answers -1 for it, so
// its label shows up among the failures.
void WritePlan::NotSent(const QString& label) { Add(WriteOp::Kind::NotSent, label); }

WriteOp& WritePlan::Add(WriteOp::Kind kind, const QString& label) {
  ops_.append(WriteOp{});
  // The reference points into the list and is good only until the next append, so callers fill it
  // in before they add another operation.
  WriteOp& op = ops_.last();
  op.kind = kind;
  op.label = label;
  return op;
}

namespace {

// Sends one operation on the open port: the sender's result, 0 when it was
// written and -1 when not.
int SendOp(const WriteOp& op) {
  // The senders need this flag, but the outcome is taken from their return value.
  bool ok = false;
  switch (op.kind) {
    // No test of asRead is needed: raw values are added with the kind that keeps the case.
    case WriteOp::Kind::SetValLower: return printer::SendSetValLower(op.name, platform::ToAnsi(op.value));
    case WriteOp::Kind::SetValKeepCase:
      return printer::SendSetVal2(op.name, op.asRead ? op.value.toLatin1() : platform::ToAnsi(op.value));
    case WriteOp::Kind::Do: return printer::SendDoCmd(op.name);
    case WriteOp::Kind::SetKey:
      if (op.size == 1)
        return printer::NumKeySetByte(1, ok, false, op.zone, op.key, static_cast<std::uint8_t>(op.number));
      if (op.size == 2)
        return printer::NumKeySetWord(2, ok, false, op.zone, op.key, static_cast<std::uint16_t>(op.number));
      if (op.size == 4)
        return printer::NumKeySetDword(3, ok, false, op.zone, op.key, static_cast<std::uint32_t>(op.number));
      // A width other than 1, 2 or 4 is not sent and counts as a failure.
      return -1;
    case WriteOp::Kind::SetKeyText:
      if (op.asRead) {
        QByteArray field = op.value.toLatin1();
        // Fills the field with NULs so that op.size bytes can be read from it: three characters in
        // an 8-byte field get five. AddKeyText refused longer texts, so the count is not negative.
        field.append(op.size - field.size(), '\0');
        return printer::NumKeySetBuf(5, ok, false, op.zone, op.key,
                                     reinterpret_cast<const std::uint8_t*>(field.constData()), op.size);
      }
      return printer::NumKeySetText(4, ok, false, op.zone, op.key, op.value, false, op.size);
    case WriteOp::Kind::SetKeyBytes:
      if (op.bytes.size() == 4) return printer::NumKeySetDwordBytes(3, ok, false, op.zone, op.key, op.bytes);
      return printer::NumKeySetBuf(5, ok, false, op.zone, op.key,
                                   reinterpret_cast<const std::uint8_t*>(op.bytes.constData()),
                                   static_cast<int>(op.bytes.size()));
    case WriteOp::Kind::NotSent: return -1;
  }
  return -1;
}

}  // namespace

QStringList SendPlan(const WritePlan& plan) {
  QStringList failed;
  for (const WriteOp& op : plan.Ops()) {
    // A failure does not end the run; the remaining operations are still tried. Operations that
    // share a label are listed once, however many of them fail.
    if (SendOp(op) != 0 && !failed.contains(op.label)) failed << op.label;
  }
  return failed;
}

}  // namespace config
