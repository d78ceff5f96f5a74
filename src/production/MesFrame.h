#pragma once
// The production-line station's frames. A request is the 9-byte tag, a 16-bit
// command code (little-endian) and up to two data blocks, with no length, sum
// or terminator; a reply is the tag, two bytes nobody examines, a type byte and
// a payload whose size the type gives. Pure functions: no port, no state.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace production {

inline const QByteArray kMesFrameTag = QByteArrayLiteral("\x12\xB9\x57\x45\x54\x50\x4D\x54\x43");

enum MesReplyType : std::uint8_t { MesReplyBool = 1, MesReplyInt = 2, MesReplyText = 3 };

// The decoded summary of a reply; Data stays empty (the payload is read in place).
struct PacketInfo {
  bool Valid = false;
  std::int32_t DataOffset = 0;
  std::int32_t DataLength = 0;
  std::uint8_t PacketType = 0;  // byte 11, recorded even when the payload is short
  QByteArray Data;
};

QByteArray MesBuildRequest(std::uint16_t command);
QByteArray MesBuildRequestWithData(std::uint16_t command, const QByteArray& data1, const QByteArray& data2);

PacketInfo MesParseReply(const QByteArray& reply);
// True for a well-formed reply of the getter's own type; the value is its
// empty form (false, 0, empty) otherwise.
bool MesGetReplyBool(const QByteArray& reply, bool& value);
bool MesGetReplyInt(const QByteArray& reply, std::uint32_t& value);
// The text payload's bytes up to a zero byte, for comparing with what was sent.
bool MesGetReplyBytes(const QByteArray& reply, QByteArray& bytes);

// False while the bytes can still grow into a whole reply (part of the tag,
// no type yet, a payload still short); true once more bytes cannot change the
// decoding: a whole reply or one that is already malformed.
bool MesReplyComplete(const QByteArray& reply);

}  // namespace production
