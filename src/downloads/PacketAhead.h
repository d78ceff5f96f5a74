#pragma once
// The next packet of a chunked transfer, built while the printer still works
// on the one before, so that reading, copying and summing a chunk take none of
// the time between one chunk's answer and the next chunk. Packets are built in
// the order they are asked for, each once; a build that fails throws where the
// packet is taken, as building it then would have.
#include <QByteArray>
#include <exception>
#include <functional>
#include <optional>

namespace downloads {

class PacketAhead {
 public:
  // The packet of the chunk at an offset of the file.
  using Build = std::function<QByteArray(qint64 offset)>;
  explicit PacketAhead(Build build) : build_(std::move(build)) {}

  // Builds the packet at offset now, unless it is built already.
  void Prepare(qint64 offset);
  // The packet at offset: the one built ahead, or one built now.
  QByteArray Take(qint64 offset);

 private:
  Build build_;
  std::optional<qint64> offset_;
  QByteArray packet_;
  std::exception_ptr failure_;
};

}  // namespace downloads
