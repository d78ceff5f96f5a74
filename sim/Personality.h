#pragma once
// What one simulated model is like: which parameter protocol it speaks, the
// version texts it reports, its resolution, and its parameters at power-on.
// Personalities are kept in a small data file, one section per personality:
//
//   [sim-text-203]
//   Protocol=text              ; text, key (also written binary), or both: a
//                              ; printer of the text protocol whose parameters
//                              ; of the key rule go by key
//   Version=1.20.3             ; getval "version"
//   PrinterVersion=FW-V10.3    ; getval "printer_version" ("V10" text, "V20" key protocol)
//   VersionKey=printer_version ; the key that answers Version (default: version)
//   Dpi=203                    ; getval "dpi" and key 253
//   Text.speed=4               ; any text parameter
//   Key.131=01                 ; any key parameter, value bytes in hex
//   PplCodes=,tspl,zpl,epl,dpl ; the command language of each code of key 312
//                              ; (0x0138) from 0; an empty name: no language
//   Stored.labels=A.prn,B.prn  ; files stored in the printer, by kind
//   Capacity=8388608           ; bytes of file storage (used + free)
//
// Lines starting with ';' or '#' are comments.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

namespace sim {

enum class Protocol { Text, Key, Both };

struct Personality {
  QString name;
  Protocol protocol = Protocol::Text;
  // Whether it answers the text protocol's parameters, and the key protocol's.
  bool SpeaksText() const { return protocol != Protocol::Key; }
  bool SpeaksKey() const { return protocol != Protocol::Text; }
  QByteArray version;
  QByteArray printerVersion;
  QByteArray versionKey;  // the key Version answers; empty: "version"
  int dpi = 203;
  QMap<QByteArray, QByteArray> texts;  // besides version, printer_version and dpi
  QMap<std::uint16_t, QByteArray> keys;
  // The languages of the binary key's codes; most models number them so.
  QList<QByteArray> pplCodes = {"auto", "zpl", "epl", "dpl", "tspl", "cpcl"};
  QMap<QByteArray, QList<QByteArray>> stored;
  qint64 capacity = 8 * 1024 * 1024;
  bool deleteReplyNul = false;          // do "delete" is answered "OK" or "NG" and a NUL
  QList<QByteArray> answeredSetvals;    // setval keys the printer answers with "OK"

  // The language of a code; empty when the code names none.
  QByteArray PplOfCode(std::uint8_t code) const { return pplCodes.value(code); }
};

inline constexpr std::uint16_t kResolutionKey = 253;

// Every personality of the file, in file order; empty with an error when the
// file cannot be read or a line is malformed.
QList<Personality> LoadPersonalities(const QString& path, QString* error = nullptr);
// The personality of that name; an empty name takes the file's first.
std::optional<Personality> FindPersonality(const QString& path, const QString& name, QString* error = nullptr);

}  // namespace sim
