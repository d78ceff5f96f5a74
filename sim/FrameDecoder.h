#pragma once
// Splits the byte stream of one connection into frames. Recognizers are tried
// in order; each says whether the buffer starts with its frame, needs more
// bytes, or is not its kind. Later command families add recognizers of their
// own (AddRecognizer) ahead of the catch-all raw line.
#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

#include "SimFrame.h"

namespace sim {

enum class Match { No, NeedMore, Yes };

// On Yes, fills the frame and the number of bytes it took. On NeedMore, a
// recognizer that already knows the frame's whole length may put it in
// `consumed`: the decoder then makes room for the whole frame at once instead
// of growing its buffer read by read.
using FrameRecognizer = std::function<Match(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed)>;

class FrameDecoder {
 public:
  FrameDecoder();

  // Inserted before the built-in ones.
  void AddRecognizer(FrameRecognizer recognizer);
  // Appends received bytes and answers every frame they complete.
  QList<SimFrame> Feed(const QByteArray& bytes);
  // After a quiet gap (or as the connection ends): the bytes still waiting as
  // one raw frame, when they are plain bytes without CR LF. A command line or
  // key packet (the whole prefix came) or a transfer frame still coming keeps
  // waiting.
  std::optional<SimFrame> TakeQuiet();
  QByteArray Pending() const { return buffer_; }

  // A line longer than this without CR LF is given up as a raw frame.
  static constexpr qsizetype kMaxLine = 64 * 1024;
  // A frame announced longer than this gets no room made ahead.
  static constexpr qsizetype kMostRoomAhead = 256 << 20;

 private:
  QList<FrameRecognizer> custom_;
  QList<FrameRecognizer> builtIn_;
  QByteArray buffer_;
};

// The key download: its do line ("rsa_key_download") and the packet that
// follows it at once (16-bit length, little-endian, then the key), as one
// Transfer frame of the verb "rsa_key" whose value is the key. Added by the
// printer ahead of the built-in recognizers.
Match RecognizeKeyDownload(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);

// Splits the words of a text command: blanks separate words, a double-quoted
// word may hold blanks, commas end unquoted words ("do a,b,c,").
QList<QByteArray> SplitCommandWords(const QByteArray& text);

}  // namespace sim
