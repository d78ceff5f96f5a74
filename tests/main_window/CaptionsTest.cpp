// The caption pass in English and in Chinese, and a change of the language.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "WindowFixture.h"
#include "core/CurrentLanguage.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"

namespace {

struct CaptionCase {
  const char* component;
  const char* english;
  const char* chinese;
};

// Components whose caption comes from a key of their own name, from another
// key, or from a key with the placeholder "1"s removed.
constexpr CaptionCase kCaptions[] = {
    {"btnT_Config", "Configuration", "参数配置"},
    {"btnT2_Config", "Configuration", "参数配置"},
    {"btnT_Fonts", "  Fonts  ", "  字体  "},  // "1  Fonts  1" without its "1"s
    {"btnT2_Fonts", "Fonts", "字体"},          // the side bar also drops the blanks
    {"btnT_DownloadCSV", "Templates", "模板"},  // from "btnT_DownTemplate"
    {"btnGet", "Read", "读取"},
    {"Button9", "Save Factory Defaults", "保存出厂默认值"},
    {"tabComSet", "Common", "常用"},
    {"tabComSet2", "Common", "常用"},
    {"tabNet", "Ethernet", "以太网"},
    {"tabIntelligentVar", "Variables", "智能变量"},
    {"grbPrinterInfo", "Printer Information", "打印机信息"},
    {"Label15", "Printer model:", "打印机型号："},
    {"lblUnit", "Unit:", "单位："},
    {"grpDownDFU", "Firmware update", "固件升级"},
    {"grpCheckPrtFwVer", "Firmware version", "固件版本"},
    {"btnSysPara", "System", "系统"},
};

class Captions : public WindowFixture, public ::testing::WithParamInterface<bool> {
 protected:
  bool Chinese() const { return GetParam(); }
  QStringList Arguments() const { return {Chinese() ? QStringLiteral("-CN") : QStringLiteral("-EN")}; }
};

TEST_P(Captions, NamedComponentsTakeTheLanguagesTexts) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [this](MainWindow& window) {
        EXPECT_EQ(core::Language().langId, Chinese() ? QStringLiteral("2052") : QStringLiteral("1033"));
        for (const CaptionCase& c : kCaptions) {
          QObject* component = window.findChild<QObject*>(QLatin1String(c.component));
          ASSERT_NE(component, nullptr) << c.component;
          EXPECT_EQ(mainwindow::Caption(component), QString::fromUtf8(Chinese() ? c.chinese : c.english)) << c.component;
        }
        EXPECT_EQ(window.windowTitle(),
                  (Chinese() ? QStringLiteral("标签打印机实用工具") : QStringLiteral("Label Printer Utility")) +
                      QStringLiteral("  V1.0.0.75"));
        EXPECT_EQ(window.pnlSystem->cbbLanguageList->currentText(),
                  Chinese() ? QStringLiteral("简体中文") : QStringLiteral("English"));
      },
      Arguments());
}

// A caption the language files lack shows as an empty control.
TEST_P(Captions, EveryCaptionedComponentOfTheWindowHasAText) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        for (QWidget* component : window.findChildren<QWidget*>()) {
          const QString name = component->objectName();
          QWidget* parent = component->parentWidget();
          const bool tabPage = qobject_cast<QStackedWidget*>(parent) && qobject_cast<QTabWidget*>(parent->parentWidget());
          const bool ownButton = qobject_cast<QAbstractButton*>(component) && !qobject_cast<QTabBar*>(parent);
          const bool captioned = ownButton || tabPage || qobject_cast<QGroupBox*>(component) || qobject_cast<QLabel*>(component);
          if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !captioned || name == QLatin1String("Image1"))
            continue;
          EXPECT_FALSE(mainwindow::Caption(component).trimmed().isEmpty()) << name.toStdString();
        }
      },
      Arguments());
}

INSTANTIATE_TEST_SUITE_P(Languages, Captions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Chinese" : "English");
                         });

using LanguageChange = WindowFixture;

TEST_F(LanguageChange, RecaptionsTheWindowAndRemembersTheChoice) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        QComboBox* languages = window.pnlSystem->cbbLanguageList;
        languages->setCurrentIndex(int(window.LanguageIdList.indexOf(QStringLiteral("2052"))));
        window.cbbLanguageListChange();
        EXPECT_EQ(window.pnlConfig->btnGet->text(), QStringLiteral("读取"));
        EXPECT_EQ(core::Language().msgTitleError, QStringLiteral("错误"));
        EXPECT_EQ(window.CurrentLanguageIndex, languages->currentIndex());
      },
      {QStringLiteral("-EN")});
  RunProgram([](MainWindow& window) {
    EXPECT_EQ(core::Language().langId, QStringLiteral("2052")) << "the saved choice wins over the start switch";
    EXPECT_EQ(window.pnlConfig->btnGet->text(), QStringLiteral("读取"));
  }, {QStringLiteral("-EN")});
}

}  // namespace
