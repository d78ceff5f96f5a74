#include "main_window/ui/CaptionPass.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "main_window/ui/ComponentIndex.h"
#include "main_window/ui/UnknownComponents.h"

namespace mainwindow {

namespace {

using enum CaptionSource;
using enum CaptionTrim;

// In the order the window is captioned: navigation, units, the port group and
// the pages' controls, page texts, menus, the printer panel and the system
// panel.
// clang-format off
constexpr CaptionRow kCaptionRows[] = {
    // Navigation: the tool bar drops the placeholder "1"s, the side bar and the menu item also the blanks.
    {"btnT_Config,btnT_Fonts,btnT_Files,btnT_Test,btnT_CT,btnT_DFU,btnT_System,btnT_DownFontLib,btnT_DownloadRFID",
     "", OwnKey, Ones},
    {"btnT2_Config", "btnT_Config", Key, OnesAndBlanks}, {"btnT2_Fonts", "btnT_Fonts", Key, OnesAndBlanks},
    {"btnT2_Files", "btnT_Files", Key, OnesAndBlanks}, {"btnT2_Test", "btnT_Test", Key, OnesAndBlanks},
    {"btnT2_CT", "btnT_CT", Key, OnesAndBlanks}, {"btnT2_DFU", "btnT_DFU", Key, OnesAndBlanks},
    {"btnT2_System,mitemTSystem", "btnT_System", Key, OnesAndBlanks},
    {"btnT2_DownFontLib", "btnT_DownFontLib", Key, OnesAndBlanks},
    {"btnT2_DownRFID", "btnT_DownloadRFID", Key, OnesAndBlanks},
    {"btnT_DownloadCSV", "btnT_DownTemplate", Key, Ones}, {"btnT2_DownloadCSV", "btnT_DownTemplate", Key, OnesAndBlanks},
    {"btnT2_DownPDF", "btnT_DownPDF", Key},
    {"btnLabelTest1", "", OwnKey, None, "L100mm x 80mm\r\n"}, {"btnLabelTest2", "", OwnKey, None, "L105mm x 100mm\r\n"},
    {"lblUnit", "gpbUnit", Key},
    // Components captioned by the text of their own name.
    {"pnlReading,lblLanguage,rdoInch,rdoMM,grpPort,btnPortSet,btnCalibrateSensor,btnConfigPage,btnFactoryDefault,"
     "btnPrintTestPage,btnPrintTestWaveData,btnResetPrinter,btnSetLhFilter,btnSetLhReset,btnPrintModel,btnArmMode,"
     "btnMesTest,btnGetPrinterInfo,btnGet,btnLoad,btnSave,btnSet,btnRTC,btnScreen,btnDispConfiguration,btnPrintLast,"
     "grbPrinterInfo,lblVersion,lblCutTimes,lblPrtL,Button21,lblRibbon,lblZPrintMode,lblConnectType,lblQRCodeYOffset,"
     "lblBlackMarkDetectDepth,lblLabelDetectDepth,lblQRCodeVersion,lbl_sensor_gear,lbl_learn_threshold_level,"
     "lblCutterRetreat,lbl2PrintHeight,lblDetectNumber,lblRFIDMilleage,lblCustomerCode,lblRepeatLastLabel,"
     "lblLabelSwitch,lblPositioningMode,lblIPv6,lbV6SubnetLen,lblZTearOff,lblZMediaPowerUp,lblZHeadClose,"
     "lblPaperSensor,lblSensorSelect,lblProtocol,lblSpeed,lblDensity,lblZPrintWidth,lblZControlPrefix,"
     "lblZFormatPrefix,lblZDelimiterChar,lblZLabelTop,lblZLeftPosition,lblDLabelWidth,lblDControlCodes,"
     "lblDColumnOffse,lblDRowOffset,lblDataBits,lblBaudRate,lblParity,lblFlowControl,lblBTName,lblBTNameLen,lblBTPWD,"
     "lblBTPWDLen,lblMAC,lblBluetoothMultiCnnection,lblDHCP,lblIP,lblSub,lblGate,lblWName,lblWNameLen,btnDownloadRfid,"
     "lblRibbonLength,lblWPWDLen,lblWDHCP,grbPrinterState,btnGetState,btnAbout,btnHelp,lblSelectFile,lblSelectFont,"
     "lblTestTextF,btnDeleteCurFont,btnDeleteAllFont,btnTestFont,gpbDLFiles,lblImageTimes,lblPPL_File,btnGetPDF,"
     "btnDelPDF,btnDelAllPDF,btnT_DownPDF,btnGetAllImage,btnPrintImage,btnDelCurImage,btnDelAllImage,btnGetAllTmp,"
     "btnPrintTmp,btnDelCurTmp,btnDelAllTmp,btnGetAutoTmp,btnPrintAutoTmp,btnDeleteAutoTmp,btnSwitchAutoform,"
     "lblDFUType,lblMilleageSwitch"},
    // The pages, the about line, the cut count's unit and the DNS row's note, whose captions the form
    // gives: here from the language files too.
    {"tabRS232,tabV6,tabWifi,tabZPL,tabDPL,tabRfidTest,TabSN,lblCI,Label37,Label46"},
    // Components captioned by the text of another key.
    {"Button11", "Lang_Word_Set", Key}, {"mitemResetPrinter", "btnResetPrinter", Key},
    {"Button13", "btnPrintModel", Key, None, "", "2"}, {"Button10", "btnPalletControl", Key},
    {"Button14", "btnShippingLabelPrintTest", Key}, {"Button17", "btnPriceTagPrintTest", Key},
    {"Button18", "btnAssetTagPrintTest", Key},
    {"Button19,Button20,btnCTM,btnFenza,Button50", "btnSlashHeight", Key},
    {"Button22,Button24,Button26,Button28,Button30,Button32,Button34,Button36,Button38,Button40", "btnReadCurrenetPage", Key},
    {"Button23,Button25,Button27,Button29,Button31,Button33,Button35,Button37,Button39,Button41", "btnSetCurrenetPage", Key},
    {"Label35", "lblFileSet", Key}, {"Label36", "lblFileSet1", Key},
    {"Button6", "btnCCT", Key}, {"Button8", "btnBFT", Key}, {"Button12", "btnAC", Key},
    {"BtnHavePaperAutoLearn", "btnAutoLearnWithPaper", Key}, {"BtnNoPaperAutoLearn", "btnAutoLearnWithoutPaper", Key},
    {"Button15", "btnAutoLearnWithLabel", Key}, {"Button16", "btnAutoLearnWithBlackmark", Key},
    {"btnPressureCalibration", "lblPressureCalibration", Key}, {"btnLightprint", "lblLightPrintMode", Key},
    {"Button3", "btnRTC", Key},
    {"Button44", "btnCreatePrintAuthorizationFile", Key}, {"Button43", "btnPrintAuthorization", Key},
    {"lblNO,lblSN", "lblNo", Key},
    {"tabNet", "lblEthnet", Key}, {"tabBT", "Lang_Word_Bt", Key}, {"tabComSet,tabComSet2", "stbSS_tabComSet", Key},
    {"lblPrintMode", "lblZPrintMode", Key}, {"lblRiband", "lblRibbonParameters", Key}, {"lbl2Density", "lblDensity", Key},
    {"lblRotation", "lblPrintDirection", Key},
    {"lbl2HorizontalOffset", "lblXAxisOffset", Key}, {"lbl2VerticalOffset", "lblYAxisOffset", Key},
    {"lbl2BuzzerVolume,Label14", "lblBuzzerVolume", Key}, {"lblDetectionSwitch", "lblConsumableDetectionSwitch", Key},
    {"page2BtnHeight", "btnSet", Key}, {"lblPort", "FormETH_lblPort", Key},
    {"lbl2PreGapHeight", "lblPreGapHeight", Key}, {"lbl2PrePaperHeight", "lblPrePaperHeight", Key},
    {"lbl2PaperHeight", "lblPaperHeight", Key},
    {"lblV6Gateway,lblWGate", "lblGate", Key}, {"lblMaximumLen", "lblMaximumlen", Key},
    {"mitemPaperWidth,lbl2PageWidth", "lblDLabelWidth", Key}, {"Label17,Label50,Label56", "rdoMM", Key},
    {"lblIPMAC,lblWMAC", "lblMAC", Key},
    {"lblWIP", "lblIP", Key}, {"lblWSN", "lblSub", Key}, {"Label10", "lblDHCP", Key}, {"lblWPWD", "lblBTPWD", Key},
    {"lblSecretType", "lblType", Key}, {"btnDownloadSecret", "lblCertificateDownload", Key},
    {"btnBaddots", "frmBaddots", Key},
    {"edtlbl_Codepage", "lblPrintCodepage", Key}, {"edtLbl_Dpi", "lblDPI", Key},
    {"btnLoadFile", "FormCommandTest_btnLoadFilee", Key},
    {"lblReadData", "FormCommandTest_lblReadData", Key}, {"btnReadData", "FormCommandTest_btnReadData", Key},
    {"Label18,Label20,Label21,Label22,Label23", "FormCommandTest_gpbDataType", Key},
    {"rb11,rb21,rb31,rb41,rb51", "FormCommandTest_rdoChar", Key},
    {"rb12,rb22,rb32,rb42,rb52", "FormCommandTest_rdoHex", Key},
    {"chkRecycle", "FormCommandTest_chkRecycle", Key},
    {"lblCount,lblRecycleTimes", "FormCommandTest_lblRecycleTimes", Key},
    {"chkReconnectAfterDct", "repeatConnect", Key},
    {"lblRecycleTerTime", "FormCommandTest_lblRecycleTerTime", Key}, {"Label4", "lblMillisecondUnit", Key},
    {"lblSendAndRead", "FormCommandTest_chkSendAndRead", Key}, {"lblReadDataLen", "FormCommandTest_lblReadDataLen", Key},
    {"btnClearCurTab", "FormCommandTest_btnClearCurTab", Key}, {"btnClearAllTab", "FormCommandTest_btnClearAllTab", Key},
    {"btnSend", "FormCommandTest_btnSend1", Key}, {"btnDownload", "msgDFU", Key},
    {"lblFontID", "lblCarPosi", Key}, {"fontID", "lblFontId", Key},
    {"btnDLFont,btnDLRFID,btnDLFile,Button47,btnDLPDF,btnDowmloadCSV,Button4", "msgDL", Key},
    {"lblFT_File", "lblDFUType", Key}, {"lblFN_File,Label54,Label47,Label51,Label3", "lblSelectFile", Key},
    {"Label45", "lblSelectFont", Key},
    {"btnGetCSV", "btnGetPDF", Key}, {"btnDeleteCSV", "btnDelPDF", Key}, {"btnDeleteAllCSV", "btnDelAllPDF", Key},
    {"lblImage_File", "cmbFileType_1", Key}, {"lblTemplate_File", "cmbFileType_2", Key},
    {"lblAutoTmp_File", "cmbFileType_3", Key},
    {"Button5", "FormScreen_btnDel", Key}, {"lLID", "FormScreen_lLID", Key}, {"Label8", "FormScreen_Label1", Key},
    {"grpDownDFU", "", OwnKey}, {"grpDownScreenFile", "cmbFileManager", Key},
    {"Label1", "lblTakenPaperUnit", Key}, {"Label2", "lblPrintLengthUnit", Key}, {"Label13", "lblSpeedUnit", Key},
    {"Label16", "lblStopBits", Key}, {"lblReprintAfterError", "lblReprintWhenError", Key},
    {"Label19,lbl2HeatTime", "lblAdjust", Key}, {"lblAuthorizationCount", "lang_AuthorizationCount", Key},
    {"grpDownloadEnvVar", "Lang_grpDownloadEnvVar", Key}, {"btnEnvVar", "Lang_btnEnvVar", Key},
    {"lblEnvVar", "Lang_lblEnvVar", Key},
    {"btnGetAllFont", "Lang_GetAllFont", Key}, {"Button9", "Lang_Word_FactoryPS", Key},
    {"btnSwtToTstPgm", "Lang_Word_SwitchToTest", Key},
    {"Label15", "lblPrinter", Key},
    // The "+" menu's factory and test submenus, captioned by their own names.
    {"mitemFactory,mitemTest,mitemEthernet,mitemWifi,mitemGetPrtBasName,mitemChangeCurPrtName,mitemSetDefPrt,"
     "mitemFrmByte2Str,mitemFs_fatfs_format_disk,mitemMFWidth,mitemTestInputData,mitemShowFrmSetTool2,mitemPortOpen,"
     "mitemPortClose,mitemClearReadBuffer_1,mitemNetSwitchGet,mitemNetSwitchSetOn,mitemNetSwitchSetOff,mitemWSwitchGet,"
     "mitemWKeyRequireGet,mitemRwFlagSelAllToY,mitemRwFlagSelAllToN"},
    // Bluetooth menu and the texts read through the model object.
    {"mitembt_svcmask", "Lang_Word_svcmask", Shared}, {"mitemSet_bt_svcmask", "Lang_Word_Set+Lang_Word_svcmask", Shared},
    {"mitembtParameters", "Lang_BtParameters", Key}, {"mitemBt_get_version", "Lang_bt_get_version", Key},
    {"mitemBt_enter_ota", "Lang_IntoUpdate", Key}, {"mitemBt_para_reset", "Lang_bt_para_reset", Key},
    {"mitemDownFontLib", "Lang_DownFontLib", Key},
    {"tabOtherA", "tabOther", Key},
    // Components captioned by shared texts.
    {"lblSendTip", "Lang_Word_SendSucc", Shared},
    {"lblBtSwitch", "Lang_Norvo_00010006_11", Shared}, {"lblBtSimplePairing", "Lang_Word_simple_pairing", Shared},
    {"btnAdvancedSettings", "Lang_Word_AdvancedSettings", Shared},
    {"pnlWaiting", "Lang_Word_WaitReadPrtBasicInfo", Shared},
    {"lblNetSwitch", "Lang_Word_NetSwitch2", Shared}, {"lblWSwitch", "Lang_Word_WifiSwitch2", Shared},
    {"lblWifiAP_PwdNeeded", "Lang_Word_MustPwd2", Shared},
    {"tabIntelligentVar", "Lang_Word_IntelligentVar_11", Shared},
    {"mitemDownFonts,mitemDownFonts_2", "btnT_Fonts", Shared},
    {"mitemDownPaperRollKey,mitemDownPaperRollKey_2", "Lang_Norvo_00010001_11", Shared},
    {"mitemDownCarbonBeltKey,mitemDownCarbonBeltKey_2", "Lang_Norvo_00010003_11", Shared},
    {"btnDisplayLang", "Lang_Norvo_00010007_11", Shared}, {"btnRfidTest", "Lang_All_00210121_11", Shared},
    // Firmware check and system panel.
    {"btnCheckPrtFwVer", "Lang_All_00210067_12", Shared},
    {"edtLbl_PFwCurrVer", "lblPrinterVersion", Key, None, "", "", "currentVersion"},
    {"grpCheckPrtFwVer", "", OwnKey, None, "", "", "checkFw"},
    {"btnChkPrtFwVer", "grbDFU", Key, None, "", "", "checkFw"},
    {"btnSysPara", "btnT_System", Key, Ones},
    {"btnUnlockIFace", "Lang_All_00210086_11", Shared},
};
// clang-format on

QString FromView(std::string_view view) { return QString::fromLatin1(view.data(), qsizetype(view.size())); }

QTabWidget* TabsOfPage(const QWidget* page) {
  const QWidget* stack = page->parentWidget();
  auto* tabs = stack != nullptr && qobject_cast<const QStackedWidget*>(stack) != nullptr
                   ? qobject_cast<QTabWidget*>(stack->parentWidget())
                   : nullptr;
  return tabs != nullptr && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

QString Trimmed(QString text, CaptionTrim trim) {
  if (trim == None) return text;
  text.remove(u'1');
  return trim == OnesAndBlanks ? text.trimmed() : text;
}

}  // namespace

std::span<const CaptionRow> CaptionRows() { return kCaptionRows; }

QStringList RowKeys(const CaptionRow& row, const QString& name, bool editionOwnCaptions) {
  if (row.source == OwnKey) return {name};
  const std::string_view key = editionOwnCaptions && !row.editionKey.empty() ? row.editionKey : row.key;
  return FromView(key).split(u'+');
}

QString RowCaption(const CaptionRow& row, const QString& name, const CaptionTexts& texts) {
  const TextSource& source = row.source == Shared ? texts.shared : texts.text;
  QString caption;
  for (const QString& key : RowKeys(row, name, texts.editionOwnCaptions)) caption += source(key);
  return FromView(row.prefix) + Trimmed(caption, row.trim) + FromView(row.suffix);
}

void ApplyCaptions(const ComponentIndex& components, const CaptionTexts& texts) {
  QObject& root = components.Root();
  for (const CaptionRow& row : kCaptionRows) {
    for (const QString& name : FromView(row.controls).split(u',')) {
      QObject* component = name == root.objectName() ? &root : components.Find<QObject>(name);
      if (component != nullptr) SetCaption(component, RowCaption(row, name, texts));
      else ReportUnknownComponent(name, "captions");
    }
  }
}

bool SetCaption(QObject* component, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(component)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(component)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(component)) group->setTitle(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(component)) edit->setText(text);
  else if (auto* action = qobject_cast<QAction*>(component)) action->setText(text);
  else if (auto* page = qobject_cast<QWidget*>(component); page != nullptr && TabsOfPage(page) != nullptr)
    TabsOfPage(page)->setTabText(TabsOfPage(page)->indexOf(page), text);
  else return false;
  return true;
}

QString Caption(const QObject* component) {
  if (auto* button = qobject_cast<const QAbstractButton*>(component)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(component)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(component)) return group->title();
  if (auto* edit = qobject_cast<const QLineEdit*>(component)) return edit->text();
  if (auto* action = qobject_cast<const QAction*>(component)) return action->text();
  if (auto* page = qobject_cast<const QWidget*>(component); page != nullptr && TabsOfPage(page) != nullptr)
    return TabsOfPage(page)->tabText(TabsOfPage(page)->indexOf(page));
  return {};
}

}  // namespace mainwindow
