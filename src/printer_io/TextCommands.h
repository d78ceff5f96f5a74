#pragma once
// The text command protocol: opening and closing the current port with the
// standard error box, and the senders that build one command line and write it
// in one call. Senders return 0, or -1 when the write failed (or the line was
// refused because a key or value held a double quote, CR or LF; LastErrorCode
// then holds CmdRefusedUnsafeText). None closes the port. The readers that
// collect replies are in ReplyReaders.h.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/PortAccess.h"

// Open CurrentPortString into LastErrorCode; on failure the box "_Err_OpenPort".
bool OpenCurrentPort();
bool OpenCurrentPort2();
bool OpenCurrentPort3();
// ErrText is empty on success and the open-failure text otherwise; the box only when ShowMsg.
bool OpenCurrentPortText(QString& errText, bool showMsg);
// Closes (result ignored) and opens again into LastErrorCode, without a box.
void ReopenCurrentPort();
void CloseCurrentPort();
void CloseCurrentPort2();
// Pauses a second before closing a network port, so the printer has taken the
// last bytes; returns the close status (not stored).
std::int32_t CloseCurrentPortEth();
// Discards pending input without pauses; bounded in bytes and time so a
// printer that keeps talking cannot hold the caller.
void DrainPortInput();

int OpenSendDoCmd(const QByteArray& name);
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
// Value's ASCII letters lower-cased; the line goes through UTF-16 and out in the ANSI code page.
int SendSetValLower(const QByteArray& name, const QByteArray& value);
// Set, wait for the reply, and read once up to len bytes into buf: the bytes
// read (0 when none), -1 when the write failed.
int SendSetValBytesReply(const QByteArray& name, const QString& value, std::uint8_t* buf, int len);
int SendSetValLowerReply(const QByteArray& name, const QByteArray& value, std::uint8_t* buf, int len);
// Opens, sends getval NAME "ARG", reads up to 5 bytes into buf and closes the
// port: the bytes read, 0 when the open failed, -1 when the write or read failed.
int GetValArgReply(const QByteArray& name, const QByteArray& arg, std::uint8_t* buf);
// Writes Text and CR LF (ANSI code page) when Text is not empty; reads nothing.
void SendRawLine(const QString& text, QString& reply);

// Builders: the line without writing it; empty when refused.
QByteArray BuildGetValCmd(const QByteArray& name);
QByteArray BuildDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value);
// do A,B,C, and CR LF (a comma also after the last item).
QByteArray BuildDoCmdTriple(const QByteArray& a, const QByteArray& b, const QByteArray& c);

// Writes one built line with one device write; LastErrorCode := its status, or
// CmdRefusedUnsafeText when the line is empty (refused). 0 or -1.
int WriteCommandLine(const QByteArray& line);
