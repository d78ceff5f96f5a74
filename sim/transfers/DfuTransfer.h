#pragma once
// The DFU boot loader: the "dfu" line, then a 76-byte head answered by one
// byte, then the body the head announced, answered by the result byte (0: the
// body's CRC matches the head's). The same entry takes the environment
// variables: a head of the block's CRC, the length 65536 and type 5, then the
// block (its own CRC over bytes 4 on, then the variables, each ended by a
// NUL). Called under the receiver's lock.
#include <QByteArray>
#include <QList>
#include <cstdint>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

class DfuTransfer {
 public:
  explicit DfuTransfer(TransferState& state) : state_(state) {}

  // Claims the "dfu" line (it ends at lineEnd); the head comes next.
  Match RecognizeLine(const QByteArray& buffer, qsizetype lineEnd, SimFrame& frame, qsizetype& consumed);
  // Claims the head, then the body it announced.
  Match RecognizeExpected(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  void OnLine();
  QList<QByteArray> OnHead(const SimFrame& frame);
  QList<QByteArray> OnBody(const SimFrame& frame);

 private:
  QByteArray Method() const { return envBlock_ ? QByteArrayLiteral("env_vars") : QByteArrayLiteral("dfu"); }

  TransferState& state_;
  static constexpr std::uint32_t kCrcStart = 0xFFFFFFFFu;

  std::uint32_t bodyCrc_ = 0;               // as the head states it
  std::uint32_t bodyRegister_ = kCrcStart;  // the standard CRC's register over the body so far
  bool envBlock_ = false;      // the head announced the environment block
};

inline constexpr int kEnvBlockSize = 65536;
inline constexpr char kEnvBlockType = 5;

// The variables of an environment block (bytes 4 on, up to the zero fill).
QList<QByteArray> EnvVariables(const QByteArray& block);

// The simulated boot loader's image: a 76-byte head ("FWHD", the body's length
// and its standard CRC-32, little-endian, zeros after) and the body.
QByteArray MakeDfuImage(const QByteArray& body);

}  // namespace sim
