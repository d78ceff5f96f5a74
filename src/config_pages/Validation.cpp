/*
 * Checks the values of the common, network and Wi-Fi controls and returns the text of the first
 * problem found. CheckCommonPageValues runs the checks in a fixed order, and each helper answers
 * with an empty string when its rule holds or does not apply. Model facts and absent controls
 * switch checks off. The two passwords are trimmed on the way and handed back in the result, even
 * when their own check fails.
 */
#include "config_pages/Validation.h"

#include "config_pages/LangTexts.h"
#include "config_pages/WifiPage.h"

namespace config {
namespace {

constexpr int kPaperWidthMax = 4080;
constexpr int kBtPasswordLength = 4;

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

QString CheckDensity(const ValidationInput& in) {
  if (!in.density || in.profile->Pages().noCommonPage) return {};
  // Not a number and out of range give the same text, filled with the range in
  // both cases: its placeholders never reach the user.
  const auto value = WholeNumber(in.density->trimmed());
  // Both limits are allowed. Blank text is no number, so a density control that is present but
  // empty is refused.
  if (value && *value >= in.densityMin && *value <= in.densityMax) return {};
  return LangFormat(QStringLiteral("Lang_Density_Range"),
                    {QString::number(in.densityMin), QString::number(in.densityMax)});
}

QString CheckSensors(const ValidationInput& in) {
  // A combo without a choice (a value no item matches) writes nothing: there
  // is no pair to check.
  if (!in.profile->Pages().paperSensorCheck || in.paperSensorIndex < 0 || in.sensorSelectIndex < 0) return {};
  const bool gap = in.gapIndex >= 0 && in.paperSensorIndex == in.gapIndex;
  // Gap paper goes with the transmissive sensor, any other paper with the reflective one. An index
  // of -1 for the required sensor means there is no item to demand, and the pair passes.
  if (gap && in.transmissiveIndex >= 0 && in.sensorSelectIndex != in.transmissiveIndex)
    return LangText(QStringLiteral("Lang_PaperGap_SensorSTransmissive"));
  if (!gap && in.reflectiveIndex >= 0 && in.sensorSelectIndex != in.reflectiveIndex)
    return LangText(QStringLiteral("Lang_PaperBlackOrContinuous_SensorSReflective"));
  return {};
}

QString CheckPaperWidth(const ValidationInput& in) {
  if (!in.profile->Pages().paperWidthCheck || !in.paperWidth) return {};
  const QString name = LangText(QStringLiteral("Lang_Word_PaperWidth"));
  const QString text = in.paperWidth->trimmed();
  if (text.isEmpty()) return LangFormat(QStringLiteral("Lang_Word_PleaseInput2"), {name});
  const auto value = WholeNumber(text);
  if (!value) return LangFormat(QStringLiteral("Lang_Word_MustNum2"), {name});
  // 0 and 4080 pass; -1 and 4081 are refused.
  if (*value < 0 || *value > kPaperWidthMax)
    return LangFormat(QStringLiteral("Lang_Word_NumRange2"),
                      {name, QStringLiteral("0"), QString::number(kPaperWidthMax)});
  return {};
}

QString CheckSwitches(const ValidationInput& in) {
  if (!in.profile->Pages().netOrWifiCheck || !in.netSwitch || !in.wlanSwitch) return {};
  // A hidden switch does not count as on, whatever text it still holds.
  if (in.netSwitch->visible && in.wlanSwitch->visible && in.netSwitch->text == in.netOnCaption &&
      in.wlanSwitch->text == in.wlanOnCaption)
    return LangText(QStringLiteral("Lang_Word_NetOrWifiSwitchOn"));
  return {};
}

}  // namespace

ValidationResult CheckCommonPageValues(const ValidationInput& in) {
  ValidationResult r;
  if (in.profile->Pages().maxLengthWhole && in.maxLength && !WholeNumber(in.maxLength->trimmed())) {
    r.error = LangText(QStringLiteral("Lang_MaxiMumLen_IsNotNum"));
    return r;
  }
  // The order decides which message the user sees when several values are wrong.
  for (const auto& check : {CheckDensity, CheckSensors, CheckPaperWidth}) {
    r.error = check(in);
    if (!r.error.isEmpty()) return r;
  }
  if (in.profile->Interfaces().btPasswordChecked && in.btPassword) {
    r.btPassword = in.btPassword->trimmed();
    // An empty password passes; otherwise only the length counts, after trimming, so "1234 "
    // passes and "123" does not.
    if (!r.btPassword->isEmpty() && r.btPassword->size() != kBtPasswordLength) {
      r.error = LangFormat(QStringLiteral("Lang_Word_BtPwd_IsNotValid"), {QString::number(kBtPasswordLength)});
      return r;
    }
  }
  r.error = CheckSwitches(in);
  // Without this return the next check would overwrite the error.
  if (!r.error.isEmpty()) return r;
  if (in.wifiPassword) {
    r.wifiPassword = in.wifiPassword->trimmed();
    r.error = WifiPasswordLengthProblem(*r.wifiPassword);
    if (!r.error.isEmpty()) return r;
  }
  // The function may be unset, and calling an empty std::function throws.
  if (in.wifiKeyRequireCheck) r.error = in.wifiKeyRequireCheck();
  return r;
}

}  // namespace config
