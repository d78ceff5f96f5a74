// The production-line station's replies: once a reply counts as complete, more
// bytes change nothing of its decoding; a reply that is not complete never
// passes a getter; a getter passes only for a valid reply of its own type.
#include <QByteArray>
#include <QString>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "production/MesFrame.h"

namespace {

using namespace production;

struct Decoded {
  PacketInfo info;
  bool isBool, isInt, isText;
  bool b;
  std::uint32_t n;
  QByteArray bytes;

  explicit Decoded(const QByteArray& reply) : info(MesParseReply(reply)) {
    isBool = MesGetReplyBool(reply, b);
    isInt = MesGetReplyInt(reply, n);
    isText = MesGetReplyBytes(reply, bytes);
  }
  bool operator==(const Decoded& o) const {
    return info.Valid == o.info.Valid && info.DataOffset == o.info.DataOffset && info.DataLength == o.info.DataLength &&
           info.PacketType == o.info.PacketType && isBool == o.isBool && isInt == o.isInt && isText == o.isText &&
           (!isBool || b == o.b) && (!isInt || n == o.n) && (!isText || bytes == o.bytes);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> fields = fuzz::Fields(data, size, 2);
  // Most inputs start with the tag, so the decoder is reached.
  const QByteArray reply = kMesFrameTag + fields[0];
  const Decoded whole(reply);
  FUZZ_CHECK(whole.isBool + whole.isInt + whole.isText <= 1);
  if (whole.isBool || whole.isInt || whole.isText) FUZZ_CHECK(whole.info.Valid && MesReplyComplete(reply));
  if (MesReplyComplete(reply)) FUZZ_CHECK(Decoded(reply + fields[1]) == whole);
  for (qsizetype n = 0; n < reply.size(); ++n) {
    const QByteArray part = reply.left(n);
    if (!MesReplyComplete(part)) {
      const Decoded early(part);
      FUZZ_CHECK(!early.isBool && !early.isInt && !early.isText);
    }
  }
  return 0;
}
