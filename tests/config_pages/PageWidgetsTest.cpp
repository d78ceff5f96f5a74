// The pages' widgets: read/write flags at start, the edits' key filters and
// exit clamps, the MAC edits and tip labels, the combos' interplay on a user's
// choice and the mark of a value the printer sent that no item matches.
#include <QKeyEvent>
#include <QSignalBlocker>

#include "WindowWorld.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ui/EditFilters.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/MediaPageWidget.h"
#include "main_window/ui/RwFlagList.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "program/ParamLimits.h"

namespace {

// Works the pages' widgets in a window as a user would, with key, focus and mouse events, clicks
// and combo choices. OpenWindow builds the window for a model; a test then installs the rules it
// is about, which are handed the window and look for their controls in it. Controls that a test
// adds itself are therefore created and named before the install call. Results are read from the
// widgets, from the recorded message boxes and, for the density range, from the ParamLimits shared
// through the application context.
class PageWidgets : public WindowWorld {};

struct FlagStart {
  const char* name;
  bool factory;
  bool debug;
  bool flagsVisible;
  bool ethMacVisible;
};

class RwFlagStartUp : public PageWidgets, public ::testing::WithParamInterface<FlagStart> {};

TEST_P(RwFlagStartUp, ShowsAndTicksAsTheModeAsks) {
  const FlagStart& c = GetParam();
  OpenWindow(QStringLiteral("Arvel A2"));
  // Has to exist and carry its name before StartUp, which collects the flags under the window. The
  // window owns it as its parent.
  auto* ethMac = new QCheckBox(window);
  ethMac->setObjectName(QStringLiteral("chkRwFlag_EthMacAddr"));
  mainwindow::RwFlagList flags;
  flags.StartUp(window, c.factory, c.debug);
  EXPECT_EQ(flags.Entries().size(), 15);  // the common page's fourteen and the Ethernet MAC box
  for (const mainwindow::TTyp_RwFlag& f : flags.Entries()) {
    SCOPED_TRACE(f.Control->objectName().toStdString());
    const bool isEthMac = f.Control == ethMac;
    // isHidden tells whether the control itself was hidden. isVisible would also be false while a
    // parent is not shown.
    EXPECT_EQ(!f.Control->isHidden(), isEthMac ? c.ethMacVisible : c.flagsVisible);
    // The mode changes what is shown, not what is ticked: in all four modes the Ethernet MAC box
    // starts unticked and the other flags ticked.
    EXPECT_EQ(f.Control->isChecked(), !isEthMac);
  }
}

// Debug mode shows the common flags, with or without factory mode. The Ethernet MAC box needs just
// one of the two modes.
INSTANTIATE_TEST_SUITE_P(Cases, RwFlagStartUp,
                         ::testing::Values(FlagStart{"User", false, false, false, false},
                                           FlagStart{"Factory", true, false, false, true},
                                           FlagStart{"Debug", false, true, true, true},
                                           FlagStart{"FactoryDebug", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageWidgets, TheMenuItemsTickAndUntickEveryFlag) {
  OpenWindow(QStringLiteral("Arvel A2"));
  mainwindow::RwFlagList flags;
  // With both modes off the flags start ticked and hidden, so unticking first and showing later
  // are both real changes.
  flags.StartUp(window, false, false);
  mainwindow::mitemRwFlagSelAllToNClick(flags);
  for (const mainwindow::TTyp_RwFlag& f : flags.Entries()) EXPECT_FALSE(f.Control->isChecked());
  mainwindow::mitemRwFlagSelAllToYClick(flags);
  for (const mainwindow::TTyp_RwFlag& f : flags.Entries()) EXPECT_TRUE(f.Control->isChecked());
  flags.ShowRwFlags();
  for (const mainwindow::TTyp_RwFlag& f : flags.Entries()) EXPECT_FALSE(f.Control->isHidden());
  flags.ClearRwFlagList();
  EXPECT_TRUE(flags.Entries().isEmpty());
}

// Sends each character as a key press of its own, straight to the edit, so the focus does not
// matter. The key code is 0: a filter has to judge by the event's text.
void Type(QWidget* edit, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(edit, &press);
  }
}

TEST_F(PageWidgets, KeyFiltersDropRefusedCharacters) {
  OpenWindow(QStringLiteral("Arvel A2"));
  config::ui::InstallEditRules(window);
  auto* density = Find<QLineEdit>("txtDensity");
  auto* tearOff = Find<QLineEdit>("txtTearOff");
  auto* maxLength = Find<QLineEdit>("txtMaxiMumLen");
  // The edits may hold text from the opened window, which would mix with the typed characters.
  density->clear();
  tearOff->clear();
  maxLength->clear();
  // Each edit has its own rule. The density drops the letter and the minus, the tear-off keeps a
  // minus in front, and the maximum length drops minus and point but lets the letter b through.
  Type(density, QStringLiteral("1a-2"));
  Type(tearOff, QStringLiteral("-1x5"));
  Type(maxLength, QStringLiteral("4-b."));
  EXPECT_EQ(density->text(), QStringLiteral("12"));
  EXPECT_EQ(tearOff->text(), QStringLiteral("-15"));
  EXPECT_EQ(maxLength->text(), QStringLiteral("4b"));
}

TEST_F(PageWidgets, LeavingAnEditClampsItsNumber) {
  OpenWindow(QStringLiteral("Brenno B4-203"));
  config::ui::InstallEditRules(window);
  auto* tearOff = Find<QLineEdit>("txtTearOff");
  // Above the tear-off limit of 500 for this model, so leaving the edit brings it down to 500.
  tearOff->setText(QStringLiteral("700"));
  // Without a reason given, Qt uses OtherFocusReason, which counts as leaving the edit.
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(tearOff, &out);
  EXPECT_EQ(tearOff->text(), QStringLiteral("500"));
  auto* density = Find<QLineEdit>("txtDensity");
  // Empty edits differ: the density becomes 0, while the maximum length below stays empty.
  density->clear();
  QCoreApplication::sendEvent(density, &out);
  EXPECT_EQ(density->text(), QStringLiteral("0"));
  auto* maxLength = Find<QLineEdit>("txtMaxiMumLen");
  maxLength->clear();
  QCoreApplication::sendEvent(maxLength, &out);
  EXPECT_EQ(maxLength->text(), QString());
}

// The edit's own menu opening, or another window taking the focus, is no
// leaving: the text stays as typed (a paste is on its way); Tab or a click
// elsewhere checks it.
TEST_F(PageWidgets, OnlyLeavingAnEditChecksItsNumber) {
  OpenWindow(QStringLiteral("Brenno B4-203"));
  config::ui::InstallEditRules(window);
  auto* tearOff = Find<QLineEdit>("txtTearOff");
  const std::pair<Qt::FocusReason, const char*> cases[] = {{Qt::PopupFocusReason, "700"},
                                                           {Qt::ActiveWindowFocusReason, "700"},
                                                           {Qt::TabFocusReason, "500"},
                                                           {Qt::MouseFocusReason, "500"}};
  for (const auto& [reason, shown] : cases) {
    // Set again on each pass, because a pass that checks the number leaves 500 behind, and 500
    // would no longer show whether the next one clamps.
    tearOff->setText(QStringLiteral("700"));
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(tearOff, &out);
    EXPECT_EQ(tearOff->text(), QLatin1String(shown)) << "reason " << reason;
  }
}

TEST_F(PageWidgets, ANumberThatIsNotOneKeepsItsTextAndSaysSo) {
  OpenWindow(QStringLiteral("Arvel A2"));
  auto* tearOff = Find<QLineEdit>("txtTearOff");
  // A lone minus can really be typed, since the tear-off's key filter lets it through as the start
  // of a negative number.
  tearOff->setText(QStringLiteral("-"));
  config::ui::CheckValue(tearOff);
  // The text is neither clamped nor cleared, so the user can see and correct what the message
  // quotes.
  EXPECT_EQ(tearOff->text(), QStringLiteral("-"));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages().front().text.contains(QStringLiteral("'-'")));
}

TEST_F(PageWidgets, TheEthernetMacFlagUnlocksItsEditsOnly) {
  OpenWindow(QStringLiteral("Arvel A2"));
  auto* ethFlag = new QCheckBox(window);
  ethFlag->setObjectName(QStringLiteral("chkRwFlag_EthMacAddr"));
  QList<QLineEdit*> eth, bt;
  for (int i = 1; i <= 6; ++i) {
    eth << new QLineEdit(window);
    eth.last()->setObjectName(QStringLiteral("txtIP_MAC%1").arg(i));
    bt << new QLineEdit(window);
    bt.last()->setObjectName(QStringLiteral("txtBT_MAC%1").arg(i));
  }
  // Both addresses start locked, so an edit that is open after the click was opened by the flag.
  config::ui::SetMacEditable(window, QStringLiteral("txtIP_MAC"), false);
  config::ui::SetMacEditable(window, QStringLiteral("txtBT_MAC"), false);
  config::ui::InstallMacFlagsAndTips(window);
  // click() acts like the user and emits clicked, which setChecked would not. The box starts
  // unticked: the first click unlocks the edits, the second locks them again.
  ethFlag->click();
  for (QLineEdit* e : eth) EXPECT_TRUE(e->isEnabled() && !e->isReadOnly());
  // Locked means both disabled and read-only, and the Bluetooth edits must stay so after a click
  // on the Ethernet flag.
  for (QLineEdit* e : bt) EXPECT_TRUE(!e->isEnabled() && e->isReadOnly());
  ethFlag->click();
  for (QLineEdit* e : eth) EXPECT_TRUE(!e->isEnabled() && e->isReadOnly());
}

TEST_F(PageWidgets, TipLabelsShowTheirHintWhenTheMouseEntersInTheLanguageShown) {
  OpenWindow(QStringLiteral("Arvel A2"));
  auto* positioning = new QLabel(window);
  positioning->setObjectName(QStringLiteral("tipPositioningMode"));
  auto* gap = new QLabel(window);
  gap->setObjectName(QStringLiteral("tipsPreGapHeight"));
  config::ui::InstallMacFlagsAndTips(window);
  // Clears the earlier boxes first, so the count covers this hover alone. No box, or more than
  // one, gives a text that equals no hint and so fails the comparison.
  const auto hover = [this](QLabel* label) {
    dialogs.Clear();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    return dialogs.Messages().size() == 1 ? dialogs.Messages().front().text : QStringLiteral("(no single box)");
  };
  const QString firstGap = hover(gap);
  EXPECT_EQ(firstGap, core::LangCurrentText(QStringLiteral("lblGapHeight_Tip")));

  // The hints follow a change of language made after they were installed.
  core::Language().langId = core::Language().langId == QLatin1String("1033") ? QStringLiteral("2052")
                                                                             : QStringLiteral("1033");
  // This label shows two hints in one box, with a blank line between them.
  EXPECT_EQ(hover(positioning), core::LangCurrentText(QStringLiteral("lblPositioningMode_Tip1")) +
                                    QStringLiteral("\r\n\r\n") +
                                    core::LangCurrentText(QStringLiteral("lblPositioningMode_Tip2")));
  const QString secondGap = hover(gap);
  EXPECT_EQ(secondGap, core::LangCurrentText(QStringLiteral("lblGapHeight_Tip")));
  // Makes sure the two languages really differ for this hint. With equal texts the check above
  // could not tell a followed change from an old text.
  EXPECT_NE(secondGap, firstGap);
}

// Changing the index by program does not emit activated, which Qt keeps for a user's choice, so it
// is emitted by hand once the new index is in place. An index of -1, as findText returns for a
// missing item, would clear the combo.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

TEST_F(PageWidgets, ChoosingAPaperSensorGovernsTheOtherCombos) {
  OpenWindow(QStringLiteral("Arvel A2"));
  auto* paper = Find<QComboBox>("cmbPaperSensor");
  // Items are found by their caption in the current language, so the test does not depend on their
  // position in the model's list.
  const int continuous = paper->findText(core::LangCurrentText(QStringLiteral("cmbPaperSensor4")));
  const int gap = paper->findText(core::LangCurrentText(QStringLiteral("cmbPaperSensor2")));
  Choose(paper, continuous);
  EXPECT_FALSE(Find<QComboBox>("cmbZHeadClose")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("cmbZMediaPowerUp")->isEnabled());
  // Gap comes after continuous on purpose: the head close was just disabled, so this shows that it
  // is enabled again.
  Choose(paper, gap);
  EXPECT_TRUE(Find<QComboBox>("cmbZHeadClose")->isEnabled());
  EXPECT_EQ(ComboText("cmbSensorSelect"), core::LangCurrentText(QStringLiteral("cmbSensorSelect3")));
}

TEST_F(PageWidgets, ChoosingACommandLanguageSetsTheDensityRange) {
  OpenWindow(QStringLiteral("Arvel A2"));
  auto* protocol = Find<QComboBox>("cmbProtocol");
  Choose(protocol, protocol->findText(QStringLiteral("TSPL")));
  EXPECT_EQ(Caption("Label7"), QStringLiteral("0 to 15"));
  // The label and the shared limits have to change together. Choosing ZPL afterwards moves the
  // upper limit from 15 to 30, so the range follows a later choice too.
  EXPECT_EQ(core::Context().Get<program::ParamLimits>().DensityMax, 15);
  Choose(protocol, protocol->findText(QStringLiteral("ZPL")));
  EXPECT_EQ(core::Context().Get<program::ParamLimits>().DensityMax, 30);
}

TEST_F(PageWidgets, ChoosingThePrintModeShowsTheCutterType) {
  OpenWindow(QStringLiteral("Pexa P6"));
  // The cutter retreat the print mode sets is page 2's.
  window->layout()->addWidget(new config::ui::MediaPageWidget(window));
  // The media page was added after the window was opened and has not loaded its model lists yet;
  // the cutter retreat needs them before it can be set to item 1 below.
  ApplyModelToPages(window);
  auto* mode = Find<QComboBox>("cmbZPrintMode");
  auto* cutter = Find<QComboBox>("cmbCutterType");
  Choose(mode, mode->findText(core::LangCurrentText(QStringLiteral("cmbAction7"))));
  EXPECT_FALSE(cutter->isHidden());
  EXPECT_TRUE(cutter->isEnabled());
  // Set without the activated signal, so no handler runs. The 0 checked below then comes from
  // choosing the cutter type.
  Find<QComboBox>("cmbCutterRetreat")->setCurrentIndex(1);
  Choose(cutter, 1);
  EXPECT_EQ(Find<QComboBox>("cmbCutterRetreat")->currentIndex(), 0);
  Choose(mode, mode->findText(core::LangCurrentText(QStringLiteral("cmbAction2"))));
  EXPECT_TRUE(cutter->isHidden());
  // Hiding also clears the selection, so the choice made above does not live on unseen.
  EXPECT_EQ(cutter->currentIndex(), -1);
}

TEST_F(PageWidgets, AnUnknownPrinterValueIsMarkedUntilTheUserChooses) {
  OpenWindow(QStringLiteral("Pexa P6"));
  // No paper sensor item of this model matches 7, so the read has a value it cannot select.
  sim->Printer().SetKey(0x00CE, QByteArray::fromHex("07"));
  ReadAll();
  auto* paper = Find<QComboBox>("cmbPaperSensor");
  EXPECT_EQ(paper->currentIndex(), -1);
  // Qt shows a combo's placeholder only while nothing is selected, so the index of -1 is what
  // makes the mark visible.
  EXPECT_EQ(paper->placeholderText(), config::LangFormat(QStringLiteral("Lang_Word_UnknownValue"), {"7"}));
  Choose(paper, 0);
  EXPECT_EQ(paper->placeholderText(), QString());
  // The captured state has to forget the unmatched value too, not just the widget, or it would
  // still be there beside the user's choice.
  EXPECT_FALSE(common->CaptureState().paperSensor.unknown.has_value());
}

TEST_F(PageWidgets, CaptionsComeFromTheLanguageFile) {
  OpenWindow(QStringLiteral("Arvel A2"));
  // The literals are the English captions, so they hold for the language the window opens with.
  // Control names such as Label14 do not tell what they caption.
  EXPECT_EQ(Caption("lblRibbon"), QStringLiteral("Ribbon"));
  EXPECT_EQ(Caption("Label14"), QStringLiteral("Buzzer volume"));
  EXPECT_EQ(area->btnGet->text(), QStringLiteral("Read"));
  EXPECT_EQ(common->ReadButton()->text(), QStringLiteral("Read page"));
  EXPECT_EQ(Find<QComboBox>("cmbBuzzerVolume")->count(), 4);
  EXPECT_EQ(Find<QComboBox>("cmbCutterType")->itemText(1), QStringLiteral("Partial cut"));
}

}  // namespace
