/*
 * Unfolds two constant tables into the ordered list of keys that a load of the shared texts reads,
 * and holds the clean-up that some of those texts need afterwards. SharedTextKeys walks the first
 * table, whose entries are whole keys, then the second, whose rows AppendRow turns into one key
 * per suffix with the help of TakeNumber. The table a key stands in sets its viaLibrary flag, and
 * so whether the language library may supply its text. Once a text is read, PlaceholderRuleFor
 * picks a rule by its key and ApplyPlaceholderRule carries it out. Nothing here keeps state
 * between calls.
 */
#include "core/SharedTextKeys.h"

#include <string_view>

namespace core {

namespace {

// A numbered key is written as its stem and the two-digit suffixes that follow
// the stem after "_": "11-16,21" stands for _11 to _16 and _21. No suffixes: the
// stem is the key.
struct KeyRow {
  // Written without a closing "_" when suffixes follow, since AppendRow puts one in before each
  // number. A row without suffixes must give the whole key here, as "Lang_Norvo_00010007_11" does.
  const char* stem;
  // Numbers from 0 to 99, single or as first-last ranges, parted by commas and with no blanks. A
  // one-digit number is padded, so "5" would give _05. The default is an empty text and not a null
  // pointer, because AppendRow builds a string_view from it and that may not be done from null.
  const char* suffixes = "";
};

// Each entry is a whole key and is not unfolded, so a numbered one such as "Lang_All_00210058_11"
// is spelled out in full. Standing here gives a key viaLibrary false: its text is read from the
// language file even when the library is bound, and moving it to kGroupB would change that. Both
// keys that have a placeholder rule, "Lang_Word_Space" and "btnT_Fonts", are in this table.
constexpr const char* kGroupA[] = {
    "Lang_Word_BreakDown", "Lang_Word_Colon", "Lang_Word_Exclamation", "Lang_Word_Space", "Lang_Word_Success",
    "Lang_Word_fail", "Lang_Word_Open", "Lang_Word_Close", "Lang_Word_Set", "Lang_Word_Progress",
    "Lang_Word_Download", "Lang_Word_Timeout", "Lang_Word_multiconn", "Lang_Word_randomaddr", "Lang_Word_svcmask",
    "_Err_OpenPort", "Lang_Err_PortPermission", "Lang_Err_PortGone", "_MSG_Title_Message", "_MSG_Title_Error",
    "_MSG_Title_Warn", "_OK", "_Cancel", "Lang_Err_PortBusy", "Lang_Err_NetRefused", "Lang_Err_NetNoAnswer",
    "Lang_Err_NetUnreachable",
    "Lang_Word_AdvancedSettings", "Lang_Word_AdvancedS1", "Lang_Word_SetBTFunction", "Lang_Word_simple_pairing",
    "Lang_EnterOTAUpdate", "Lang_bt_ParaReseted", "Lang_bt_svcmask_IsNotValid", "Lang_CaptionPartComp",
    "cmbWorkMode1", "cmbWorkMode2", "cmbAction2", "cmbAction3", "cmbAction4", "cmbAction1", "cmbAction5",
    "btnT_Fonts", "lblSelectFont", "msgSSC", "FormDownloadFont_ErrIO", "msgSF", "SLang_msgDeleteCurFontTip",
    "SLang_msgDeleteAllFontTip", "Lang_All_00210058_11", "Lang_Word_Waiting", "Lang_Word_WaitReadPrtBasicInfo",
    "Lang_Word_DownloadFile", "Lang_Word_ClosePortFail", "Lang_Word_WaitPrtReady", "Lang_Word_Read",
    "Lang_Word_PaperWidth", "Lang_ReadPaperWidthFail", "Lang_Word_PleaseInput1", "Lang_Word_PleaseInput2",
    "Lang_Word_PleaseSelect1", "Lang_Word_PleaseSelect2", "Lang_Word_MustNum1", "Lang_Word_MustNum2",
    "Lang_Word_NumRange1", "Lang_Word_NumRange2", "Lang_Word_NetSwitch1", "Lang_Word_NetSwitch2",
    "Lang_Word_WifiSwitch1", "Lang_Word_WifiSwitch2", "Lang_Word_Open2", "Lang_Word_Close2", "Lang_Word_Open3",
    "Lang_Word_Close3", "Lang_Word_NetOrWifiSwitchOn", "Lang_Word_MustPwd1", "Lang_Word_MustPwd2",
    "Lang_Word_NeededY", "Lang_Word_NeededN", "Lang_Word_SendSucc", "Lang_Word_2_SendSucc",
    "Lang_Word_BtPwd_IsNotValid", "Lang_Word_2_BtPwd_IsNotValid", "Lang_Word_BtPwd", "Lang_Word_Bt",
    "Lang_Word_Pwd", "Lang_Word_IsNotValid", "Lang_Word_LenNum", "Lang_Word_WifiPwdLenMin",
    "Lang_Word_WifiPwdLenMax", "Lang_Word_WifiPwd", "Lang_Word_LenMin", "Lang_Word_LenMax",
    "Lang_Word_FileNameLenMax", "Lang_Word_FileName", "Lang_Word_Len", "Lang_Word_LabelPrtSetTool",
    "Lang_Word_PrtSetTool", "Lang_Word_Label", "Lang_Word_Prt", "Lang_Word_Tool", "Lang_Word_Mobile",
    "Lang_Word_POS", "Lang_Word_MobilePrtSetTool", "Lang_Word_PosPrtSetTool", "Lang_Word_PrtUtilityTool",
    "Lang_Word_Version", "Lang_Word_AutoTempFileExistsD1", "Lang_Word_FileExistsD1",
    "Lang_Word_AutoTempFileExists1", "Lang_Word_FileExists1", "Lang_Word_NoRepeatDown1",
    "Lang_Word_AutoTempFileOpenSucc", "Lang_Word_AutoTempFileOpenFail", "Lang_Word_AutoTempFileCloseSucc",
    "Lang_Word_AutoTempFileCloseFail", "Lang_Word_IntelligentVar_11", "Lang_Word_IntelligentVar_21",
    "Lang_Word_IntelligentVar_22", "Lang_Norvo_00010001_11", "Lang_Norvo_00010002_11", "Lang_Norvo_00010003_11",
    "Lang_Norvo_00010004_11", "Lang_Norvo_00010005_11", "Lang_Norvo_00010006_11",
};

// Only the listed suffixes become keys: "14,71" gives _14 and _71 with nothing between, and
// "11,12,31-36,51-56,71-76" gives 2 + 6 + 6 + 6 = 20 keys. A suffix left out is not loaded, and
// looking it up then gives an empty text. Rows without suffixes, such as
// "FrameRfidTest_lblReadLength", get viaLibrary true by standing in this table. That flag is only
// a permission: while no library reader is bound, these texts come from the file as well.
constexpr KeyRow kGroupB[] = {
    {"Lang_Norvo_00010007_11"}, {"Lang_Norvo_00010008_11"}, {"Lang_Norvo_00010009_11"}, {"Lang_Norvo_00010010_11"},
    {"Lang_Norvo_00010011_11"}, {"Lang_Norvo_00010012_11"}, {"Lang_All_00010001", "11"},
    {"Lang_All_00010002", "11"}, {"Lang_All_00010003", "11"}, {"Lang_All_00010004", "11"},
    {"Lang_All_00010005", "11"}, {"Lang_All_00010006", "11-16"}, {"Lang_All_00010007", "11"},
    {"Lang_All_00010008", "11"}, {"Lang_All_00010009", "11,12"}, {"Lang_All_00010010", "11"},
    {"Lang_All_00010011", "11"}, {"Lang_All_00010012", "11"}, {"Lang_All_00010013", "11"},
    {"Lang_All_00010014", "11"}, {"Lang_All_00010015", "11"}, {"Lang_All_00010018", "11"},
    {"Lang_All_00010019", "11"}, {"Lang_All_00010020", "11"}, {"Lang_All_00010021", "11"},
    {"Lang_All_00010022", "11"}, {"Lang_All_00010023", "11"}, {"Lang_All_00010024", "11"},
    {"Lang_All_00010025", "11"}, {"Lang_All_00010026", "11-16,21-24,31-33"}, {"Lang_All_00010027", "11,12"},
    {"Lang_All_00010028", "11"}, {"Lang_All_00010029", "11-13"}, {"Lang_All_00010031", "11"},
    {"Lang_All_00210001", "11"}, {"Lang_All_00210002", "11"}, {"Lang_All_00210003", "11"},
    {"Lang_All_00210004", "11,12"}, {"Lang_All_00210005", "11"}, {"Lang_All_00210006", "11"},
    {"Lang_All_00210007", "11"}, {"Lang_All_00210055", "11"}, {"Lang_All_00210056", "11"},
    {"Lang_All_00210057", "11"}, {"Lang_All_00210067", "11,12"}, {"Lang_All_00210068", "11"},
    {"Lang_All_00210069", "11"}, {"Lang_All_00210070", "11"}, {"Lang_All_00210071", "11"},
    {"Lang_All_00210072", "11"}, {"Lang_All_00210073", "11"}, {"Lang_All_00210074", "11"},
    {"Lang_All_00210075", "11"}, {"Lang_All_00210076", "11"}, {"Lang_All_00210077", "11"},
    {"Lang_All_00210078", "11"}, {"Lang_All_00210079", "11"}, {"Lang_All_00210080", "11,12,31-36,51-56,71-76"},
    {"Lang_All_00210081", "11-14"}, {"Lang_All_00210082", "11-27"}, {"Lang_All_00210086", "11"},
    {"Lang_All_00210087", "11"}, {"Lang_All_00210088", "11"}, {"Lang_All_00210089", "11-29"},
    {"Lang_All_00210090", "11"}, {"Lang_All_00210091", "11-19"}, {"Lang_All_00210092", "11-14"},
    {"Lang_All_00210093", "11"}, {"Lang_All_00210094", "11-17"}, {"Lang_All_00210095", "11"},
    {"Lang_All_00210096", "11"}, {"Lang_All_00210097", "11"}, {"Lang_All_00210098", "11,12"},
    {"Lang_All_00210099", "11-14"}, {"Lang_All_00210100", "11-13"}, {"Lang_All_00210101", "11,12"},
    {"Lang_All_00210102", "11-15"}, {"Lang_All_00210103", "11"}, {"Lang_All_00210104", "11,12"},
    {"Lang_All_00210105", "11-13"}, {"Lang_All_00210106", "11-13"}, {"Lang_All_00210107", "11"},
    {"Lang_All_00210108", "11"}, {"Lang_All_00210109", "11"}, {"Lang_All_00210110", "11"},
    {"Lang_All_00210111", "11"}, {"Lang_All_00210112", "11"}, {"Lang_All_00210113", "11"},
    {"Lang_All_00210114", "11"}, {"Lang_All_00210115", "11"}, {"Lang_All_00210116", "11"},
    {"Lang_All_00210117", "11"}, {"Lang_All_00210118", "11"}, {"Lang_All_00210119", "11"},
    {"Lang_All_00210120", "11-15"}, {"Lang_All_00210121", "11"}, {"Lang_All_00210122", "11"},
    {"Lang_All_00210123", "11"}, {"Lang_All_00210124", "11"}, {"Lang_All_00210125", "11"},
    {"Lang_All_00210126", "11,12"}, {"Lang_All_00210127", "11-14"}, {"Lang_All_00210128", "11-15"},
    {"Lang_All_00210129", "11-24,51"}, {"Lang_All_00210130", "11"}, {"Lang_All_00210131", "11-15"},
    {"Lang_All_00210132", "11-13"}, {"Lang_All_00210133", "11"}, {"Lang_All_00210134", "11"},
    {"Lang_All_00210135", "11"}, {"Lang_All_00210136", "11-13"}, {"Lang_All_00210137", "11"},
    {"Lang_All_00210138", "11"}, {"Lang_All_00210139", "11,12"}, {"Lang_All_00210140", "11"},
    {"Lang_All_00210141", "11"}, {"Lang_All_00210142", "11"}, {"Lang_All_00210143", "11"},
    {"Lang_All_00210144", "11"}, {"Lang_All_00210145", "11"}, {"Lang_All_00210146", "11"},
    {"Lang_All_00210147", "11"}, {"Lang_All_00210148", "11"}, {"Lang_All_00210149", "11"},
    {"Lang_All_00210150", "11"}, {"Lang_All_00210151", "11"}, {"Lang_All_00210152", "11"},
    {"Lang_All_00210153", "11"}, {"Lang_All_00210154", "11"}, {"Lang_All_00210155", "11"},
    {"Lang_All_00210156", "11"}, {"Lang_All_00210157", "11"}, {"Lang_All_00210158", "11"},
    {"Lang_All_00210159", "11"}, {"Lang_All_00210160", "11"}, {"Lang_All_00210161", "11"},
    {"Lang_All_00210162", "11"}, {"Lang_All_00210163", "11"}, {"Lang_All_00210164", "11"},
    {"Lang_All_00210165", "11"}, {"Lang_All_00210166", "11"}, {"Lang_All_00210167", "14,71"},
    {"Lang_All_00210168", "11,12"}, {"Lang_All_00210169", "11-13"}, {"Lang_All_00210170", "11"},
    {"Lang_All_00210171", "11-13,16,17,20,21"}, {"Lang_All_00210172", "11-14"}, {"Lang_All_00210173", "11"},
    {"Lang_All_00210174", "11,12"}, {"Lang_All_00210178", "11-14"}, {"Lang_All_00210179", "12,13"},
    {"Lang_All_00210180", "11"}, {"Lang_All_00210181", "11-19"}, {"Lang_All_00210184", "11"},
    {"Lang_All_00210185", "11"}, {"Lang_All_00210186", "11-13"}, {"Lang_All_00210187", "11-13"},
    {"Lang_All_00210188", "11-19"}, {"Lang_All_00210189", "11"}, {"Lang_All_00210190", "11-16"},
    {"Lang_All_00210191", "11"}, {"Lang_All_00210193", "12-14"}, {"Lang_All_00210194", "11,12"},
    {"Lang_All_00210197", "11-20,51"}, {"Lang_All_00210198", "11,12"}, {"Lang_All_00210200", "11-14"},
    {"Lang_All_00210201", "11-13"}, {"Lang_All_00210202", "11-15"}, {"Lang_All_00210207", "16"},
    {"Lang_All_00210208", "16"}, {"Lang_All_00210209", "11-14"}, {"Lang_All_00210210", "11,12"},
    {"Lang_All_00210211", "11-13"}, {"Lang_All_00210212", "11"}, {"Lang_All_00210213", "11"},
    {"Lang_All_00210214", "11"}, {"Lang_All_00210215", "11-14"}, {"Lang_All_00210216", "11-20"},
    {"FrameRfidTest_lblReadLength"}, {"FrameRfidTest_lblRfidLength"}, {"FrameRfidTest_lblReadPower"},
    {"FrameRfidTest_lblWritePower"}, {"FrameRfidTest_lblPosOffset"}, {"Lang_All_00210217", "11,12"},
    {"Lang_All_00210218", "11"}, {"Lang_All_00210219", "11-15"}, {"Lang_All_00210220", "11"},
    {"Lang_All_00210221", "11,12"}, {"Lang_All_00210222", "11"}, {"Lang_All_00210223", "11"},
    {"Lang_All_00210224", "11,12"}, {"Lang_All_00210225", "11,12"}, {"Lang_All_00210226", "11,12"},
    {"Lang_All_00210227", "11,12"}, {"Lang_All_00210228", "11"}, {"Lang_All_00210229", "11"},
    {"Lang_All_00210230", "11"}, {"Lang_All_00210231", "11,12"}, {"Lang_All_00210232", "11-13"},
    {"Lang_All_00210233", "11,12"}, {"Lang_All_00210234", "11,12"}, {"Lang_All_00210235", "11,12"},
    {"Lang_All_00210236", "11,12"}, {"Lang_All_00210237", "11"}, {"Lang_All_00210238", "11"},
    {"Lang_All_00210239", "12"}, {"Lang_All_00210240", "11"}, {"Lang_All_00210241", "11"},
    {"Lang_All_00210242", "11-13"}, {"Lang_All_00210243", "11,12"}, {"Lang_All_00210244", "11"},
    {"Lang_All_00210245", "11,12"}, {"Lang_All_00210246", "11,12"}, {"Lang_All_00210247", "11"},
    {"Lang_All_00210248", "11"}, {"Lang_All_00210249", "11"}, {"Lang_All_00210250", "11"},
    {"Lang_All_00210251", "11"}, {"Lang_All_00210252", "11"}, {"Lang_All_00210253", "11-20"},
    {"Lang_All_00210254", "11-14"}, {"Lang_All_00210255", "11"}, {"Lang_All_00210256", "11"},
    {"Lang_All_00210257", "11"}, {"Lang_All_00210258", "15"}, {"Lang_All_00210262", "11-13"},
    {"Lang_All_00210263", "11"}, {"Lang_All_00210264", "11"}, {"Lang_All_00210265", "11,12"},
    {"Lang_All_00210266", "11-14"}, {"Lang_All_00210269", "11"}, {"Lang_All_00210270", "11"},
    {"Lang_All_00210271", "11"}, {"Lang_All_00210272", "11-13"}, {"Lang_All_00210273", "11-13"},
    {"Lang_All_00210274", "11-13"}, {"Lang_All_00210275", "11,12,51-53"}, {"Lang_All_00210276", "11"},
    {"Lang_All_00210277", "11"}, {"Lang_All_00210278", "11"}, {"Lang_All_00210279", "11"},
    {"Lang_All_00210280", "11,12"}, {"Lang_All_00210281", "11"}, {"Lang_All_00210282", "11"},
    {"Lang_All_00210283", "11"}, {"Lang_All_00210284", "11"}, {"Lang_All_00210285", "11"},
    {"Lang_All_00210286", "11"}, {"Lang_All_00210287", "11"}, {"Lang_All_00210288", "11"},
    {"Lang_All_00210289", "11"}, {"Lang_All_00210290", "11"}, {"Lang_All_00210291", "11"},
    {"Lang_All_00210292", "11"}, {"Lang_All_00210293", "11"}, {"Lang_All_00210294", "11"},
    {"Lang_All_00210295", "11,12"}, {"Lang_All_00210296", "11"}, {"Lang_All_00210297", "11"},
    {"Lang_All_00210298", "11"}, {"Lang_All_00210299", "11"}, {"Lang_All_00210300", "11"},
    {"Lang_All_00210301", "11-13"}, {"Lang_All_00210302", "11"}, {"Lang_All_00210303", "11,12"},
    {"Lang_All_00210304", "11"}, {"Lang_All_00210305", "11"}, {"Lang_All_00210306", "11"},
    {"Lang_All_00210307", "11"}, {"Lang_All_00210308", "11"}, {"Lang_All_00210309", "11"},
    {"Lang_All_00210310", "11"}, {"Lang_All_00210311", "11-14"}, {"Lang_All_00210312", "11"},
    {"Lang_All_00210313", "11"}, {"Lang_All_00210325", "11"}, {"Lang_All_00210326", "11"},
    {"Lang_All_00210327", "11"}, {"Lang_All_00210328", "11"}, {"Lang_All_00210329", "11"},
    {"Lang_All_00210330", "11"}, {"Lang_All_00210331", "11"}, {"Lang_All_00210332", "11"},
    {"Lang_All_00210333", "11"}, {"Lang_All_00210334", "11"}, {"Lang_All_00210335", "11"},
    {"Lang_All_00210336", "11"}, {"Lang_All_00210337", "11"}, {"Lang_All_00210338", "11"},
    {"Lang_All_00210339", "11"}, {"Lang_All_00210340", "11"}, {"Lang_All_00210341", "11"},
    {"Lang_All_00210342", "11"}, {"Lang_All_00210343", "11"}, {"Lang_All_00210344", "11"},
    {"Lang_All_00210345", "11"}, {"Lang_All_00210346", "11,12"}, {"Lang_All_00210347", "11"},
    {"Lang_All_00210348", "11"}, {"Lang_All_00210349", "11-13"}, {"Lang_All_00210350", "11"},
    {"Lang_All_00210351", "11"}, {"Lang_All_00210352", "11-13"}, {"Lang_All_00210353", "11-17"},
    {"Lang_All_00210354", "11"}, {"Lang_All_00210355", "11"},
};

// The suffixes as plain numbers: the table is read at each load of the shared
// texts (once at start-up), so it is parsed in place rather than split into strings.
int TakeNumber(std::string_view& text) {
  // A text that does not start with a digit gives 0 and is left as it was, so the result alone
  // does not tell whether a number was there.
  int number = 0;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    // Digits are gathered from the left: for "16,21" the number goes 0, 1, 16 and the view is left
    // at ",21".
    number = number * 10 + (text.front() - '0');
    // This moves the start of the caller's view and leaves the literal behind it alone; the
    // reference parameter is what lets AppendRow carry on right after the number.
    text.remove_prefix(1);
  }
  return number;
}

// Adds the keys of one row at the end of the list, in the order its suffixes are written. With the
// suffixes "11-13,21" the first pass of the outer loop adds _11, _12 and _13 and the second adds
// _21. Each pass must use up at least one character or the loop would not end, which holds as long
// as every part begins with a number and nothing but digits, "-" and "," is used.
void AppendRow(QList<SharedTextKey>& keys, const KeyRow& row) {
  const QString stem = QString::fromLatin1(row.stem);
  std::string_view suffixes = row.suffixes;
  if (suffixes.empty()) {
    // The stem goes in as it stands, with no "_" added, and is marked for the library like the
    // numbered keys below.
    keys.append({stem, true});
    return;
  }
  while (!suffixes.empty()) {
    const int first = TakeNumber(suffixes);
    // A single number is a range of one: last stays equal to first unless a "-" follows, so "14"
    // runs the inner loop once.
    int last = first;
    if (!suffixes.empty() && suffixes.front() == '-') {
      suffixes.remove_prefix(1);
      // The end of a range belongs to it, so "11-16" gives six keys. An end below the start would
      // give none.
      last = TakeNumber(suffixes);
    }
    // The comma is dropped here so that the next pass starts on a digit. After the last part there
    // is no comma and the view is empty, which ends the outer loop.
    if (!suffixes.empty() && suffixes.front() == ',') suffixes.remove_prefix(1);
    for (int n = first; n <= last; ++n) {
      QString key = stem;
      // Room for the three characters added below, the "_" and two digits, so the appends need not
      // grow the string again.
      key.reserve(stem.size() + 3);
      key += u'_';
      // The tens digit, with the units digit after it: for 27 they are 27 / 10 % 10 = 2 and 27 %
      // 10 = 7. Only the last two digits of a number can show, so 105 would come out as _05 and
      // clash with 5.
      key += QChar(u'0' + n / 10 % 10);
      key += QChar(u'0' + n % 10);
      // The key is built anew on each turn and can be moved into the list; the stem it was copied
      // from stays whole for the next number.
      keys.append({std::move(key), true});
    }
  }
}

}  // namespace

// Gives all of group A in table order, then group B row by row. Repeated keys are not looked for:
// a key entered twice is listed twice, and a load reads it twice.
QList<SharedTextKey> SharedTextKeys() {
  QList<SharedTextKey> list;
  for (const char* key : kGroupA) list.append({QString::fromLatin1(key), false});
  for (const KeyRow& row : kGroupB) AppendRow(list, row);
  return list;
}

// Keys are compared letter for letter, and a key not named here gets None, so its text is used
// just as it was read. A further key suits this list only if each "1" in its text is a
// placeholder, in every language, since the removal cannot tell one from a real digit.
PlaceholderRule PlaceholderRuleFor(const QString& key) {
  if (key == QLatin1String("Lang_Word_Space")) return PlaceholderRule::DropOnes;
  if (key == QLatin1String("btnT_Fonts")) return PlaceholderRule::DropOnesTrimmed;
  return PlaceholderRule::None;
}

// The text is taken by value, so it can be edited in place and returned while the caller's own
// string stays as it was.
QString ApplyPlaceholderRule(PlaceholderRule rule, QString text) {
  if (rule == PlaceholderRule::None) return text;
  // This takes out each "1" wherever it stands, not only at the ends: "1 1" becomes a single
  // blank, and "Page 11" would lose its number.
  text.remove(u'1');
  // Trimming has to follow the removal, because until then the "1"s shield the blanks: "1 Fonts 1"
  // becomes " Fonts " and then "Fonts". DropOnes must go without it, or the blank left from "1 1"
  // would be trimmed to an empty text.
  return rule == PlaceholderRule::DropOnesTrimmed ? text.trimmed() : text;
}

}  // namespace core
