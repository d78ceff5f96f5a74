#pragma once
// TGlobalFunc: the single object of general helpers (boxes, shell open, URL
// coding, byte packing, splitting, versions, the per-user data folder).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class TGlobalFunc {
 public:
  TGlobalFunc();

  // The per-user application-data root (stands where LOCALAPPDATA would).
  QString GetLocalAppDataDir() const;
  QDateTime Now() const;
  // UTC built from local time and the zone's standard bias (no daylight saving).
  QDateTime NowUtc(int* biasMinutes = nullptr) const;

  static void PutUInt32LE(std::uint32_t value, std::uint8_t* buf, std::size_t index);
  static void PutUInt16LE(std::uint16_t value, std::uint8_t* buf, std::size_t index);
  QStringList SplitToStrings(const QString& text, const QString& sep) const;

  // Opens a file or address with the desktop's default handler; false when refused.
  bool ShellOpen(const QString& target) const;
  // nullopt when cancelled.
  std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& def) const;
  void ShowInfo(const QString& text) const;
  // "Warn" question, OK/Cancel with Cancel preselected; true for OK.
  bool ConfirmWarn(const QString& text) const;

  bool UrlEncodeUtf8(const QString& text, QString& errText, QString& result) const;
  bool UrlDecodeUtf8(const QString& text, QString& errText, QString& result) const;

  QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText) const;
  QString ReplaceText(const QString& text, const QString& oldText, const QString& newText, bool all,
                      bool ignoreCase) const;

  // The number after the first "V"/"v" that is followed by a digit or ".".
  QString ExtractVersion(const QString& text) const;
  // 1, 0 or -1 comparing dotted versions numerically part by part.
  int CompareVersions(const QString& a, const QString& b) const;
};

extern TGlobalFunc* GlobalFunc;
void CreateGlobalFunc();
void FreeGlobalFunc();
