#pragma once
// The simulated printer's parameters: text keys of the text protocol and
// 16-bit keys of the binary key protocol, with the zone byte each key was
// last set in. Not locked itself; SimPrinter guards it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstdint>
#include <optional>

#include "FileCatalogue.h"

namespace sim {

class ParamStore {
 public:
  void SetText(const QByteArray& key, const QByteArray& value) { texts_.insert(key, value); }
  std::optional<QByteArray> Text(const QByteArray& key) const {
    const auto it = texts_.constFind(key);
    return it == texts_.constEnd() ? std::nullopt : std::optional(*it);
  }

  void SetKey(std::uint16_t key, const QByteArray& value) { keys_.insert(key, value); }
  void SetKeyInZone(std::uint16_t key, const QByteArray& value, std::uint8_t zone) {
    keys_.insert(key, value);
    zones_.insert(key, zone);
  }
  std::optional<QByteArray> Key(std::uint16_t key) const {
    const auto it = keys_.constFind(key);
    return it == keys_.constEnd() ? std::nullopt : std::optional(*it);
  }
  // Files stored in the printer, by kind ("labels", ...), in the order stored.
  void SetStored(const QByteArray& kind, const QList<QByteArray>& names) { files_.SetKind(kind, names); }
  QList<QByteArray> Stored(const QByteArray& kind) const { return files_.Listed(kind); }
  bool RemoveStored(const QByteArray& kind, const QByteArray& name) {
    sizes_.remove(kind + '/' + name);
    return files_.RemoveListed(kind, name);
  }
  // A file received into the store: listed once, its size counted as used.
  void AddStored(const QByteArray& kind, const QByteArray& name, qint64 size) {
    if (!files_.Listed(kind).contains(name)) files_.Add(kind, name);
    sizes_.insert(kind + '/' + name, size);
  }
  qint64 StoredBytes() const {
    qint64 total = 0;
    for (const qint64 size : sizes_) total += size;
    return total;
  }
  FileCatalogue& Files() { return files_; }
  const FileCatalogue& Files() const { return files_; }

  // The zone byte of the last setkey of the key; nullopt when never set.
  std::optional<std::uint8_t> KeyZone(std::uint16_t key) const {
    const auto it = zones_.constFind(key);
    return it == zones_.constEnd() ? std::nullopt : std::optional(*it);
  }

 private:
  QHash<QByteArray, QByteArray> texts_;
  QHash<std::uint16_t, QByteArray> keys_;
  QHash<std::uint16_t, std::uint8_t> zones_;
  FileCatalogue files_;
  QHash<QByteArray, qint64> sizes_;  // "kind/name" of the files received
};

}  // namespace sim
