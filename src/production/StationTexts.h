#pragma once
// The station's 41 texts of the current language: nine messages and the 32
// step captions, read once when the station window opens. A missing text is
// empty (a format text then logs an empty line).
#include <QHash>
#include <QString>

namespace core {
struct CurrentLanguage;
}

namespace production {

class StationTexts {
 public:
  // From the language's file.
  static StationTexts Load(const core::CurrentLanguage& language);

  QString Text(const char* key) const { return texts_.value(QLatin1String(key)); }
  // The key's text with its one "%s"/"%d" placeholder filled.
  QString Fmt(const char* key, const QString& argument) const;
  void Set(const char* key, const QString& text) { texts_.insert(QLatin1String(key), text); }

 private:
  QHash<QString, QString> texts_;
};

// The nine message keys.
inline constexpr const char* kMesRetryOrNot = "Msg_Mes_ReTry_Or_Not";
inline constexpr const char* kMesItemNg = "Msg_Mes_Item_Ng";
inline constexpr const char* kMesItemPass = "Msg_Mes_Item_Pass";
inline constexpr const char* kMesParamNotNull = "Msg_Mes_Item_Param_Not_Null";
inline constexpr const char* kMesReadInt = "Msg_Mes_Curt_Item_Read_Int";
inline constexpr const char* kMesReadStr = "Msg_Mes_Curt_Item_Read_Str";
inline constexpr const char* kMesCurrentItem = "Msg_Mes_Curt_Test_Item";
inline constexpr const char* kMesReadError = "Msg_Mes_Param_Read_Error";
inline constexpr const char* kMesFinishAndNext = "Msg_Mes_Finish_And_Next";
// Refuses a machine code the request cannot carry whole (argument: the step caption).
inline constexpr const char* kMesParamTooLong = "Msg_Mes_Item_Param_Too_Long";

}  // namespace production
