#pragma once
// The pause before a single-shot reply is read, by the kind of port: the one
// rule for the current port and the device object alike.
#include <QString>

namespace printer {

// NET 250 ms, LPT 300 ms, else 20 ms for the tag "DL" and 50 ms for any other.
int ReplyWaitMs(const QString& portDescriptor, const QString& tag);
// Sleeps ReplyWaitMs for the session's port descriptor; the milliseconds slept.
int WaitBeforeReply(const QString& tag);

}  // namespace printer
