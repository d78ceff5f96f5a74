/*
 * Maps the keys of parameter files to the controls whose content they keep, and checks values
 * before they are taken. A compact table is expanded once into the full key list; the order for
 * the per-model defaults and the filter for list choices are both derived from that list. The
 * index flag of a key decides how its value is checked: as an item number, or as text free of
 * characters that could break a command line.
 */
#include "config_pages/ParamFileKeys.h"

#include <algorithm>

#include "config_pages/LangTexts.h"

namespace config {
namespace {

struct KeyGroup {
  const char* key;
  const char* control;
  bool index;
  int count;  // 0: one key; N: key and control numbered 1 to N (the address octets)
};

constexpr bool I = true, T = false;

// The parameter file's order.
constexpr KeyGroup kGroups[] = {
    {"_Ribbon", "cmbRibbon", I, 0},
    {"_ZPrintMode", "cmbZPrintMode", I, 0},
    {"_Maximumlen", "txtMaxiMumLen", T, 0},
    {"_TearOff", "txtTearOff", T, 0},
    {"_ZMediaPowerUp", "cmbZMediaPowerUp", I, 0},
    {"_ZHeadClose", "cmbZHeadClose", I, 0},
    {"_PPL", "cmbProtocol", I, 0},
    {"_Speed", "cmbPrintSpeed", I, 0},
    {"_Density", "txtDensity", T, 0},
    {"_PaperSensor", "cmbPaperSensor", I, 0},
    {"_SensorSelect", "cmbSensorSelect", I, 0},
    {"_Buzzer", "cmbBuzzerVolume", I, 0},
    {"_ReprintWhenError", "cmbReprintAfterError", I, 0},
    {"cmbCutterRetreat", "cmbCutterRetreat", I, 0},
    {"_HeatAdjust", "cmbHeatAdj", I, 0},
    {"_ZPrintWidth", "txtZPrintWidth", T, 0},
    {"_ZControlPrefix", "txtZControlPrefix", T, 0},
    {"_ZFormatPrefix", "txtZFormatPrefix", T, 0},
    {"_ZDelimiterChar", "txtZDelimiterChar", T, 0},
    {"_DLabelWidth", "txtDLabelWidth", T, 0},
    {"_DControlCodes", "cmbDControlCodes", I, 0},
    {"_DColumnOffse", "txtDColumnOffse", T, 0},
    {"_DRowOffset", "txtDRowOffset", T, 0},
    {"_DataBits", "cbbDataBits", I, 0},
    {"_BaudRate", "cbbBaudRate", I, 0},
    {"_Parity", "cbbParity", I, 0},
    {"_Flow", "cmbFlowControl", I, 0},
    {"_StopBits", "cbbStopBits", I, 0},
    {"page2_PrintMode", "cmbPrintMode", I, 0},
    {"page2_Riband", "cmbRiband", I, 0},
    {"page2_txtl2Density", "txtl2Density", T, 0},
    {"page2_txtDetectNumber", "txtDetectNumber", T, 0},
    {"page2_txt2BuzzerVolume", "txt2BuzzerVolume", T, 0},
    {"page2_txt2HorizontalOffset", "txt2HorizontalOffset", T, 0},
    {"page2_txt2VerticalOffset", "txt2VerticalOffset", T, 0},
    {"page2_txt2PageWidtht", "txt2PageWidth", T, 0},
    {"page2_txtBlackMarkDetectDepth", "txtBlackMarkDetectDepth", T, 0},
    {"page2_txtLabelDetectDepth", "txtLabelDetectDepth", T, 0},
    {"page2_txt2HeatTime", "txt2HeatTime", T, 0},
    {"_BTName", "txtBTName", T, 0},
    {"_BTPWD", "txtBTPWD", T, 0},
    {"_DHCP", "cmbDHCP", I, 0},
    {"_IP", "txtIP", T, 4},
    {"_SN", "txtSN", T, 4},
    {"_Gate", "txtGate", T, 4},
    {"_WName", "txtWName", T, 0},
    {"_WPWD", "txtWPWD", T, 0},
    {"_WMOD", "cmbWifiMode", I, 0},
    {"_WDHCP", "cmbWifiDhcp", I, 0},
    {"_WIP", "txtWIP", T, 4},
    {"_WSN", "txtWSN", T, 4},
    {"_WGate", "txtWGate", T, 4},
};

// Turns the table into one entry per key, in table order, which callers rely on as the file's
// order.
QList<ParamKey> Expand() {
  QList<ParamKey> keys;
  for (const KeyGroup& g : kGroups) {
    if (g.count == 0) {
      keys << ParamKey{QString::fromLatin1(g.key), QString::fromLatin1(g.control), g.index};
      continue;
    }
    // Numbering starts at 1 and runs alike on both sides: "_IP" with count 4 gives "_IP1" with
    // "txtIP1" up to "_IP4" with "txtIP4".
    for (int i = 1; i <= g.count; ++i)
      keys << ParamKey{QString::fromLatin1(g.key) + QString::number(i),
                       QString::fromLatin1(g.control) + QString::number(i), g.index};
  }
  return keys;
}

// The texts are sentence endings without a subject, so the caller has to put the name of the key
// or value in front.
QString Problem(const char* key, const char* fallback) {
  const QString text = LangText(QString::fromLatin1(key));
  return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

}  // namespace

const QList<ParamKey>& ParameterFileKeys() {
  // Built on the first call and kept for the program's run, so the returned reference stays valid.
  // Initialisation of a local static is thread-safe.
  static const QList<ParamKey> keys = Expand();
  return keys;
}

QList<ParamKey> DefaultSettingsKeys() {
  QList<ParamKey> keys;
  QList<ParamKey> bluetooth;
  for (const ParamKey& k : ParameterFileKeys())
    (k.key == u"_BTName" || k.key == u"_BTPWD" ? bluetooth : keys) << k;
  for (int i = 0; i < keys.size(); ++i)
    if (keys[i].key == u"_StopBits") {
      // Adding j keeps the pair in order: with "_StopBits" at i, "_BTName" goes to i + 1 and
      // "_BTPWD" to i + 2. The two were taken out above, so they come back only if "_StopBits" is
      // in the table.
      for (int j = 0; j < bluetooth.size(); ++j) keys.insert(i + 1 + j, bluetooth[j]);
      // The list has just grown and the pair is placed, so the search ends here.
      break;
    }
  return keys;
}

ControlValues ListChoicesOf(const ControlValues& values) {
  // A choice whose control is missing from the values is left out, not added as empty.
  ControlValues choices;
  for (const ParamKey& key : ParameterFileKeys())
    if (const auto value = values.constFind(key.control); key.index && value != values.constEnd())
      choices.insert(key.control, *value);
  return choices;
}

bool IsPasswordKey(const ParamKey& key) { return key.key == u"_BTPWD" || key.key == u"_WPWD"; }

bool EmptyIndexMeansFirst(const ParamKey& key) { return key.key == u"cmbCutterRetreat"; }

// The C0 controls and DEL could change a line or a command; U+0080 to U+009F
// pass: a printer's name read byte by byte (UTF-8, the bytes the code page
// leaves undefined) holds them, and the file keeps them in UTF-8.
QString ParamTextProblem(const QString& value) {
  for (QChar c : value)
    if (c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7F)
      return Problem("ParamFile_TextNotAllowed", "holds a double quote or a control character");
  return {};
}

QString ParamValueProblem(const ParamKey& key, const QString& value) {
  if (!key.index) return ParamTextProblem(value);
  // Digits only, checked first: a number read from text stops at a NUL and
  // would let what follows it through.
  const QStringView digits = value.startsWith(u'-') ? QStringView(value).mid(1) : QStringView(value);
  // A lone "-" leaves no digits and is refused, as are an empty value, "+5" and " 5".
  // EmptyIndexMeansFirst is not asked here, so a caller that allows an empty index has to test for
  // it first.
  const bool onlyDigits =
      !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  bool number = false;
  // Digits alone are not enough: "2147483648" passes the digit test but overflows int, so number
  // stays false and the value is refused.
  const int index = onlyDigits ? value.toInt(&number) : 0;
  // "-1" is accepted as no selection; "-2" is refused.
  if (!number || index < -1) return Problem("ParamFile_IndexNotAllowed", "is no item number");
  return {};
}

}  // namespace config
