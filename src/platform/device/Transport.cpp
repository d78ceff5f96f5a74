/*
 * Fallback behaviour for transports that lack a finer mechanism, built on the primitives they do
 * implement: Write, Read and Unsent. The two waits sleep their full time on the program's clock,
 * and the other two turn whole writes and zero-wait reads into partial writes and draining.
 */
#include "platform/device/Transport.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/device/DeviceStatus.h"

namespace platform::device {

// With bytes = 4, three bytes complete nothing unless nul is set and one of them is 0.
bool ReplyEnd::CompletedBy(const std::uint8_t* data, int size) const {
  if (bytes > 0 && size >= bytes) return true;
  return nul && size > 0 && std::find(data, data + size, std::uint8_t{0}) != data + size;
}

std::int32_t ITransport::WaitForReply(int waitMs, const ReplyEnd& /*end*/, bool& complete) {
  complete = false;
  platform::Clock().Sleep(waitMs);
  return kOk;
}

std::int32_t ITransport::WaitUnsentAtMost(int mark, int waitMs, bool& reached) {
  platform::Clock().Sleep(std::max(0, waitMs));
  reached = Unsent() <= mark;
  return kOk;
}

std::int32_t ITransport::WriteSome(const std::uint8_t* data, int len, int& written) {
  const std::int32_t status = Write(data, len);
  written = status == kOk ? len : 0;
  return status;
}

std::int32_t ITransport::Discard(std::uint8_t* kept, int cap, int& discarded) {
  constexpr int kScratch = 4096;
  std::uint8_t scratch[kScratch];
  discarded = 0;
  while (discarded < cap) {
    // Without `kept` each round overwrites the scratch buffer. A cap of 10000 allows rounds of at
    // most 4096, 4096 and 1808 bytes.
    std::uint8_t* into = kept != nullptr ? kept + discarded : scratch;
    int got = 0;
    const std::int32_t status = Read(into, std::min(kScratch, cap - discarded), 0, got);
    if (status != kOk) return status;
    if (got <= 0) break;
    discarded += got;
  }
  return kOk;
}

}  // namespace platform::device
