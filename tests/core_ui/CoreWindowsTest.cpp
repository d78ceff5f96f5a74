/*
 * Drives the core dialogs and the waiting window with no user at hand. SetUp installs the dialog
 * provider and the core dialogs; a ScopedModalHandler then receives the dialog that a call opens,
 * and its lambda plays the user by reading widgets, clicking buttons or rejecting. What the lambda
 * saw goes into captured locals, which are compared after the call has come back. Objects put in
 * core::Context() are shared by the calls under test, so they have to be placed there before the
 * call that reads them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/WaitWindow.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/TestConfigDialog.h"
#include "core/ui/ProgressText.h"
#include "core/ui/MessageBoxForm.h"
#include "core/ui/WaitingForm.h"
#include "platform/Dialogs.h"
#include "platform/SystemLanguage.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/TestEnv.h"

namespace {

// The program's own dialog provider and the core windows, as main() installs them.
class CoreWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogs(&platform::ui::ProgramDialogs());
    core::InstallCoreDialogs();
  }
  // Undoes SetUp in reverse, so that neither the form handler nor the provider pointer carries
  // over into the next test.
  void TearDown() override {
    platform::ui::ProgramDialogs().SetMessageFormHandler({});
    platform::SetDialogs(nullptr);
  }
  void WriteOption() const {
    testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
  }
  template <typename T>
  static T* Child(QObject& parent, const char* name) {
    // A missing child is reported by name and null is still returned: ASSERT_NE cannot be used
    // here, because it needs a function that returns void.
    T* child = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it exists for as long as
  // the dialogs are installed.
  testenv::TestEnv env_;
};

enum class Close { Ok, Cancel, TitleBar };

struct FormCase {
  const char* name;
  int mode;  // 1 ShowMsgForm, 0 ShowMsgFormSized, 3 ConfirmMsgFormSized
  // Height comes before width, as in the calls, while QSize takes the width first: 500, 600 here
  // is the size {600, 500}.
  int height, width;
  Close close;
  QSize size;
  bool cancelVisible;
  int okLeft;
  bool result;
};

class MsgFormTest : public CoreWindowsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(MsgFormTest, OpensAtItsSizeKeepsItAndReportsTheButton) {
  const FormCase& c = GetParam();
  QSize seen, afterShrink;
  bool cancelVisible = false;
  int okLeft = 0;
  QString text;
  // The handler runs inside the Show or Confirm call below, so everything it captures has to be
  // declared before it and is filled once that call returns.
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    // A cast to a reference throws std::bad_cast for another dialog type, so the test fails
    // instead of reading the wrong window.
    auto& form = dynamic_cast<core::MessageBoxForm&>(dialog);
    seen = form.size();
    // Asks for far less than any case allows, to see where the minimum stops it.
    form.resize(50, 50);
    afterShrink = form.size();
    // isVisibleTo tells whether the button would show if the form did. The form is not shown here,
    // so isVisible would be false for both kinds of form.
    cancelVisible = Child<QPushButton>(form, "btnCancel")->isVisibleTo(&form);
    okLeft = Child<QPushButton>(form, "btnOk")->x();
    text = Child<QPlainTextEdit>(form, "mmoInfo")->toPlainText();
    if (c.close == Close::Ok) Child<QPushButton>(form, "btnOk")->click();
    else if (c.close == Close::Cancel) Child<QPushButton>(form, "btnCancel")->click();
    else form.reject();
    // The click or reject has already set the result; handing it on makes the call see what a
    // finished modal loop would have given it.
    return form.result();
  });
  bool result = false;
  // Only the confirming call gives an answer. For the other two, result stays false even when Ok
  // closes the form, and their rows expect that.
  if (c.mode == 1) core::ShowMsgForm("hello");
  else if (c.mode == 0) core::ShowMsgFormSized("hello", c.height, c.width);
  else result = core::ConfirmMsgFormSized("hello", c.height, c.width);
  EXPECT_EQ(seen, c.size);
  // In mode 1 the 50 x 50 request ends at 396 x 113, below the opening height of 150; a sized form
  // springs back to the size it was opened with.
  EXPECT_EQ(afterShrink, c.mode == 1 ? QSize(396, 113) : c.size) << "never smaller than its minimum";
  EXPECT_EQ(cancelVisible, c.cancelVisible);
  EXPECT_EQ(okLeft, c.okLeft);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(result, c.result);
}

// okLeft follows from the width of 396 or 600 and a button 75 wide. Alone it is (396 - 75) / 2 =
// 160 or (600 - 75) / 2 = 262; beside Cancel it moves left to 91. The designed form opens 396
// wide, which is its minimum width.
INSTANTIATE_TEST_SUITE_P(
    Cases, MsgFormTest,
    ::testing::Values(FormCase{"designed", 1, 0, 0, Close::Ok, {396, 150}, false, 160, false},
                      FormCase{"sized", 0, 500, 600, Close::Ok, {600, 500}, false, 262, false},
                      FormCase{"confirm_ok", 3, 390, 396, Close::Ok, {396, 390}, true, 91, true},
                      FormCase{"confirm_cancel", 3, 390, 396, Close::Cancel, {396, 390}, true, 91, false},
                      FormCase{"confirm_title_bar", 3, 113, 396, Close::TitleBar, {396, 113}, true, 91, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreWindowsTest, LongTextScrollsInTheMemo) {
  int scrollRange = 0;
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    // The scroll range is worked out when the memo is laid out, so the dialog has to be shown and
    // its events processed before the maximum is read.
    dialog.show();
    QApplication::processEvents();
    scrollRange = Child<QPlainTextEdit>(dialog, "mmoInfo")->verticalScrollBar()->maximum();
    dialog.reject();
    return 0;
  });
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QString("line %1").arg(i);
  // The fields are text, mode, height and width, so this is a form 600 wide and 500 high, too low
  // for 200 lines.
  platform::ShowMessageForm({lines.join('\n'), 0, 500, 600});
  EXPECT_GT(scrollRange, 0);
}

TEST_F(CoreWindowsTest, WaitingWindowMovesButStaysHidden) {
  core::WaitWindow& waiting = core::Context().Emplace<core::WaitWindow>();
  // QPointer turns null when the widget is deleted, which lets the last check see the form go
  // without touching freed memory.
  const QPointer<QWidget> form = waiting.Form();
  ASSERT_TRUE(form);
  EXPECT_NE(dynamic_cast<core::WaitingForm*>(form.data()), nullptr);
  EXPECT_EQ(form->y(), -6000) << "made hidden far above the screen";
  EXPECT_EQ(form->size(), QSize(170, 40));
  EXPECT_EQ(form->cursor().shape(), Qt::WaitCursor);
  // Show(true) only brings the form to the middle of the screen. On a screen of 1920 x 1080 that
  // is x = (1920 - 170) / 2 = 875 and y = (1080 - 40) / 2 = 520.
  waiting.Show(true);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form->pos(), QPoint((screen.width() - 170) / 2, (screen.height() - 40) / 2));
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(core::Context().Get<core::WaitWindow>().Form(), form.data()) << "made once";
  core::Context().Free<core::WaitWindow>();
  EXPECT_TRUE(form.isNull()) << "freed with its object";
}

TEST_F(CoreWindowsTest, ProgressLabelCentredThenHidden) {
  QWidget parent;
  parent.resize(800, 600);
  auto* label = new QLabel(&parent);
  label->resize(10, 20);
  // Hidden first, so that its being visible later can only come from ShowProgressText.
  label->hide();
  core::ShowProgressText(&parent, label, 430, "Reading printer");
  // Width 430 is the argument and height 20 is kept. Then x = (800 - 430) / 2 = 185 and y = (600 -
  // 20) / 2 - 50 = 240.
  EXPECT_EQ(label->geometry(), QRect(185, 240, 430, 20));
  EXPECT_EQ(label->text(), "Reading printer");
  EXPECT_TRUE(label->isVisibleTo(&parent));
  // HideProgressText takes no argument, so the label and its parent have to be remembered in the
  // context.
  EXPECT_EQ(core::Context().Get<core::ShownProgressText>().label, label);
  EXPECT_EQ(core::Context().Get<core::ShownProgressText>().parent, &parent);
  core::HideProgressText();
  EXPECT_FALSE(label->isVisibleTo(&parent));
  core::SetWaitCursor(&parent);
  EXPECT_EQ(parent.cursor().shape(), Qt::WaitCursor);
  core::SetDefaultCursor(&parent);
  EXPECT_EQ(parent.cursor().shape(), Qt::ArrowCursor);
}

// The captions of the message form and the waiting window follow the language.
TEST_F(CoreWindowsTest, CaptionsComeFromTheSharedTexts) {
  // The language files, Option.ini and the locale have to be in place before ProgramEnvironment
  // and SharedTexts are built.
  env_.CopyShippedFiles({"UtilityLanguage.ini", "UtilityLanguage_1033.ini", "UtilityLanguage_2052.ini"});
  WriteOption();
  platform::SetSystemLocaleOverride(QStringLiteral("en_US"));
  core::Context().Emplace<core::ProgramEnvironment>(true, false);
  core::SharedTexts& texts = core::Context().Emplace<core::SharedTexts>();
  QStringList captions;
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    captions << dialog.windowTitle() << Child<QPushButton>(dialog, "btnOk")->text()
             << Child<QPushButton>(dialog, "btnCancel")->text();
    return 0;
  });
  core::WaitWindow& window = core::Context().Emplace<core::WaitWindow>();
  QWidget* waiting = window.Form();
  core::ConfirmMsgFormSized("?", 113, 396);
  EXPECT_EQ(captions, QStringList({"Information", "OK", "Cancel"}));
  EXPECT_EQ(Child<QLabel>(*waiting, "pnlA")->text(), "Please wait");

  // The order matters: the new id goes to the shared texts, they are loaded again, and only then
  // is the waiting window refreshed from them. That window already exists and needs the explicit
  // call; the message form shows the new captions at its next opening.
  core::Language().langId = QStringLiteral("2052");  // a language change
  texts.SetCurrentLcid(core::Language().langId);
  texts.LoadLangStrings();
  window.RefreshText();
  // The handler appends, so the captions of the first language have to go before the second run.
  captions.clear();
  core::ConfirmMsgFormSized("?", 113, 396);
  EXPECT_EQ(captions, QStringList({QStringLiteral("提示"), QStringLiteral("确定"), QStringLiteral("取消")}));
  EXPECT_EQ(Child<QLabel>(*waiting, "pnlA")->text(), QStringLiteral("请稍候"));
  EXPECT_EQ(waiting->windowTitle(), QStringLiteral("请稍候"));

  // The override is not part of the fixture, so it is taken back here for the tests that follow.
  platform::SetSystemLocaleOverride({});
}

enum class CfgAction { Change, Ok, Cancel, Timer };

struct CfgCase {
  const char* name;
  // A default QString is null and leaves the box alone, while "" is empty but not null and is
  // typed in as an empty text.
  QString typedTool, typedOem;  // null: keep the preselection
  CfgAction action;
  QString toolType, oemCo;
};

class TestCfgTest : public CoreWindowsTest, public ::testing::WithParamInterface<CfgCase> {};

TEST_P(TestCfgTest, OnlyChangeWithBothTextsHandsCodesBack) {
  const CfgCase& c = GetParam();
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    auto& cfg = dynamic_cast<core::TestConfigDialog&>(dialog);
    EXPECT_EQ(Child<QComboBox>(cfg, "cmbToolType")->currentText(), "Norvo");
    EXPECT_EQ(Child<QComboBox>(cfg, "cmbOemCo")->currentText(), "Norvo_Norvo");
    if (!c.typedTool.isNull()) Child<QComboBox>(cfg, "cmbToolType")->setCurrentText(c.typedTool);
    if (!c.typedOem.isNull()) Child<QComboBox>(cfg, "cmbOemCo")->setCurrentText(c.typedOem);
    switch (c.action) {
      case CfgAction::Change: Child<QPushButton>(cfg, "btnChangeA")->click(); break;
      case CfgAction::Ok: Child<QPushButton>(cfg, "btnOk")->click(); break;
      case CfgAction::Cancel: Child<QPushButton>(cfg, "btnCancel")->click(); break;
      // Calls the timer's slot directly, so the case does not wait for the interval to pass.
      case CfgAction::Timer: cfg.tmCloseFTimer(); break;
    }
    return cfg.result();
  });
  // Starting from "stale" proves that Execute overwrites both strings with empty ones when no
  // codes are handed back.
  QString toolType = "stale", oemCo = "stale";
  core::TestConfigDialog::Execute(toolType, oemCo);
  EXPECT_EQ(toolType, c.toolType);
  EXPECT_EQ(oemCo, c.oemCo);
}

// Change hands back both texts or neither: with the second emptied, the preselected "Norvo" is
// dropped too. Ok discards what was typed, as "Tool2" shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestCfgTest,
    ::testing::Values(CfgCase{"change_preselected", {}, {}, CfgAction::Change, "Norvo", "Norvo_Norvo"},
                      CfgCase{"change_typed", "Tool2", "Norvo_Fanvik", CfgAction::Change, "Tool2", "Norvo_Fanvik"},
                      CfgCase{"change_one_empty", {}, "", CfgAction::Change, "", ""},
                      CfgCase{"ok", "Tool2", {}, CfgAction::Ok, "", ""},
                      CfgCase{"cancel", {}, {}, CfgAction::Cancel, "", ""},
                      CfgCase{"closed_by_timer", {}, {}, CfgAction::Timer, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreWindowsTest, DoubleClickOnTheMemoKeepsTheDialogOpen) {
  core::TestConfigDialog cfg;
  auto* timer = Child<QTimer>(cfg, "tmCloseF");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  // A text edit gets its mouse events through its viewport, so the double click is sent there.
  // sendEvent delivers at once, so the timer can be checked on the next line.
  QWidget* viewport = Child<QPlainTextEdit>(cfg, "mmoA")->viewport();
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &click);
  EXPECT_FALSE(timer->isActive());
}

struct HandOffCase {
  bool optionIni;
  CfgAction action;
  QString toolType, oemCo;
  int errorBoxes;
};

class HandOffTest : public CoreWindowsTest, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(HandOffTest, DebugStartAsksTheDialogFirst) {
  const HandOffCase& c = GetParam();
  if (c.optionIni) WriteOption();
  platform::ScriptedDialogs boxes;
  // From here message boxes go to the script, where they can be counted, while the configuration
  // dialog still reaches the modal handler.
  platform::ScopedDialogs scope(boxes);
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    Child<QComboBox>(dialog, "cmbOemCo")->setCurrentText("Norvo_ludrav");
    Child<QPushButton>(dialog, c.action == CfgAction::Change ? "btnChangeA" : "btnOk")->click();
    // The handler returns 0 even after Change, and that row still expects the chosen codes, so
    // they have to come from the click and not from this value.
    return 0;
  });
  core::ProgramEnvironment vars(true, true);
  EXPECT_EQ(vars.toolType, c.toolType);
  EXPECT_EQ(vars.oemCo, c.oemCo);
  EXPECT_EQ(static_cast<int>(boxes.Messages().size()), c.errorBoxes);
}

// Codes from Change are used without an Option.ini. After Ok the choice "Norvo_ludrav" is dropped
// and the file decides; with no file either, both codes stay empty and two boxes appear.
INSTANTIATE_TEST_SUITE_P(Cases, HandOffTest,
                         ::testing::Values(HandOffCase{false, CfgAction::Change, "Norvo", "Norvo_ludrav", 0},
                                           HandOffCase{true, CfgAction::Ok, "Norvo", "Norvo_Norvo", 0},
                                           HandOffCase{false, CfgAction::Ok, "", "", 2}));

}  // namespace
