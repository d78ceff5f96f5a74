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

// A piece never reaches outside the file: a cut file or a stale offset gives
// what is there, or nothing.
TEST(TransferStateTest, APieceStaysWithinTheFile) {
  struct Case {
    qint64 offset;
    qint64 length;
    QByteArray piece;
  };
  const QByteArray file("abcdefgh");
  for (const Case& c : {Case{0, 3, "abc"}, Case{6, 4, "gh"}, Case{8, 4, ""}, Case{12, 4, ""}, Case{2, -1, ""},
                        Case{-3, 2, "ab"}, Case{0, 100, "abcdefgh"}})
    EXPECT_EQ(TransferState::Piece(file, c.offset, c.length).toByteArray(), c.piece) << c.offset << "+" << c.length;
}

}  // namespace
