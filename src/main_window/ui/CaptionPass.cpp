#include "main_window/ui/CaptionPass.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <string_view>

namespace mainwindow {

namespace {

enum class From { Text, Shared, CopyOf };

struct CaptionRow {
  std::string_view controls;  // comma-separated component names
  std::string_view key;       // language key, or for CopyOf the component copied
  From from = From::Text;
  std::string_view suffix = {};
};

// clang-format off
constexpr CaptionRow kRows[] = {
    {"Button11", "Lang_Word_Set"}, {"mitemResetPrinter", "btnResetPrinter"},
    {"Button13", "btnPrintModel", From::Text, "2"}, {"Button10", "btnPalletControl"},
    {"Button14", "btnShippingLabelPrintTest"}, {"Button17", "btnPriceTagPrintTest"},
    {"Button18", "btnAssetTagPrintTest"},
    {"Button19,Button20,btnCTM,Button50", "btnSlashHeight"},
    {"Button22,Button24,Button26,Button28,Button30,Button32,Button34,Button36,Button38,Button40", "btnReadCurrenetPage"},
    {"Button23,Button25,Button27,Button29,Button31,Button33,Button35,Button37,Button39,Button41", "btnSetCurrenetPage"},
    {"Label35", "lblFileSet"}, {"Label36", "lblFileSet1"},
    {"Button6", "btnCCT"}, {"Button8", "btnBFT"}, {"Button12", "btnAC"},
    {"BtnHavePaperAutoLearn", "btnAutoLearnWithPaper"}, {"BtnNoPaperAutoLearn", "btnAutoLearnWithoutPaper"},
    {"Button15", "btnAutoLearnWithLabel"}, {"Button16", "btnAutoLearnWithBlackmark"},
    {"btnPressureCalibration", "lblPressureCalibration"}, {"btnLightprint", "lblLightPrintMode"},
    {"Button3", "btnRTC"},
    {"Button44", "btnCreatePrintAuthorizationFile"}, {"Button43", "btnPrintAuthorization"},
    {"lblNO,lblSN", "lblNo"},
    {"tabNet", "lblEthnet"}, {"tabBT", "Lang_Word_Bt"}, {"tabComSet,tabComSet2", "stbSS_tabComSet"},
    {"tabOtherA", "tabOther"},
    {"lblPrintMode", "lblZPrintMode"}, {"lblRiband", "lblRibbonParameters"}, {"lbl2Density", "lblDensity"},
    {"lblRotation", "lblPrintDirection"},
    {"lbl2HorizontalOffset", "lblXAxisOffset"}, {"lbl2VerticalOffset", "lblYAxisOffset"},
    {"lbl2BuzzerVolume,Label14", "lblBuzzerVolume"}, {"lblDetectionSwitch", "lblConsumableDetectionSwitch"},
    {"page2BtnHeight", "btnSet"}, {"lblPort", "FormETH_lblPort"},
    {"lbl2PreGapHeight", "lblPreGapHeight"}, {"lbl2PrePaperHeight", "lblPrePaperHeight"},
    {"lbl2PaperHeight", "lblPaperHeight"},
    {"lblV6Gateway,lblWGate", "lblGate"}, {"lblMaximumLen", "lblMaximumlen"},
    {"mitemPaperWidth,lbl2PageWidth", "lblDLabelWidth"}, {"Label17,Label50,Label56", "rdoMM"},
    {"lblIPMAC,lblWMAC", "lblMAC"},
    {"lblWIP", "lblIP"}, {"lblWSN", "lblSub"}, {"Label10", "lblDHCP"}, {"lblWPWD", "lblBTPWD"},
    {"lblSecretType", "lblType"}, {"btnDownloadSecret", "lblCertificateDownload"}, {"btnBaddots", "frmBaddots"},
    {"edtlbl_Codepage", "lblPrintCodepage"}, {"edtLbl_Dpi", "lblDPI"},
    {"btnLoadFile", "FormCommandTest_btnLoadFilee"},
    {"lblReadData", "FormCommandTest_lblReadData"}, {"btnReadData", "FormCommandTest_btnReadData"},
    {"Label18", "FormCommandTest_gpbDataType"}, {"Label20,Label21,Label22,Label23", "Label18", From::CopyOf},
    {"rb11", "FormCommandTest_rdoChar"}, {"rb21,rb31,rb41,rb51", "rb11", From::CopyOf},
    {"rb12", "FormCommandTest_rdoHex"}, {"rb22,rb32,rb42,rb52", "rb12", From::CopyOf},
    {"chkRecycle", "FormCommandTest_chkRecycle"}, {"lblCount,lblRecycleTimes", "FormCommandTest_lblRecycleTimes"},
    {"chkReconnectAfterDct", "repeatConnect"},
    {"lblRecycleTerTime", "FormCommandTest_lblRecycleTerTime"}, {"Label4", "lblMillisecondUnit"},
    {"lblSendAndRead", "FormCommandTest_chkSendAndRead"}, {"lblReadDataLen", "FormCommandTest_lblReadDataLen"},
    {"btnClearCurTab", "FormCommandTest_btnClearCurTab"}, {"btnClearAllTab", "FormCommandTest_btnClearAllTab"},
    {"btnSend", "FormCommandTest_btnSend1"}, {"btnDownload", "msgDFU"},
    {"lblFontID", "lblCarPosi"}, {"fontID", "lblFontId"},
    {"btnDLFont,btnDLRFID,btnDLFile,Button47,btnDLPDF,btnDowmloadCSV,Button4", "msgDL"},
    {"lblFT_File", "lblDFUType"}, {"lblFN_File,Label54,Label47,Label51,Label3", "lblSelectFile"},
    {"Label45", "lblSelectFont"},
    {"btnGetCSV", "btnGetPDF"}, {"btnDeleteCSV", "btnDelPDF"}, {"btnDeleteAllCSV", "btnDelAllPDF"},
    {"lblImage_File", "cmbFileType_1"}, {"lblTemplate_File", "cmbFileType_2"}, {"lblAutoTmp_File", "cmbFileType_3"},
    {"Button5", "FormScreen_btnDel"}, {"lLID", "FormScreen_lLID"}, {"Label8", "FormScreen_Label1"},
    {"grpDownScreenFile", "cmbFileManager"},
    {"Label1", "lblTakenPaperUnit"}, {"Label2", "lblPrintLengthUnit"}, {"Label13", "lblSpeedUnit"},
    {"Label16", "lblStopBits"}, {"lblReprintAfterError", "lblReprintWhenError"},
    {"Label19,lbl2HeatTime", "lblAdjust"}, {"lblAuthorizationCount", "lang_AuthorizationCount"},
    {"grpDownloadEnvVar", "Lang_grpDownloadEnvVar"}, {"btnEnvVar", "Lang_btnEnvVar"},
    {"lblEnvVar", "Lang_lblEnvVar"},
    {"btnGetAllFont", "Lang_GetAllFont"}, {"Button9", "Lang_Word_FactoryPS"},
    {"btnSwtToTstPgm", "Lang_Word_SwitchToTest"},
    {"Label15", "lblPrinter"}, {"lblUnit", "gpbUnit"},
    {"lblBtSwitch", "Lang_Norvo_00010006_11", From::Shared},
    {"lblBtSimplePairing", "Lang_Word_simple_pairing", From::Shared},
    {"btnAdvancedSettings", "Lang_Word_AdvancedSettings", From::Shared},
    {"pnlWaiting", "Lang_Word_WaitReadPrtBasicInfo", From::Shared},
    {"lblNetSwitch", "Lang_Word_NetSwitch2", From::Shared}, {"lblWSwitch", "Lang_Word_WifiSwitch2", From::Shared},
    {"lblWifiAP_PwdNeeded", "Lang_Word_MustPwd2", From::Shared},
    {"mitemDownFonts,mitemDownFonts_2", "btnT_Fonts", From::Shared},
    {"mitemDownPaperRollKey,mitemDownPaperRollKey_2", "Lang_Norvo_00010001_11", From::Shared},
    {"mitemDownCarbonBeltKey,mitemDownCarbonBeltKey_2", "Lang_Norvo_00010003_11", From::Shared},
    {"btnDisplayLang", "Lang_Norvo_00010007_11", From::Shared}, {"btnRfidTest", "Lang_All_00210121_11", From::Shared},
    {"tabIntelligentVar", "Lang_Word_IntelligentVar_11", From::Shared},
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

bool HasCaptionByName(const QObject* component) {
  if (qobject_cast<const QAbstractButton*>(component) || qobject_cast<const QLabel*>(component) ||
      qobject_cast<const QGroupBox*>(component) || qobject_cast<const QAction*>(component))
    return true;
  const auto* widget = qobject_cast<const QWidget*>(component);
  return widget != nullptr && TabsOfPage(widget) != nullptr;
}

}  // namespace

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

void CaptionByName(QWidget& root, const TextSource& text) {
  for (QObject* component : root.findChildren<QObject*>()) {
    if (component->objectName().isEmpty() || !HasCaptionByName(component)) continue;
    const QString caption = text(component->objectName());
    if (!caption.isEmpty()) SetCaption(component, caption);
  }
}

void CaptionFromTable(QWidget& root, const TextSource& text, const TextSource& shared) {
  for (const CaptionRow& row : kRows) {
    const QString key = FromView(row.key);
    for (const QString& name : FromView(row.controls).split(u',')) {
      QObject* component = root.findChild<QObject*>(name);
      if (component == nullptr) continue;
      QString caption;
      switch (row.from) {
        case From::Text: caption = text(key); break;
        case From::Shared: caption = shared(key); break;
        case From::CopyOf: caption = Caption(root.findChild<QObject*>(key)); break;
      }
      SetCaption(component, caption + FromView(row.suffix));
    }
  }
}

}  // namespace mainwindow
