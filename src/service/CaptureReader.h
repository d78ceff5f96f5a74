#pragma once
// One capture of what a printer streams once a command switched it into a
// streaming mode. A reader thread reads the open current port (timed reads of
// up to 1024 bytes, a pause after an empty or failed read) and hands each
// piece to its sink on that thread; the sink owns what it keeps and says when
// its cap is reached. A port whose connection is gone (the printer closed it or
// went away) ends the capture: nothing more can come on it. Stopping is an atomic request; StopAfter keeps reading
// through a final wait, so nothing the printer sends in it is lost. Nobody
// waits for the reader on the GUI thread: Finished is queued to the owner's
// thread once the loop has ended. The port is the caller's to close.
#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace service {

inline constexpr int kCaptureReadSize = 1024;
inline constexpr int kCaptureEmptyPauseMs = 10;

class CaptureReader : public QObject {
  Q_OBJECT
 public:
  // Runs on the reader thread with each piece read; false ends the capture.
  using Sink = std::function<bool(const QByteArray& piece)>;

  explicit CaptureReader(QObject* parent = nullptr);
  // Asks the reader to stop and joins it: it ends within one read.
  ~CaptureReader() override;

  // False, and nothing started, while a reader still runs.
  bool Start(Sink sink);
  void RequestStop() { stop_ = true; }
  // Reading goes on for ms more, then the reader ends.
  void StopAfter(int ms);
  bool Running() const { return running_; }
  // The last capture ended because its sink took no more (its cap or its
  // file), not because it was asked to stop. Read once Finished has come.
  bool EndedBySink() const { return endedBySink_; }
  // The last capture ended because the port's connection was gone.
  bool EndedByLostLine() const { return endedByLostLine_; }

 signals:
  void Finished();

 private:
  void Loop(const Sink& sink);
  bool FinalWaitOver() const;

  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::atomic<bool> endedBySink_{false};
  std::atomic<bool> endedByLostLine_{false};
  std::atomic<bool> finalWait_{false};
  std::atomic<std::uint32_t> finalWaitEnd_{0};
};

}  // namespace service
