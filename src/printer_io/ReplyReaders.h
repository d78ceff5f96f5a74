#pragma once
// Reply readers. A printer answers a query with a short run of bytes and no
// framing, so replies are collected by polling with pauses; the pause lengths,
// poll sizes and stop rules of each reader are fixed (ReplyReaders.cpp keeps
// them as one table). Readers report no errors of their own: an absent reply
// gives an empty text and the session's last status keeps the last device
// status. QueryValue and AskReplyOnce work on the session they are handed;
// the routines known by name are thin wrappers over the current session.
//
// A reply answers only its own question (StaleInput.h): before a question the
// input left over is dropped, and a printer that will not stop sending gets no
// question. Every reader stops at 64 KiB or five seconds whatever the printer
// sends. A text reply, which ends when the printer stops, is given up when it
// runs past those bounds or more bytes wait right after it; a reply of known
// size (the single-shot readers, the key protocol) is its first bytes. A reply
// given up reads as no reply, with ReplyOverrun as the last status.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>

#include "printer_io/Reply.h"

namespace printer {

class Session;

// Query readers: write the getval line of Name, then poll. When the write
// fails, the standard readers open the port again (a failure reported) and
// write once more.
struct QueryOptions {
  bool slowPollsFromTwelfth = true;  // the pause grows from 20 to 100 ms at the twelfth poll
};
// ReadCount is the count of the last poll; the text holds each byte that is not NUL.
void QueryValue(Session& session, const QByteArray& name, int& readCount, QString& text,
                const QueryOptions& options);

// The standard reader of parameter values.
void GetVal(const QByteArray& name, int& readCount, QString& text);
// The standard readers' exchange (GetVal's by default, GetVal2's with steady
// polls), with how it went: Ok when the question reached the port and every
// poll read without a device error, the printer silent or not; otherwise the
// status of what failed (the line dropped, the port gone and not opened again,
// a reply given up), and what text came is no answer.
Reply<QString> AskValue(Session& session, const QByteArray& name, const QueryOptions& options = {});
// GetVal's text alone.
QString GetValAsText(const QByteArray& name);
// GetVal's text, or nothing when no reply came (an empty value is a reply: its NUL came).
std::optional<QString> GetValAnswer(const QByteArray& name);
// GetValAnswer's exchange with how it went, as AskValue tells it.
Reply<std::optional<QString>> AskValueAnswer(Session& session, const QByteArray& name,
                                             const QueryOptions& options = {});
void GetVal2(const QByteArray& name, int& readCount, QString& text);
void GetValText(const QByteArray& name, QString& text);
// GetValText's exchange, with how it went: Ok when the question went out and
// every poll read without a device error, the printer silent or not; the
// write's status when it failed and nothing came; otherwise the status of the
// poll that failed or of a reply given up, and what text came is no answer.
Reply<QString> AskValueText(Session& session, const QByteArray& name);
// Replies in the ANSI code page (file lists, template names).
void GetValTextAnsi(const QByteArray& name, QString& text);
void GetValText3Reads(const QByteArray& name, QString& text);
// The slow bad-dot report: polls every 50 ms for up to three minutes, or
// until Cancel (when given) is set; a cancelled wait answers an empty text.
void GetBadDotsVal(const QByteArray& name, int& readCount, QString& text,
                   const std::atomic<bool>* cancel = nullptr);

// Single-shot readers: write the line, wait before the reply, one read of up
// to len bytes. The reply is Ok when the read succeeded, with the bytes read
// (maybe none); it fails when the line was refused, the printer would not
// stop sending, the read failed, or (without ReadAfterFailedWrite) the write
// failed. When the write fails and the reader reads anyway, what waited before
// the line is read first: nothing was asked, so it is nobody's stale answer.
Reply<QByteArray> AskReplyOnce(Session& session, const QByteArray& line, int len, bool readAfterFailedWrite);

// The named single-shot readers answer the bytes read into Buf (0 when none),
// or -1 when the reply failed.
int GetValReply(const QByteArray& name, std::uint8_t* buf, int len);
// Opens the current port first (0 when that fails, reported); the port stays open.
int OpenGetValReply(const QByteArray& name, std::uint8_t* buf, int len);
// getval NAME "ARG", five bytes, on the current port opened for it (0 when
// that fails, reported) and closed again, a network port a second later.
int GetValArgReply(const QByteArray& name, const QByteArray& arg, std::uint8_t* buf);

// Byte readers without a query of their own: they drop nothing before reading
// (what waits is the answer to someone else's question) and append nothing of
// a reply they give up.
void ReadReplyText(QString& text);
void ReadReplyTextExist(QString& text);
// Their readings on Session with how they went: Ok when every poll read
// without a device error, the printer silent or not; otherwise the status of
// the poll that failed, or ReplyOverrun for a reply given up (no text then).
Reply<QString> ReadReplyTextReply(Session& session);
Reply<QString> ReadReplyTextExistReply(Session& session);
// Waits up to Ms for a reply of at least Bytes bytes (less when they come
// sooner), then reads once what is waiting, up to 128 bytes: for a printer
// that answers a slow job ("OK" after a delete) in one short word. Control
// bytes and NULs before the word (the late end of an earlier answer) are skipped.
void ReadShortReplyWithin(int ms, int bytes, QString& text);
// Writes Cmd (a binary frame) and collects every reply byte.
void SendBytesReadReply(const QByteArray& cmd, QByteArray& reply);
// Writes Text and CR LF (when Text is not empty), then collects the reply.
void SendRawReadText(const QString& text, QString& reply);
// Collects up to len bytes for the block transfers; true when at least one byte came.
bool ReadExact(std::uint8_t* buf, int len, int* read);

// Each byte as the character of that code, NUL bytes dropped: a reply as text.
QString BytesToTextSkipNul(const QByteArray& bytes);

}  // namespace printer
