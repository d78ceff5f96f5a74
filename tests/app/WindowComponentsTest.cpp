// Components of the whole program's window that the per-model rules place,
// caption or show: the configuration panel's two button groups, the printer
// information's tall variant, the common page's fixed rows with the mileage
// rows the rules place, the support notes of debug mode, the captions of the
// fonts page's character set and the command page's load method, the RFID test
// button's size and the menu items no model offers.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include "app/ProgramSetup.h"
#include "core/LanguageFiles.h"
#include "core/LanguageTexts.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "platform/device/DeviceLibrary.h"
#include "support/SimDevice.h"
#include "UnknownNames.h"

namespace {

class WindowComponents : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
    testapp::FailOnUnknownComponents();
  }

  void WriteLanguage(const char* lcid) {
    ASSERT_TRUE(core::SaveLanguageSetting(QStringLiteral("UtilityLanguage.ini"), QLatin1String(lcid), QString()));
  }

  // The window shown with its layouts settled, on Model (the simulated printer answers the model change).
  static void ShowOn(MainWindow& window, const char* model) {
    window.Models().SelectModelByName(QString::fromLatin1(model));
    window.Models().Combobox5Change();
    window.show();
    QCoreApplication::processEvents();
  }

  static QString Text(MainWindow& window, const char* name) {
    const QObject* component = window.findChild<QObject*>(QLatin1String(name));
    if (const auto* label = qobject_cast<const QLabel*>(component)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(component)) return edit->text();
    ADD_FAILURE() << "no label or edit " << name;
    return {};
  }

  static QWidget* W(MainWindow& window, const char* name) {
    QWidget* widget = window.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
};

// The models of that edition show Load and Save under "Parameter file", Read
// and Set under "Printer", a separator between them, and the cut count's unit.
TEST_F(WindowComponents, TheQuorraModelGroupsItsButtonsAndShowsTheCutCountUnit) {
  WriteOption(QStringLiteral("Norvo_Quorra"));
  WriteLanguage("1033");
  RunProgram([&](MainWindow& window) {
    window.show();
    QCoreApplication::processEvents();
    for (const char* name : {"Label35", "Label36", "Panel4", "Label37"})
      EXPECT_FALSE(W(window, name)->isHidden()) << name;
    EXPECT_EQ(Text(window, "Label35"), QStringLiteral("Parameter file"));
    EXPECT_EQ(Text(window, "Label36"), QStringLiteral("Printer"));
    EXPECT_EQ(Text(window, "Label37"), QStringLiteral("times"));
    const auto x = [&](const char* name) { return W(window, name)->mapTo(&window, QPoint()).x(); };
    EXPECT_LT(x("btnLoad"), x("btnSave"));
    EXPECT_LT(x("btnSave"), x("Panel4"));
    EXPECT_LT(x("Panel4"), x("btnGet"));
    EXPECT_LT(x("btnGet"), x("btnSet"));
    EXPECT_LT(W(window, "Label35")->y(), W(window, "btnLoad")->y());
    for (const char* name : {"Button9", "btnRTC", "btnMore"}) EXPECT_TRUE(W(window, name)->isHidden()) << name;
    EXPECT_EQ(W(window, "grbPrinterInfo")->height(), 210);
    EXPECT_EQ(W(window, "grbPrinterState")->height(), 170);
    EXPECT_EQ(W(window, "REStatus")->height(), 110);
    // The tall variant puts each counter's caption over its edit.
    EXPECT_LE(W(window, "lblPrtL")->geometry().bottom(), W(window, "txtMileage1")->y());
    EXPECT_LT(W(window, "txtMileage1")->x(), W(window, "lblPrtL")->x() + W(window, "lblPrtL")->width());
  });
}

TEST_F(WindowComponents, OtherModelsShowSetReadLoadSaveInARowWithoutGroups) {
  WriteLanguage("1033");
  RunProgram([&](MainWindow& window) {
    window.show();
    QCoreApplication::processEvents();
    for (const char* name : {"Label35", "Label36", "Panel4", "Label37"})
      EXPECT_TRUE(W(window, name)->isHidden()) << name;
    const auto x = [&](const char* name) { return W(window, name)->mapTo(&window, QPoint()).x(); };
    EXPECT_LT(x("btnSet"), x("btnGet"));
    EXPECT_LT(x("btnGet"), x("btnLoad"));
    EXPECT_LT(x("btnLoad"), x("btnSave"));
    EXPECT_EQ(W(window, "btnSet")->height(), 31);
    EXPECT_GT(W(window, "txtMileage1")->x(), W(window, "lblPrtL")->geometry().right());
  });
}

// The common page's rows keep one pitch and one input column in every
// language, so the rows the rules place at fixed spots line up with them.
TEST_F(WindowComponents, TheCommonPageKeepsItsColumnsInEveryLanguage) {
  for (const char* lcid : {"1033", "2052", "1028", "1036", "1034", "1049", "1041", "1046", "1042", "1045"}) {
    SCOPED_TRACE(lcid);
    WriteLanguage(lcid);
    RunProgram([&](MainWindow& window) {
      window.show();
      QCoreApplication::processEvents();
      for (const char* input : {"cmbZPrintMode", "txtMaxiMumLen", "cmbPrintSpeed", "cmbHeatAdj"})
        EXPECT_EQ(W(window, input)->x(), 206) << input;
      // Print mode is the second row, the print speed the tenth.
      EXPECT_EQ(W(window, "txtMaxiMumLen")->y() - W(window, "cmbZPrintMode")->y(), 23);
      EXPECT_EQ(W(window, "cmbPrintSpeed")->y() - W(window, "cmbZPrintMode")->y(), 8 * 23);
    });
  }
}

// The model that has the mileage switch and the authorization count gets them
// at their fixed spots, with the rows above and below clear of them; other
// models close the band they would take.
TEST_F(WindowComponents, TheMileageRowsStandAtTheirSpotsAndTheRowsMakeRoom) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram(
      [&](MainWindow& window) {
        ShowOn(window, "Pexa P6");
        for (const auto& [name, left, top] : {std::tuple{"lblMilleageSwitch", 19, 319},
                                              {"cmbMilleageSwitch", 206, 319},
                                              {"lblAuthorizationCount", 19, 342},
                                              {"txtAuthorizationCount", 206, 342}}) {
          EXPECT_FALSE(W(window, name)->isHidden()) << name;
          EXPECT_EQ(W(window, name)->pos(), QPoint(left, top)) << name;
        }
        EXPECT_LE(W(window, "cmbReprintAfterError")->geometry().bottom(), 319);
        EXPECT_GE(W(window, "cmbHeatAdj")->y(), 342 + 21);
        ShowOn(window, "Arvel A2");
        EXPECT_TRUE(W(window, "txtAuthorizationCount")->isHidden());
        EXPECT_LT(W(window, "cmbHeatAdj")->y(), 319);
      },
      {QStringLiteral("-Agent")});
}

// Debug mode shows the ribbon's and the simple pairing's support notes; a
// mode-1 model with the DNS row shows its note beside it.
TEST_F(WindowComponents, DebugModeShowsTheSupportNotes) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "plain");
    if (debug) EnterDebugMode();
    WriteLanguage("1033");
    RunProgram([&](MainWindow& window) {
      ShowOn(window, "Pexa P6");
      EXPECT_EQ(W(window, "txtSupport_Ribbon")->isHidden(), !debug);
      EXPECT_EQ(Text(window, "txtSupport_Ribbon"), QStringLiteral("Not supported"));
      EXPECT_EQ(W(window, "txtSupport_BtSimplePairing")->isHidden(), !debug);
      EXPECT_TRUE(W(window, "txtSupport_PFwCurrVer")->isHidden());
      EXPECT_FALSE(W(window, "Label46")->isHidden());
      EXPECT_EQ(Text(window, "Label46"), QStringLiteral("(preferred)"));
      EXPECT_FALSE(W(window, "txtdns1")->isHidden());
    });
  }
}

// The fonts page's character set and the command page's load method carry
// their captions; the edition with its own captions in Japanese uses its key.
TEST_F(WindowComponents, TheCharacterSetAndLoadMethodCarryTheirCaptions) {
  struct Case {
    const char* toolType;
    const char* edition;
    const char* lcid;
    const char* charSet;
    const char* loadMethod;
  };
  for (const Case& c : {Case{"Norvo", "Norvo_Norvo", "1033", "Character set", "File load method"},
                        Case{"Norvo", "Norvo_Norvo", "2052", "字符集", "文件加载方式"},
                        Case{"Norvo", "Norvo_Belvost", "1041", "文字セット", "読み込み方法"},
                        Case{"Other", "Norvo_Oskven", "1033", "Character set", "File load method:"}}) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.lcid);
    env_.WriteProgramFile(QStringLiteral("Option.ini"),
                          QByteArray("[Option]\nToolType=") + c.toolType + "\nOemCo=" + c.edition + "\n");
    WriteLanguage(c.lcid);
    RunProgram([&](MainWindow& window) {
      EXPECT_EQ(Text(window, "edtlbl_CharSet"), QString::fromUtf8(c.charSet));
      EXPECT_EQ(Text(window, "edtlbl_FileLoadMethod"), QString::fromUtf8(c.loadMethod));
      EXPECT_EQ(W(window, "edtlbl_CharSet")->parentWidget(), W(window, "cmbCharSet")->parentWidget());
      EXPECT_EQ(W(window, "edtlbl_FileLoadMethod")->parentWidget(), W(window, "cmbFileLoadMethod")->parentWidget());
    });
  }
}

// The RFID page's read modes come back in the new language with the first chosen.
TEST_F(WindowComponents, ALanguageChangeChoosesTheFirstTagReadMode) {
  WriteLanguage("1033");
  RunProgram([&](MainWindow& window) {
    auto* modes = window.findChild<QComboBox*>(QStringLiteral("cbxRfid"));
    ASSERT_NE(modes, nullptr);
    modes->setCurrentIndex(1);
    ChooseLanguage(window, QStringLiteral("2052"));
    EXPECT_EQ(modes->currentIndex(), 0);
    EXPECT_EQ(modes->itemText(1), core::LangCurrentText("Lang_All_00210216_13"));
  });
}

// The configuration panel's dialog buttons open the program's own dialogs.
TEST_F(WindowComponents, TheConfigurationButtonsOpenTheRealDialogs) {
  struct Case {
    const char* model;
    const char* button;
    const char* dialog;
  };
  for (const Case& c : {Case{"Fennic T8", "btnRTC", "frm_RTC"}, Case{"Fennic T8", "btnScreen", "frm_Screen"},
                        Case{"Gorran M2", "btnAdvancedSettings", "frmAdvancedSettings"},
                        Case{"Fennic T8", "Button9", "Form5"}}) {
    SCOPED_TRACE(std::string(c.model) + " " + c.button);
    testenv::SimDevice sim(testenv::ModelPersonality(QString::fromLatin1(c.model)));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram(
        [&](MainWindow& window) {
          ShowOn(window, c.model);
          auto* button = qobject_cast<QPushButton*>(W(window, c.button));
          ASSERT_NE(button, nullptr);
          EXPECT_FALSE(button->isHidden());
          ASSERT_TRUE(button->isEnabled());
          QString opened;
          platform::ui::ScopedModalHandler modal([&opened](QDialog& d) {
            opened = d.objectName();
            return 0;
          });
          button->click();
          EXPECT_EQ(opened, QLatin1String(c.dialog));
        },
        {QStringLiteral("-Factory"), QStringLiteral("-EN")});
  }
}

TEST_F(WindowComponents, TheRfidTestButtonTakesTheCalibrationButtonsSize) {
  RunProgram([&](MainWindow& window) {
    EXPECT_EQ(W(window, "btnRfidTest")->size(), W(window, "btnCalibrateSensor")->size());
  });
}

// The Bluetooth submenu of the "+" menu is hidden for every model; its
// service-mask item opens the service-mask dialog. The tools popup's system
// item brings the system panel forward.
TEST_F(WindowComponents, TheMenuItemsNoModelOffersStillLeadWhereTheyShould) {
  RunProgram([&](MainWindow& window) {
    auto* bluetooth = window.findChild<QAction*>(QStringLiteral("mitembtParameters"));
    ASSERT_NE(bluetooth, nullptr);
    EXPECT_FALSE(bluetooth->isVisible());
    QStringList opened;
    platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
      opened << dialog.objectName();
      return 0;
    });
    window.findChild<QAction*>(QStringLiteral("mitemSet_bt_svcmask"))->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmSet_Bt_svcmask")});
    window.findChild<QAction*>(QStringLiteral("mitemTSystem"))->trigger();
    EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QStringLiteral("pnlSystem"));
  });
}

}  // namespace
