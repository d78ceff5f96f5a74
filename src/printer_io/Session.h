#pragma once
// The printer session: everything the program shares about its one printer
// connection. The device handle, the status of the last device call, the
// cross-program task lock, the current port descriptor, the parameter protocol
// of the model, the companion library's open flag, and where this layer's
// reports go. The GUI thread, the download and page workers and the companion
// library's callbacks all use it, so every field is an atomic or behind the lock.
// One session belongs to the application context:
//   printer::Session& session = printer::CurrentSession();
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "core/AppContext.h"
#include "core/Guarded.h"

namespace core {
struct CommandsMessage;
}

namespace printer {

// Where the layer's failures go (a port that could not be opened or closed):
// the program installs one that shows the error box of that title and text.
using ErrorSink = std::function<void(const QString& title, const QString& text)>;
// Where the companion library's messages go (the program layer's message queue).
using IoMessageSink = std::function<void(const core::CommandsMessage& message)>;
// The shared language texts of this layer's reports; tests install their own.
using SharedTextLookup = std::function<QString(const QString& key)>;

class Session {
 public:
  // The device handle from PrtLibCreate; 0 while none exists.
  std::int32_t Handle() const { return handle_; }
  void SetHandle(std::int32_t handle) { handle_ = handle; }

  // The status of the last device call made by the port and command layer.
  std::int32_t LastStatus() const { return lastStatus_; }
  void SetLastStatus(std::int32_t status) { lastStatus_ = status; }

  // When true, port open takes the printer task lock and port close releases it.
  bool UsesTaskLock() const { return usesTaskLock_; }
  void SetUsesTaskLock(bool uses) { usesTaskLock_ = uses; }
  // The held task lock; 0 when it is not held.
  std::int32_t TaskLockHandle() const { return taskLockHandle_; }
  void SetTaskLockHandle(std::int32_t handle) { taskLockHandle_ = handle; }

  // The descriptor every open of the current port uses. The port choice and the
  // model restore write it on the GUI thread; workers read it.
  QString PortDescriptor() const { return portDescriptor_.Get(); }
  void SetPortDescriptor(const QString& descriptor) { portDescriptor_.Set(descriptor); }

  // Work that keeps the current port open across its pauses (a transfer, the
  // label delete waiting for its reply) holds it while paused: any other open
  // of the port is refused meanwhile, and any other close does nothing, so no
  // other work breaks into it.
  bool PortHeld() const { return portHeld_; }
  void SetPortHeld(bool held) { portHeld_ = held; }
  // A worker that keeps the port open for a long read holds it for its own
  // thread: opens and closes from any other thread are refused as above.
  void SetPortOwner(std::thread::id owner) { portOwner_ = owner; }
  bool PortOwnedByAnotherThread() const {
    const std::thread::id owner = portOwner_;
    return owner != std::thread::id{} && owner != std::this_thread::get_id();
  }
  // Either hold: other work may neither open nor close the port, nor replace its handle.
  bool PortInUseElsewhere() const { return PortHeld() || PortOwnedByAnotherThread(); }

  // The port failed under a question and would not open again, which its box
  // has said: later questions fail at once, without another open and another
  // box, until the port is opened or closed by the work.
  bool PortLost() const { return portLost_; }
  void SetPortLost(bool lost) { portLost_ = lost; }

  // 0 until a model has been applied, 1 binary key protocol, 2 text protocol.
  int ProtocolMode() const { return protocolMode_; }
  void SetProtocolMode(int mode) { protocolMode_ = mode; }
  // Every pause before a reply passes whole, even when the reply came: the
  // schedule before the waits learnt to end early, kept for comparisons.
  bool FullReplyPauses() const { return fullReplyPauses_; }
  void SetFullReplyPauses(bool full) { fullReplyPauses_ = full; }

  // -1 while the current port is open for the companion library, else 0.
  std::int32_t CompanionPortFlag() const { return companionPortFlag_; }
  void SetCompanionPortFlag(std::int32_t flag) { companionPortFlag_ = flag; }

  // Without a sink a failure is not shown: this layer shows nothing itself.
  void SetErrorSink(ErrorSink sink) { errorSink_.Set(std::move(sink)); }
  void ReportError(const QString& title, const QString& text) const;
  // Reports that are no fault (the port held by other work) go here, as
  // information; without this sink they go to the error sink.
  void SetNoticeSink(ErrorSink sink) { noticeSink_.Set(std::move(sink)); }
  void ReportNotice(const QString& title, const QString& text) const;

  // Without a sink the companion library's messages are dropped.
  void SetIoMessageSink(IoMessageSink sink) { messageSink_.Set(std::move(sink)); }
  void PassIoMessage(const core::CommandsMessage& message) const;

  void SetTextLookup(SharedTextLookup lookup) { textLookup_.Set(std::move(lookup)); }
  SharedTextLookup TextLookup() const { return textLookup_.Get(); }

 private:
  std::atomic<std::int32_t> handle_{0};
  std::atomic<std::int32_t> lastStatus_{0};
  std::atomic<bool> usesTaskLock_{false};
  std::atomic<std::int32_t> taskLockHandle_{0};
  std::atomic<int> protocolMode_{0};
  std::atomic<bool> fullReplyPauses_{false};
  std::atomic<bool> portHeld_{false};
  std::atomic<std::thread::id> portOwner_{};
  std::atomic<bool> portLost_{false};
  std::atomic<std::int32_t> companionPortFlag_{0};
  core::Guarded<QString> portDescriptor_{QStringLiteral("USB")};
  core::Guarded<ErrorSink> errorSink_;
  core::Guarded<ErrorSink> noticeSink_;
  core::Guarded<IoMessageSink> messageSink_;
  core::Guarded<SharedTextLookup> textLookup_;
};

// The session of the installed application context.
inline Session& CurrentSession() { return core::Context().Get<Session>(); }

// Holds the port for the calling thread while it lives (Session::SetPortOwner).
class ThreadPortHold {
 public:
  explicit ThreadPortHold(Session& session) : session_(session) { session_.SetPortOwner(std::this_thread::get_id()); }
  ~ThreadPortHold() { session_.SetPortOwner({}); }
  ThreadPortHold(const ThreadPortHold&) = delete;
  ThreadPortHold& operator=(const ThreadPortHold&) = delete;

 private:
  Session& session_;
};

// Holds the port against all other work while its holder waits with it open
// (Session::SetPortHeld), until Release() or until it goes; a moved-from hold
// gives back nothing.
class PausedPortHold {
 public:
  explicit PausedPortHold(Session& session) : session_(&session) { session.SetPortHeld(true); }
  ~PausedPortHold() { Release(); }
  PausedPortHold(PausedPortHold&& other) noexcept : session_(std::exchange(other.session_, nullptr)) {}
  PausedPortHold& operator=(PausedPortHold&& other) noexcept {
    if (this != &other) {
      Release();
      session_ = std::exchange(other.session_, nullptr);
    }
    return *this;
  }
  PausedPortHold(const PausedPortHold&) = delete;
  PausedPortHold& operator=(const PausedPortHold&) = delete;

  void Release() {
    if (session_ != nullptr) std::exchange(session_, nullptr)->SetPortHeld(false);
  }

 private:
  Session* session_;
};

}  // namespace printer
