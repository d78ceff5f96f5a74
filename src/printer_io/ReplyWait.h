#pragma once
// The pauses before and between the polls of a reply. The pause is the upper
// bound: a wait for a reply whose end is known (a NUL, or a number of bytes)
// ends as soon as the input waiting completes it; against silence or a partial
// reply it lasts the whole pause, so the readers give up when they always did.
// A reply with neither end waits the whole pause.
//
// Each wait works on the session it is handed; the forms without one are thin
// wrappers over CurrentSession().
#include <QString>

#include "platform/device/Transport.h"

namespace printer {

class Session;

using platform::device::ReplyEnd;

// NET 250 ms, LPT 300 ms, else 20 ms for the tag "DL" and 50 ms for any other.
int ReplyWaitMs(const QString& portDescriptor, const QString& tag);
// Sleeps ReplyWaitMs for the session's port descriptor; the milliseconds slept.
int WaitBeforeReply(const Session& session, const QString& tag);
// The same pause, ended by a complete reply.
void WaitBeforeReply(const Session& session, const QString& tag, const ReplyEnd& end);
// Up to ms on the session's port, ended by a complete reply; true when it was.
// The whole pause when the session keeps full pauses (Session::FullReplyPauses),
// unless it is a waiting read's own wait, which always ended at its first byte.
enum class WaitKind { Pause, ReadWait };
bool WaitForReply(const Session& session, int ms, const ReplyEnd& end, WaitKind kind = WaitKind::Pause);
// The descriptor an event loop can watch for the session's port; -1 when none.
int ReplyReadinessDescriptor(const Session& session);
// How long a waiting read (PrtLibReadData) waits for a first byte on the session's port.
int PortReadWaitMs(const Session& session);

int WaitBeforeReply(const QString& tag);
bool WaitForReply(int ms, const ReplyEnd& end, WaitKind kind = WaitKind::Pause);
int ReplyReadinessDescriptor();
int PortReadWaitMs();

}  // namespace printer
