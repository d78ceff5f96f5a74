#pragma once
// The frames the transfer recognizers hand to the handlers, and the byte tests
// they share.
#include <QByteArray>
#include <QList>
#include <optional>

#include "SimFrame.h"

namespace sim {

// A "do" command: the key word first.
SimFrame TextFrame(const QByteArray& bytes, QList<QByteArray> words);
// A piece of a transfer under its verb ("block", "chunk", "data", "end", "dfu_head", "dfu_body").
SimFrame TransferFrame(const QByteArray& verb, const QByteArray& bytes, QList<QByteArray> words = {});

// Part is a beginning of whole, shorter than whole.
bool PrefixOf(const QByteArray& whole, const QByteArray& part);

// The line after the command prefix when the buffer holds it whole; its end is
// the index after CR LF.
std::optional<QByteArray> WholeLine(const QByteArray& buffer, qsizetype* end);

}  // namespace sim
