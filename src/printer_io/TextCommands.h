#pragma once
// The text command protocol's senders: each builds one command line and writes
// it in one call. A key or value holding a double quote, CR, LF or NUL has its
// line refused (status CmdRefusedUnsafeText) and nothing is sent. None closes
// the port. The readers that collect replies are in ReplyReaders.h.
//
// SendDo and SendSetValue work on the session they are handed and answer a
// Status. The routines known by name are thin wrappers over the current
// session and answer 0, or -1 when the line did not go out; those that open
// the port first answer what their row of the protocol gives when that open
// fails (reported).
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/Reply.h"

namespace printer {

class Session;

// do NAME [PART]...: each part already in its wire form (a quoted key, or a
// value quoted with QuoteValue).
Status SendDo(Session& session, const QByteArray& name, const QList<QByteArray>& parts = {});

struct SetValOptions {
  // The value's ASCII letters lower-cased; the line goes through UTF-16 and out
  // in the ANSI code page.
  bool lowerAscii = false;
};
// setval NAME "VALUE".
Status SendSetValue(Session& session, const QByteArray& name, const QByteArray& value, const SetValOptions& options);
// The same line, then the wait before a reply and one read of up to replyLen
// bytes: Ok when the line went out, with the bytes that came back (maybe none).
Reply<QByteArray> SendSetValueReadReply(Session& session, const QByteArray& name, const QByteArray& value,
                                        const SetValOptions& options, int replyLen);

int OpenSendDoCmd(const QByteArray& name);
// OpenSendDoCmd whose open reports nothing, for work that tells in one box of
// its own that the command did not go out: a port gone under that work's
// earlier writes is then said once, not also by this open.
int OpenSendDoCmdUnreported(const QByteArray& name);
int OpenSendDoCmd2(const QByteArray& name);
int SendDoCmd(const QByteArray& name);
int OpenSendDoCmdValue(const QByteArray& name, const QByteArray& value);
int SendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value);
int OpenSendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value);
// Text goes inside the quotes in the ANSI code page.
int SendDoCmdArgBytes(const QByteArray& name, const QByteArray& arg, const QString& text);

int SendSetVal(const QByteArray& name, const QByteArray& value);
int SendSetVal2(const QByteArray& name, const QByteArray& value);
int SendSetVal3(const QByteArray& name, const QByteArray& value);
int SendSetValLower(const QByteArray& name, const QByteArray& value);
// These two answer the bytes of the reply read (0 when none), or -1 when the
// line did not go out. Value in the ANSI code page, case kept.
int SendSetValBytesReply(const QByteArray& name, const QString& value, std::uint8_t* buf, int len);
int SendSetValLowerReply(const QByteArray& name, const QByteArray& value, std::uint8_t* buf, int len);

// Writes Text and CR LF (ANSI code page) when Text is not empty; reads nothing.
void SendRawLine(const QString& text, QString& reply);

}  // namespace printer
