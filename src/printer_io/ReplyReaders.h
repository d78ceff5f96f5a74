#pragma once
// Reply readers. A printer answers a query with a short run of bytes and no
// framing, so replies are collected by polling with pauses; the pause lengths,
// poll sizes and stop rules of each reader are fixed (ReplyReaders.cpp keeps
// them as one table). Readers report no errors of their own: an absent reply
// gives an empty text and LastErrorCode keeps the last status.
#include <QByteArray>
#include <QString>
#include <cstdint>

// Query readers: write the getval line of Name, then poll.
// The standard reader of parameter values; ReadCount is the count of the last poll.
void GetVal(const QByteArray& name, int& readCount, QString& text);
// GetVal without the slower polls from the twelfth on.
void GetVal2(const QByteArray& name, int& readCount, QString& text);
void GetValText(const QByteArray& name, QString& text);
// Replies in the ANSI code page (file lists, template names).
void GetValTextAnsi(const QByteArray& name, QString& text);
void GetValText3Reads(const QByteArray& name, QString& text);
// The slow bad-dot report: polls every 50 ms for up to three minutes.
void GetBadDotsVal(const QByteArray& name, int& readCount, QString& text);

// Single-shot readers: write the line, WaitBeforeReply, one read.
// -1 when the read failed, else the bytes read (0 when none).
int GetValReply(const QByteArray& name, std::uint8_t* buf, int len);
int GetValReply5(const QByteArray& name, std::uint8_t* buf);
// Opens the current port first (0 when that fails); the port stays open.
int OpenGetValReply(const QByteArray& name, std::uint8_t* buf, int len);

// Byte readers without a query of their own.
void ReadReplyText(QString& text);
void ReadReplyTextExist(QString& text);
// Writes Cmd (a binary frame) and collects every reply byte.
void SendBytesReadReply(const QByteArray& cmd, QByteArray& reply);
// Writes Text and CR LF (when Text is not empty), then collects the reply.
void SendRawReadText(const QString& text, QString& reply);
// Collects up to len bytes for the block transfers; true when at least one byte came.
bool ReadExact(std::uint8_t* buf, int len, int* read);

// Each byte as the character of that code, NUL bytes dropped: a reply as text.
QString BytesToTextSkipNul(const QByteArray& bytes);

// Sleeps before a single-shot reply by the port kind of CurrentPortString and
// returns the milliseconds slept: NET 250, LPT 300, else 20 for the tag "DL"
// and 50 otherwise.
int WaitBeforeReply(const QString& tag);
// The same rule for any descriptor, without sleeping.
int ReplyWaitMs(const QString& portDescriptor, const QString& tag);
