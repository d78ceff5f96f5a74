// Wi-Fi enterprise certificates: the `do` line of "wifi_client_cert",
// "wifi_client_key" or "wifi_root_ca" makes the printer wait for a PEM block;
// it takes the bytes up to the end of the block's END line as one frame,
// stores them under the key and answers "OK" (Faults::certificateReply).
#include <memory>
#include <mutex>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

constexpr const char* kCertificateKeys[] = {"wifi_client_cert", "wifi_client_key", "wifi_root_ca"};
const QByteArray kCertificateVerb = QByteArrayLiteral("certificate");
const QByteArray kEndLine = QByteArrayLiteral("-----END ");
const QByteArray kDashes = QByteArrayLiteral("-----");

// The key whose data the printer waits for; shared by the handlers and the
// connections' decoders.
class CertificateWait {
 public:
  void Expect(const QByteArray& key) {
    std::lock_guard lock(mutex_);
    key_ = key;
  }
  QByteArray Key() const {
    std::lock_guard lock(mutex_);
    return key_;
  }
  QByteArray Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(key_, {});
  }

 private:
  mutable std::mutex mutex_;
  QByteArray key_;
};

Match Recognize(const CertificateWait& wait, const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (wait.Key().isEmpty() || buffer.startsWith(kSimPrefix)) return Match::No;
  const qsizetype end = buffer.indexOf(kEndLine);
  if (end < 0) return Match::NeedMore;
  const qsizetype close = buffer.indexOf(kDashes, end + kEndLine.size());
  if (close < 0) return Match::NeedMore;
  consumed = close + kDashes.size();
  frame.kind = FrameKind::Transfer;
  frame.verb = kCertificateVerb;
  frame.bytes = buffer.left(consumed);
  return Match::Yes;
}

}  // namespace

FrameRecognizer RegisterCertificateHandlers(HandlerRegistry& registry) {
  auto wait = std::make_shared<CertificateWait>();
  for (const char* key : kCertificateKeys)
    registry.On(FrameKind::TextCommand, "do", key, [wait](SimContext& ctx) { wait->Expect(ctx.frame.Key()); });
  registry.On(FrameKind::Transfer, kCertificateVerb, {}, [wait](SimContext& ctx) {
    ctx.store.SetText(wait->Take(), ctx.frame.bytes);
    if (!ctx.faults.certificateReply.isEmpty()) ctx.Reply(ctx.faults.certificateReply);
  });
  return [wait](const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
    return Recognize(*wait, buffer, frame, consumed);
  };
}

}  // namespace sim
