#include "downloads/TransferState.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

using downloads::TransferState;

// A file that notes, at its first read, how many bytes the state still held.
class WatchedFile : public QBuffer {
 public:
  WatchedFile(const QByteArray& bytes, const TransferState& state) : state_(state) {
    setData(bytes);
    open(QIODevice::ReadOnly);
  }
  qsizetype heldAtRead = -1;

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (heldAtRead < 0) heldAtRead = state_.DownloadBuffer.capacity();
    return QBuffer::readData(data, maxSize);
  }

 private:
  const TransferState& state_;
};

// The next file never shares the memory with the last one: a firmware image
// of hundreds of megabytes is held once, and its room serves the next read.
TEST(TransferStateTest, ReadingAFileFreesTheLastOneFirst) {
  TransferState state;
  state.DownloadBuffer = QByteArray(1 << 20, 'a');
  const QByteArray next(3000, 'b');
  WatchedFile file(next, state);
  state.ReadWholeFile(file);
  EXPECT_EQ(file.heldAtRead, 0);
  EXPECT_EQ(state.DownloadBuffer, next);
}

}  // namespace
