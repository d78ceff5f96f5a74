// The button bar of the UI language, the window's width and its centring, and
// the unit buttons converting the pages' length edits.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "WindowFixture.h"
#include "config_pages/LengthUnit.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "main_window/ButtonBars.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/SystemPanel.h"
#include "program/SettingsStore.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

using namespace mainwindow;

class Layout : public WindowFixture {
 protected:
  // Every shown page's tab lies inside the tab bar and holds its caption with
  // the style's margins, and the bar lies inside the page control.
  static void ExpectEveryTabReadable(MainWindow& window) {
    QTabBar* tabs = window.Config().stbSS->tabBar();
    ASSERT_GT(tabs->count(), 0);
    const int margins = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;  // the model has no such page
      const QRect tab = tabs->tabRect(i);
      EXPECT_GE(tab.left(), 0) << i;
      EXPECT_LE(tab.right(), tabs->width() - 1) << tabs->tabText(i).toStdString();
      EXPECT_GE(tab.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + margins)
          << tabs->tabText(i).toStdString() << " is cut off";
    }
    EXPECT_LE(tabs->geometry().right(), window.Config().stbSS->width() - 1);
    EXPECT_TRUE(window.rect().contains(window.centralWidget()->geometry())) << "the window holds all of its content";
  }
  // Shown, with the layouts' pending requests done, as the user first sees it.
  static void ShowSettled(MainWindow& window) {
    window.show();
    QCoreApplication::processEvents();
  }
  static int ClientWidth(MainWindow& window) { return window.centralWidget()->width(); }
};

TEST_F(Layout, ToolBarLanguagesGetTheToolBarAndEveryTabReadable) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  for (const char* language : {"-EN", "-CN"}) {
    RunProgram(
        [language](MainWindow& window) {
          ShowSettled(window);
          EXPECT_TRUE(Find<QWidget>(window, "tlbUtility")->isVisible()) << language;
          EXPECT_FALSE(Find<QWidget>(window, "pnlUtility")->isVisible()) << language;
          QList<int> widths;
          for (const NavigationRow& row : NavigationRows())
            widths << Find<QToolButton>(window, row.toolButton)->sizeHint().width();
          EXPECT_EQ(widths.size(), kNavigationButtons);
          EXPECT_GE(ClientWidth(window), ToolBarClientWidth(widths)) << language;
          ExpectEveryTabReadable(window);
        },
        {QLatin1String(language)});
  }
}

// Russian takes the side-button bar: its buttons stand one pixel apart with
// the widths of its row, and the window is at least as wide as they need.
TEST_F(Layout, ALanguageOfTheSideBarPlacesItsButtons) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        ShowSettled(window);
        ChooseLanguage(window, QStringLiteral("1049"));
        ASSERT_EQ(core::Language().langId, QStringLiteral("1049"));
        ShowSettled(window);
        EXPECT_FALSE(Find<QWidget>(window, "tlbUtility")->isVisible());
        EXPECT_TRUE(Find<QWidget>(window, "pnlUtility")->isVisible());
        // The model's rules hide some buttons; the others close up.
        std::array<bool, kNavigationButtons> visible;
        int i = 0;
        for (const NavigationRow& row : NavigationRows())
          visible[static_cast<std::size_t>(i++)] = !Find<QPushButton>(window, row.sideButton)->isHidden();
        const SideButtonPlaces places = PlaceSideButtons(QStringLiteral("1049"), visible);
        i = 0;
        for (const NavigationRow& row : NavigationRows()) {
          auto* button = Find<QPushButton>(window, row.sideButton);
          if (visible[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(button->x(), places[i]->left) << row.sideButton;
            EXPECT_EQ(button->width(), places[i]->width) << row.sideButton;
          }
          ++i;
        }
        EXPECT_GE(ClientWidth(window), SideBarClientWidth(places));
        ExpectEveryTabReadable(window);

        // Back to English: the tool bar again.
        ChooseLanguage(window, QStringLiteral("1033"));
        EXPECT_TRUE(Find<QWidget>(window, "tlbUtility")->isVisible());
        EXPECT_FALSE(Find<QWidget>(window, "pnlUtility")->isVisible());
      },
      {QStringLiteral("-EN")});
}

// The work area sizes the window by its tallest panel. A panel of height for
// width (the system panel's wrapped company line) would make it size the
// window by that panel alone while it is shown, and the window would shrink.
TEST_F(Layout, NoPanelSizesTheWindowByItselfAlone) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        SystemPanel& system = window.System();
        system.lblCI->setText(QStringLiteral("Thermal label printer configuration and maintenance"));
        for (QWidget* company : {static_cast<QWidget*>(system.pnlAbout), static_cast<QWidget*>(system.gpbCI),
                                 static_cast<QWidget*>(system.lblCI)})
          company->setVisible(true);
        ShowSettled(window);
        for (const NavigationRow& row : NavigationRows()) {
          window.Navigation().TBClick(Find<QAbstractButton>(window, row.toolButton));
          QCoreApplication::processEvents();
          EXPECT_FALSE(window.WorkArea().hasHeightForWidth()) << row.toolButton;
        }
      },
      {QStringLiteral("-EN")});
}

// The language list is laid out in full when the system panel is first shown:
// each name fits, and the window keeps the size it was shown with.
TEST_F(Layout, TheLanguageListShowsEveryNameAndTheWindowKeepsItsSize) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  for (const char* language : {"-EN", "-CN", "-RU"}) {
    RunProgram(
        [language](MainWindow& window) {
          ShowSettled(window);
          const QSize shown = window.size();
          window.Navigation().TBClick(Find<QAbstractButton>(window, "btnT_System"));
          QCoreApplication::processEvents();
          QComboBox* list = window.System().cbbLanguageList;
          ASSERT_TRUE(list->isVisible()) << language;
          EXPECT_EQ(window.size(), shown) << language;
          QStyleOptionComboBox option;
          option.initFrom(list);
          const int arrowAndFrame =
              list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(), list).width();
          ASSERT_GT(list->count(), 1);
          for (int i = 0; i < list->count(); ++i)
            EXPECT_GE(list->width(), list->fontMetrics().boundingRect(list->itemText(i)).width() + arrowAndFrame)
                << language << " cuts off " << list->itemText(i).toStdString();
        },
        {QLatin1String(language)});
  }
}

// The language is chosen on the system panel, while the configuration pages
// are not shown: when they are shown again, every tab fits its new caption,
// in each language after the one before.
TEST_F(Layout, TabsFitTheirCaptionsAfterALanguageChangeMadeElsewhere) {
  // Two editions between them offer the languages whose captions outgrow the ones before.
  const struct {
    const char* edition;
    std::vector<const char*> languages;
  } runs[] = {{"Norvo_Norvo", {"2052", "1049", "1041", "1033"}}, {"Norvo_Zolvane", {"1045", "1049", "1033"}}};
  for (const auto& run : runs) {
    WriteOption(QLatin1String(run.edition));
    RunProgram(
        [&run](MainWindow& window) {
          ShowSettled(window);
          auto* system = Find<QAbstractButton>(window, "btnT_System");
          auto* configuration = Find<QAbstractButton>(window, "btnT_Config");
          for (const char* lcid : run.languages) {
            window.Navigation().TBClick(system);
            ChooseLanguage(window, QLatin1String(lcid));
            ASSERT_EQ(core::Language().langId, QLatin1String(lcid));
            window.Navigation().TBClick(configuration);
            ShowSettled(window);
            SCOPED_TRACE(lcid);
            ExpectEveryTabReadable(window);
          }
        },
        {QStringLiteral("-EN")});
  }
}

// Each model's rules decide which navigation buttons it shows; whichever bar
// the language takes shows just those, so no language loses a page another
// language reaches (the RFID panel is hidden for every model).
struct BarCase {
  const char* model;
  QStringList shown;  // tool buttons, in bar order
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.model; }

class NavigationBars : public Layout, public ::testing::WithParamInterface<BarCase> {
 protected:
  // The tool buttons whose panel the shown bar reaches, after the bar laid out.
  static QStringList ShownButtons(MainWindow& window) {
    QStringList shown;
    const bool side = Find<QWidget>(window, "pnlUtility")->isVisible();
    for (const NavigationRow& row : NavigationRows()) {
      const char* name = side ? row.sideButton : row.toolButton;
      if (Find<QAbstractButton>(window, name)->isVisible()) shown << QLatin1String(row.toolButton);
    }
    return shown;
  }
};

TEST_P(NavigationBars, BothBarsShowTheButtonsOfTheModel) {
  const BarCase& c = GetParam();
  WriteOption(QStringLiteral("Norvo_Norvo"));
  const QString model = QString::fromUtf8(c.model);
  for (const char* language : {"-RU", "-EN", "-JP", "-CN"}) {
    RunProgram(
        [&](MainWindow& window) {
          ASSERT_EQ(window.Printer().Combobox5->currentText(), model);
          ShowSettled(window);
          EXPECT_EQ(ShownButtons(window), c.shown) << language;
        },
        {QLatin1String(language)},
        [&model](program::SettingsStore& settings) {
          // The language switch alone chooses the language of this run.
          settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, model);
          program::SysPmValues values = settings.GetSysPmValues();
          values.LastSelPrtName = model;
          settings.SetSysPmValues(values);
        });
  }
}

// A change to a model with more pages brings their buttons back in both bars,
// ready to be pressed.
TEST_F(NavigationBars, AModelChangeBringsTheButtonsOfTheNewModel) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  for (const char* language : {"-RU", "-EN"}) {
    RunProgram(
        [language](MainWindow& window) {
          ShowSettled(window);
          window.Printer().Combobox5->setCurrentIndex(window.Printer().Combobox5->findText(QStringLiteral("Arvel A2")));
          window.Models().Combobox5Change();
          ShowSettled(window);
          ASSERT_FALSE(ShownButtons(window).contains(QStringLiteral("btnT_DownPDF"))) << language;
          window.Printer().Combobox5->setCurrentIndex(
              window.Printer().Combobox5->findText(QStringLiteral("Arvel A6 (Wide)")));
          window.Models().Combobox5Change();
          ShowSettled(window);
          EXPECT_TRUE(ShownButtons(window).contains(QStringLiteral("btnT_DownPDF"))) << language;
          const char* pdf = Find<QWidget>(window, "pnlUtility")->isVisible() ? "btnT2_DownPDF" : "btnT_DownPDF";
          Find<QAbstractButton>(window, pdf)->click();
          EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QStringLiteral("pnlPDF")) << language;
        },
        {QLatin1String(language)});
  }
}

const QStringList kEveryModelsButtons = {"btnT_Config", "btnT_Fonts", "btnT_Files", "btnT_Test",
                                         "btnT_CT",     "btnT_DFU",   "btnT_System"};

QStringList With(QStringList buttons, const char* extra, qsizetype before) {
  buttons.insert(before, QLatin1String(extra));
  return buttons;
}

INSTANTIATE_TEST_SUITE_P(
    Models, NavigationBars,
    ::testing::Values(BarCase{"Arvel A2", kEveryModelsButtons},
                      BarCase{"Arvel A6 (Wide)", With(kEveryModelsButtons, "btnT_DownPDF", 6)},
                      BarCase{"Arvel A4-R", With(kEveryModelsButtons, "btnT_DownloadCSV", 6)},
                      BarCase{"Dorrin D6-B", With(kEveryModelsButtons, "btnT_DownFontLib", 6)},
                      BarCase{"Ulmen U1-L", {"btnT_Config", "btnT_Files", "btnT_Test", "btnT_DFU", "btnT_System"}},
                      BarCase{"Halvo H3", {"btnT_Config", "btnT_Fonts", "btnT_Files", "btnT_CT", "btnT_DFU",
                                           "btnT_System"}}),
    [](const ::testing::TestParamInfo<BarCase>& info) {
      std::string name = info.param.model;
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

// The window is centred on the screen once; later arrangements leave it where the user put it.
TEST_F(Layout, TheWindowIsCentredOnce) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        const QRect screen = window.screen()->geometry();
        EXPECT_EQ(window.x(), screen.x() + (screen.width() - window.width()) / 2);
        EXPECT_EQ(window.y(), screen.y() + (screen.height() - window.height()) / 2);
        window.move(window.x() + 37, window.y() + 11);
        const QPoint moved = window.pos();
        window.Printer().Combobox5->setCurrentIndex(2);
        window.Models().Combobox5Change();
        EXPECT_EQ(window.pos(), moved);
      },
      {QStringLiteral("-EN")});
}

// The pages' five length edits as the unit buttons see them; the pages that
// hold them plug in later, so the test puts them into the window itself.
class Units : public WindowFixture {
 protected:
  static constexpr const char* kEdits[] = {"txtMaxiMumLen", "txtZPrintWidth", "txtDLabelWidth", "txtDColumnOffse",
                                           "txtDRowOffset"};
  static constexpr const char* kUnitLabels[] = {"lblmm1", "lblmm5", "lblmm2", "lblmm3", "lblmm4"};
  static constexpr const char* kRowLabels[] = {"lblMaximumLen", "lblZPrintWidth", "lblDLabelWidth", "lblDColumnOffse",
                                               "lblDRowOffset"};

  // The caption pass gives the labels their texts; its model apply's port
  // failure (no printer here) is not what the tests look at.
  void AddLengthEdits(MainWindow& window) {
    for (int i = 0; i < 5; ++i) {
      (new QLineEdit(&window.Config()))->setObjectName(QLatin1String(kEdits[i]));
      (new QLabel(&window.Config()))->setObjectName(QLatin1String(kUnitLabels[i]));
      (new QLabel(&window.Config()))->setObjectName(QLatin1String(kRowLabels[i]));
    }
    window.ApplyLanguageTexts();
    dialogs_.Clear();
  }
  static QStringList Texts(MainWindow& window, const char* const (&names)[5]) {
    QStringList texts;
    for (const char* name : names) texts << Caption(window.findChild<QObject*>(QLatin1String(name)));
    return texts;
  }
  static void SetTexts(MainWindow& window, const QStringList& texts) {
    for (int i = 0; i < 5; ++i) Find<QLineEdit>(window, kEdits[i])->setText(texts[i]);
  }
  static QString Unit() { return core::Context().Get<config::LengthUnit>().Name(); }
};

TEST_F(Units, TheUnitButtonsConvertTheLengthsAndCaptionTheUnitLabels) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [this](MainWindow& window) {
        AddLengthEdits(window);
        EXPECT_EQ(Texts(window, kUnitLabels), QStringList(5, QStringLiteral("mm")));
        EXPECT_FALSE(window.System().rdoMM->isVisibleTo(&window)) << "the unit buttons are not shown";
        SetTexts(window, {QStringLiteral("100"), QStringLiteral("104"), QString(), QStringLiteral("-5"),
                          QStringLiteral("2.5")});
        window.System().rdoInch->setChecked(true);
        EXPECT_EQ(Texts(window, kEdits), (QStringList{QStringLiteral("3.94"), QStringLiteral("4.09"), QString(),
                                                      QStringLiteral("-0.20"), QStringLiteral("0.10")}));
        EXPECT_EQ(Texts(window, kUnitLabels), QStringList(5, QStringLiteral("inch")));
        EXPECT_EQ(Unit(), QStringLiteral("Inch"));

        window.System().rdoInch->setChecked(true);  // already checked: nothing happens
        EXPECT_EQ(Find<QLineEdit>(window, "txtMaxiMumLen")->text(), QStringLiteral("3.94"));

        window.System().rdoMM->setChecked(true);
        EXPECT_EQ(Texts(window, kEdits), (QStringList{QStringLiteral("100"), QStringLiteral("104"), QString(),
                                                      QStringLiteral("-5"), QStringLiteral("3")}));
        EXPECT_EQ(Texts(window, kUnitLabels), QStringList(5, QStringLiteral("mm")));
        EXPECT_EQ(Unit(), QStringLiteral("mm"));
      },
      {QStringLiteral("-EN")});
}

// A text that is no number keeps every edit, the unit button and the unit, and
// the error names the row.
TEST_F(Units, ALengthThatIsNoNumberConvertsNothingAndIsNamed) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [this](MainWindow& window) {
        AddLengthEdits(window);
        const QStringList texts = {QStringLiteral("100"), QStringLiteral("104"), QStringLiteral("5x"),
                                   QStringLiteral("-5"), QStringLiteral("2.5")};
        SetTexts(window, texts);
        window.System().rdoInch->setChecked(true);
        EXPECT_EQ(Texts(window, kEdits), texts);
        EXPECT_TRUE(window.System().rdoMM->isChecked());
        EXPECT_FALSE(window.System().rdoInch->isChecked());
        EXPECT_EQ(Unit(), QStringLiteral("mm"));
        EXPECT_EQ(Texts(window, kUnitLabels), QStringList(5, QStringLiteral("mm")));
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(dialogs_.Messages()[0].text,
                  QStringLiteral("Label width: \"5x\" is not a number; no length was converted."));
      },
      {QStringLiteral("-EN")});
}

}  // namespace
