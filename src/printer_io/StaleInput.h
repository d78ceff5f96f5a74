#pragma once
// Input that answers no question of ours. Replies carry no framing, so a byte
// left over from an earlier reply, or sent while the program was silent, would
// be read as part of the next answer, and every later answer would be shifted.
// So stale input is dropped before each question, and bytes already waiting
// right after a reply mean the printer said more than one answer: that reply
// is not trusted. Both are bounded in bytes and time whatever the printer sends.
#include <QByteArray>
#include <cstdint>
#include <functional>

namespace printer {

class Session;

// The last status of a read given up because the printer sent more than one
// answer's bytes: input that would not stop before the question, a reply that
// ran past its reader's bounds, or bytes right after it. Clear of the device
// layer's codes and of CmdRefusedUnsafeText.
inline constexpr std::int32_t ReplyOverrun = 7102;

// Drops the input that waits before a question. Nothing waiting costs one
// look and no pause; otherwise it waits until the printer has been quiet for a
// moment, at most a second and 64 KiB, and the debug log shows what went.
// False when the printer kept sending, so no answer could be told apart: the
// question is then not asked. `dropped` receives the bytes.
bool ClearStaleInput(const Session& session, QByteArray* dropped = nullptr);
// On the current session.
bool ClearStaleInput();

// ClearStaleInput for a caller that takes its pauses itself (a transfer whose
// pauses are steps on the GUI thread's timer):
//   StaleInputDrain drain(drop, &dropped);
//   while (drain.NeedsPause()) { pause drain.PauseMs(); drain.LookAgain(); }
//   const bool quiet = drain.Finish();
class StaleInputDrain {
 public:
  // Drops what has arrived without waiting, appending it to the bytes, up to
  // the cap in all; answers how many it dropped.
  using Drop = std::function<std::int32_t(QByteArray& dropped)>;

  // Drops what waits at once.
  StaleInputDrain(Drop drop, QByteArray* dropped);
  // True while stale input came and the printer has not been quiet since,
  // within the bounds.
  bool NeedsPause() const;
  static int PauseMs();
  void LookAgain();
  // Whether the printer was quiet in the end; the debug log shows what went.
  bool Finish() const;

 private:
  Drop drop_;
  QByteArray own_;
  QByteArray& bytes_;
  std::uint32_t start_ = 0;
  bool quiet_ = true;
};

// The Drop of the session's port (PrtLibDiscardInput).
std::int32_t DropWaitingInput(const Session& session, QByteArray& dropped);
// On the current session.
std::int32_t DropWaitingInput(QByteArray& dropped);

// After a reply has ended: true when the printer said more than this answer.
// A reply whose last byte is its NUL ended by the printer's own mark: only
// bytes already waiting count against it. Any other end (no NUL, bytes past
// the NUL, a reader's buffer filled) was only inferred from a moment of
// silence, so it is looked at once more after a quiet gap, and a slow trickle
// shows too. What follows is dropped either way. `lastBytes` are the reply's
// last bytes read (its last poll).
bool ReplyRanOn(const Session& session, const QByteArray& lastBytes, bool filledItsBuffer = false);

// The same look for a text reply that ends with its NUL, which tells a pause
// inside the reply from a second answer: when the reply so far has no NUL
// and what came in the quiet gap ends with the first NUL, it is the rest of
// the reply (a slow serial line delivers a reply in bursts) and is handed
// back; anything else that came means the reply ran on.
struct ReplyFollow {
  bool ranOn = false;
  QByteArray rest;  // the rest of the reply, its NUL last
};
ReplyFollow FollowTextReply(const Session& session, const QByteArray& lastBytes, bool replyHasNul);
// What came within a quiet gap after a reply that stopped short of its size,
// taken off the port: the rest of a value sent in two pieces, or bytes that
// belong to no question.
QByteArray TakeWhatFollowsShortReply(const Session& session);

}  // namespace printer
