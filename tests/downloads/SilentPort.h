#pragma once
// A port for tests of the send steps: it takes every byte written at once and
// counts them, and it never has input. A test's port adds what its printer
// does with the bytes (Unsent) and when it answers.
#include "downloads/TransferPort.h"

namespace downloads {

class SilentPort : public ITransferPort {
 public:
  explicit SilentPort(QString descriptor) : descriptor_(std::move(descriptor)) {}

  bool Open(QString&) override { return true; }
  void Close() override {}
  std::int32_t Write(const QByteArray& bytes) override {
    written_ += bytes.size();
    return 0;
  }
  std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written) override {
    written = static_cast<int>(bytes.size() - from);
    written_ += written;
    return 0;
  }
  std::int32_t Read(std::uint8_t*, int, int& got) override {
    got = 0;
    return 0;
  }
  std::int32_t ReadAvailable(std::uint8_t*, int, int& got) override {
    got = 0;
    return 0;
  }
  void DrainInput() override {}
  std::int32_t DropWaiting(QByteArray&) override { return 0; }
  QString Descriptor() const override { return descriptor_; }

 protected:
  qint64 written_ = 0;

 private:
  QString descriptor_;
};

}  // namespace downloads
