#pragma once
// A transfer's port that times its data phase on the wire: it passes every
// call to the link it wraps and notes when the first data packet starts to go
// (the first write of a packet that begins with `firstBytes`) and when the
// phase is over once all of its `bytes` are written: at the last read that
// brought bytes (the last packet's answer) when the phase ends with an answer,
// else when the port first says the printer has taken everything or an answer
// has come.
#include <QByteArray>
#include <chrono>

#include "downloads/TransferPort.h"

namespace bench {

struct DataPhase {
  QByteArray firstBytes;  // how the first data packet begins
  qint64 bytes = 0;       // every byte of the phase, from that packet on
  bool endsWithAnswer = true;
};

class DataPhasePort : public downloads::ITransferPort {
 public:
  using Clock = std::chrono::steady_clock;

  DataPhasePort(downloads::ITransferPort& link, DataPhase phase) : link_(link), phase_(std::move(phase)) {}

  // The phase's length; negative until it has begun and ended.
  double Seconds() const {
    if (!started_ || !ended_) return -1;
    return std::chrono::duration<double>(end_ - start_).count();
  }

  bool Open(QString& errText) override { return link_.Open(errText); }
  void Close() override { link_.Close(); }
  void CloseAfterPause() override { link_.CloseAfterPause(); }
  std::int32_t Write(const QByteArray& bytes) override {
    Starting(bytes, 0);
    const std::int32_t status = link_.Write(bytes);
    Wrote(status == 0 ? bytes.size() : 0);
    return status;
  }
  std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written) override {
    Starting(bytes, from);
    const std::int32_t status = link_.WriteSome(bytes, from, written);
    Wrote(written);
    return status;
  }
  int Unsent() const override {
    const int unsent = link_.Unsent();
    if (unsent == 0 && AllWritten() && !phase_.endsWithAnswer) End();
    return unsent;
  }
  bool WaitUnsentAtMost(int mark, int ms) override { return link_.WaitUnsentAtMost(mark, ms); }
  int WriteTimeoutMs() const override { return link_.WriteTimeoutMs(); }
  std::int32_t Read(std::uint8_t* buf, int cap, int& got) override {
    const std::int32_t status = link_.Read(buf, cap, got);
    Received(got);
    return status;
  }
  std::int32_t ReadAvailable(std::uint8_t* buf, int cap, int& got) override {
    const std::int32_t status = link_.ReadAvailable(buf, cap, got);
    Received(got);
    return status;
  }
  void DrainInput() override { link_.DrainInput(); }
  std::int32_t DropWaiting(QByteArray& dropped) override { return link_.DropWaiting(dropped); }
  QString Descriptor() const override { return link_.Descriptor(); }
  bool WaitForReply(int ms, const printer::ReplyEnd& end, printer::WaitKind kind) override {
    const bool complete = link_.WaitForReply(ms, end, kind);
    // An answer that has come says the printer has taken everything too; a
    // sender that sees it asks the port no more what is on its way.
    if (complete && AllWritten() && !phase_.endsWithAnswer) End();
    return complete;
  }
  int ReadinessDescriptor() const override { return link_.ReadinessDescriptor(); }
  int ReadWaitMs() const override { return link_.ReadWaitMs(); }

 private:
  bool AllWritten() const { return started_ && written_ >= phase_.bytes; }
  void End() const {
    if (ended_) return;
    end_ = Clock::now();
    ended_ = true;
  }
  void Starting(const QByteArray& bytes, qsizetype from) {
    if (started_ || from != 0 || !bytes.startsWith(phase_.firstBytes)) return;
    started_ = true;
    start_ = Clock::now();
  }
  void Wrote(qint64 count) {
    if (started_) written_ += count;
  }
  // The last answer of the phase is the last read that brings bytes.
  void Received(int got) {
    if (got <= 0 || !AllWritten() || !phase_.endsWithAnswer) return;
    end_ = Clock::now();
    ended_ = true;
  }

  downloads::ITransferPort& link_;
  DataPhase phase_;
  bool started_ = false;
  qint64 written_ = 0;
  Clock::time_point start_;
  mutable Clock::time_point end_;
  mutable bool ended_ = false;
};

}  // namespace bench
