/*
 * Builds the station's request frames and takes its replies apart by fixed byte offsets.
 * MesParseReply does the decoding: it checks the tag, the type byte and the size, then gives the
 * payload's position. The typed getters reach it through Payload, which also insists on their own
 * type. MesReplyComplete applies the same size rules to bytes still arriving, so a payload size
 * changed in one of the two must change in the other.
 */
#include "MesFrame.h"

#include <QtEndian>

namespace production {
namespace {

// Offsets count from the first tag byte: the tag fills 0 to 8, the command-sized gap 9 and 10 goes
// unread, and the type follows. In a text reply byte 12 is the length, so the text itself starts
// at 13.
constexpr qsizetype kTypeOffset = 11;
constexpr qsizetype kPayloadOffset = 12;
constexpr qsizetype kTextOffset = 13;

bool StartsWithTag(const QByteArray& reply) { return reply.startsWith(kMesFrameTag); }

// The payload of a valid reply of the wanted type; false for any other reply.
bool Payload(const QByteArray& reply, std::uint8_t type, QByteArray& payload) {
  const PacketInfo info = MesParseReply(reply);
  if (!info.Valid || info.PacketType != type) return false;
  payload = reply.mid(info.DataOffset, info.DataLength);
  return true;
}

}  // namespace

QByteArray MesBuildRequest(std::uint16_t command) { return MesBuildRequestWithData(command, {}, {}); }

QByteArray MesBuildRequestWithData(std::uint16_t command, const QByteArray& data1, const QByteArray& data2) {
  QByteArray frame = kMesFrameTag;
  char code[2];
  qToLittleEndian(command, code);
  frame.append(code, 2);
  return frame + data1 + data2;
}

PacketInfo MesParseReply(const QByteArray& reply) {
  PacketInfo info;
  if (!StartsWithTag(reply) || reply.size() < kPayloadOffset) return info;
  info.PacketType = static_cast<std::uint8_t>(reply[kTypeOffset]);
  switch (info.PacketType) {
    case MesReplyBool:
      if (reply.size() < kPayloadOffset + 1) return info;
      info.DataOffset = kPayloadOffset;
      info.DataLength = 1;
      break;
    case MesReplyInt:
      if (reply.size() < kPayloadOffset + 4) return info;
      info.DataOffset = kPayloadOffset;
      info.DataLength = 4;
      break;
    case MesReplyText: {
      if (reply.size() < kTextOffset) return info;
      // Read as unsigned because a plain char may be signed, which would make a length of 200
      // negative. With n = 5 the reply needs at least 13 + 5 = 18 bytes; bytes beyond that are
      // ignored.
      const int n = static_cast<std::uint8_t>(reply[kPayloadOffset]);
      if (reply.size() < kTextOffset + n) return info;
      info.DataOffset = kTextOffset;
      info.DataLength = n;
      break;
    }
    default:
      return info;
  }
  info.Valid = true;
  return info;
}

bool MesGetReplyBool(const QByteArray& reply, bool& value) {
  value = false;
  QByteArray payload;
  if (!Payload(reply, MesReplyBool, payload)) return false;
  // A payload of 0 or 2 is still a successful read, with value false.
  value = payload[0] == 1;
  return true;
}

bool MesGetReplyInt(const QByteArray& reply, std::uint32_t& value) {
  value = 0;
  QByteArray payload;
  if (!Payload(reply, MesReplyInt, payload)) return false;
  value = qFromLittleEndian<quint32>(payload.constData());
  return true;
}

bool MesGetReplyBytes(const QByteArray& reply, QByteArray& bytes) {
  bytes.clear();
  QByteArray payload;
  if (!Payload(reply, MesReplyText, payload)) return false;
  const qsizetype zero = payload.indexOf('\0');
  bytes = zero < 0 ? payload : payload.left(zero);
  return true;
}

bool MesReplyComplete(const QByteArray& reply) {
  // An empty reply is a prefix of the tag, so it can still grow; one wrong first byte already
  // settles the reply as malformed.
  if (reply.size() < kMesFrameTag.size()) return !kMesFrameTag.startsWith(reply);
  if (!StartsWithTag(reply)) return true;
  if (reply.size() < kPayloadOffset) return false;
  switch (static_cast<std::uint8_t>(reply[kTypeOffset])) {
    case MesReplyBool:
      return reply.size() >= kPayloadOffset + 1;
    case MesReplyInt:
      return reply.size() >= kPayloadOffset + 4;
    case MesReplyText:
      return reply.size() >= kTextOffset &&
             reply.size() >= kTextOffset + static_cast<std::uint8_t>(reply[kPayloadOffset]);
    default:
      return true;
  }
}

}  // namespace production
