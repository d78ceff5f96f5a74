#pragma once
// The station's limits: 28 texts keyed as in MesParamConfig.ini (section
// "MesParams"), read from the file when the window opens and written back on
// every change. The run reads them while it goes, so the window's latest edits
// count; the texts are guarded for that reader.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <span>

namespace production {

inline const QString kMesLimitsSection = QStringLiteral("MesParams");
inline const QString kMesDeviceIdKey = QStringLiteral("Mes_DeviceId");
// The user's limits file (seeded from the shipped one).
QString MesLimitsFilePath();

// Every key in file order with its default ("0", "10000" for the maxima, empty
// for the machine code).
struct LimitKey {
  const char* key;
  const char* fallback;
};
std::span<const LimitKey> MesLimitKeys();

// The number a limit text stands for: 1 or more decimal digits up to
// 4294967295; anything else (empty, a sign, a blank, more) is 0.
std::uint32_t LimitValue(const QString& text);

// The text a limit edit shows after a change, and where its caret goes: empty
// and non-numbers become "0"; a signed number is clamped to 0..4294967295 in
// plain decimal.
struct NormalisedLimit {
  QString text;
  int caret = 0;
};
NormalisedLimit NormaliseLimitText(const QString& text, int caret);
// The characters a limit edit lets through: digits, Backspace and Delete.
inline bool IsLimitKey(QChar key) {
  return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8) || key == QChar(127);
}

class StationLimits {
 public:
  QString Text(const QString& key) const;
  std::uint32_t Value(const QString& key) const { return LimitValue(Text(key)); }
  void Set(const QString& key, const QString& text);

  // Every key from the file, its default where missing.
  void Load(const QString& path);
  // All keys to the file; false (with the reason) when it cannot be written.
  bool Save(const QString& path, QString* error = nullptr) const;

 private:
  mutable std::mutex mutex_;
  QHash<QString, QString> texts_;
};

}  // namespace production
