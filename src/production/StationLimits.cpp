/*
 * Keeps the station's limits as texts under one mutex and turns them into numbers on demand. Load
 * and Save both walk the key table, which decides what is read, what is written and which default
 * fills a gap. NormaliseLimitText tidies an edit's text, while LimitValue judges a stored text
 * strictly, because Set stores whatever it is given. Each Text or Set call locks for itself, so an
 * edit can fall between the reads of a minimum and its maximum.
 */
#include "StationLimits.h"

#include <algorithm>

#include "UserFiles.h"
#include "platform/IniFile.h"

namespace production {

QString MesLimitsFilePath() { return SeededUserFile(QStringLiteral("Config/MesFiles/MesParamConfig.ini")); }

namespace {

// A key that is not listed here is neither loaded nor saved. Looking up a key that was never
// stored raises no error: its text is empty and its number 0.
constexpr LimitKey kLimitKeys[] = {
      {"Mes_Vol_Min", "0"},           {"Mes_Vol_Max", "10000"},          {"Mes_LEDH_Min", "0"},
      {"Mes_LEDH_Max", "10000"},      {"Mes_LEDL_Min", "0"},             {"Mes_LEDL_Max", "10000"},
      {"Mes_LED_Diff_Min", "0"},      {"Mes_LED_Diff_Max", "10000"},     {"Mes_REGH1_Min", "0"},
      {"Mes_REGH1_Max", "10000"},     {"Mes_REGL1_Min", "0"},            {"Mes_REGL1_Max", "10000"},
      {"Mes_REG1_Diff_Min", "0"},     {"Mes_REG1_Diff_Max", "10000"},    {"Mes_REGH2_Min", "0"},
      {"Mes_REGH2_Max", "10000"},     {"Mes_REGL2_Min", "0"},            {"Mes_REGL2_Max", "10000"},
      {"Mes_REG2_Diff_Min", "0"},     {"Mes_REG2_Diff_Max", "10000"},    {"Mes_Temp_Min", "0"},
      {"Mes_Temp_Max", "10000"},      {"Mes_firmware_crc", "0"},         {"Mes_bootloader_crc", "0"},
      {"Mes_DeviceId", ""},           {"Mes_Font_Crc", "0"},             {"Mes_Font_Start_Addr", "0"},
      {"Mes_Font_Length", "0"}};

}  // namespace

std::span<const LimitKey> MesLimitKeys() { return kLimitKeys; }

std::uint32_t LimitValue(const QString& text) {
  if (text.isEmpty()) return 0;
  // The conversion alone would accept a sign or surrounding blanks; this check makes "+5" read as
  // 0.
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  return ok && value <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(value) : 0;
}

NormalisedLimit NormaliseLimitText(const QString& text, int caret) {
  if (text.isEmpty()) return {QStringLiteral("0"), 1};
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok) return {QStringLiteral("0"), 1};
  // "-5" becomes "0" and "5000000000" becomes "4294967295". Digits too many for 64 bits have
  // already failed the conversion above and show "0".
  const qlonglong clamped = std::clamp<qlonglong>(value, 0, 0xFFFFFFFFll);
  const QString shown = QString::number(clamped);
  // A text that got shorter puts the caret at its end; else it stays put.
  const int end = static_cast<int>(shown.size());
  // "007" with the caret at 3 becomes "7" with the caret at 1.
  return {shown, shown.size() < text.size() ? end : std::min(caret, end)};
}

QString StationLimits::Text(const QString& key) const {
  std::lock_guard lock(mutex_);
  return texts_.value(key);
}

void StationLimits::Set(const QString& key, const QString& text) {
  std::lock_guard lock(mutex_);
  texts_.insert(key, text);
}

void StationLimits::Load(const QString& path) {
  const platform::IniFile file(path);
  // Held over the whole loop, so no reader gets in while old and new texts are mixed.
  std::lock_guard lock(mutex_);
  for (const LimitKey& k : MesLimitKeys()) {
    const QString key = QString::fromLatin1(k.key);
    texts_.insert(key, file.ValueExists(kMesLimitsSection, key) ? file.ReadString(kMesLimitsSection, key)
                                                                : QString::fromLatin1(k.fallback));
  }
}

bool StationLimits::Save(const QString& path, QString* error) const {
  QList<platform::IniEntry> entries;
  {
    // The texts are copied under the lock and written after it is released, so a run reading its
    // limits does not wait for the disk.
    std::lock_guard lock(mutex_);
    for (const LimitKey& k : MesLimitKeys()) {
      const QString key = QString::fromLatin1(k.key);
      entries << platform::IniEntry{kMesLimitsSection, key, texts_.value(key, QString::fromLatin1(k.fallback))};
    }
  }
  platform::IniFile file(path);
  const bool ok = file.WriteStrings(entries);
  if (error) *error = file.LastError();
  return ok;
}

}  // namespace production
