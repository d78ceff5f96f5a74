#pragma once
// The text command protocol's senders: each builds one command line and writes
// it in one call. Senders return 0, or -1 when the write failed (or the line was
// refused because a key or value held a double quote, CR, LF or NUL; the last status
// is then CmdRefusedUnsafeText). None closes the port. The routines known by
// name are thin wrappers over SendDo and SendSetValue, whose options show what
// sets each apart. The readers that collect replies are in ReplyReaders.h.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"

namespace printer {

struct DoOptions {
  bool openFirst = false;    // opens the current port first (a failure reported)
  int openFailedResult = 0;  // what the sender answers when that open fails
};
// do NAME [PART]...: each part already in its wire form (a quoted key, or a
// value quoted with QuoteValue).
int SendDo(const QByteArray& name, const QList<QByteArray>& parts, const DoOptions& options);

int OpenSendDoCmd(const QByteArray& name);
int OpenSendDoCmd2(const QByteArray& name);
int SendDoCmd(const QByteArray& name);
int OpenSendDoCmdValue(const QByteArray& name, const QByteArray& value);
int SendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value);
int OpenSendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value);
// Text goes inside the quotes in the ANSI code page.
int SendDoCmdArgBytes(const QByteArray& name, const QByteArray& arg, const QString& text);

struct SetValOptions {
  // The value's ASCII letters lower-cased; the line goes through UTF-16 and out
  // in the ANSI code page.
  bool lowerAscii = false;
  // When set: after the write, the wait before a reply and one read of up to
  // replyLen bytes; the sender then answers the bytes read (0 when none).
  std::uint8_t* replyBuf = nullptr;
  int replyLen = 0;
};
// setval NAME "VALUE".
int SendSetValue(const QByteArray& name, const QByteArray& value, const SetValOptions& options);

int SendSetVal(const QByteArray& name, const QByteArray& value);
int SendSetVal2(const QByteArray& name, const QByteArray& value);
int SendSetVal3(const QByteArray& name, const QByteArray& value);
int SendSetValLower(const QByteArray& name, const QByteArray& value);
// Value in the ANSI code page, case kept.
int SendSetValBytesReply(const QByteArray& name, const QString& value, std::uint8_t* buf, int len);
int SendSetValLowerReply(const QByteArray& name, const QByteArray& value, std::uint8_t* buf, int len);

// Writes Text and CR LF (ANSI code page) when Text is not empty; reads nothing.
void SendRawLine(const QString& text, QString& reply);

}  // namespace printer
