#include "core/ui/MessageBoxes.h"

#include <gtest/gtest.h>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "platform/Dialogs.h"

namespace {

class MessageBoxesTest : public ::testing::Test {
 protected:
  platform::ScriptedDialogs dialogs_;
  // Declared after dialogs_, so it is destroyed first and the scope ends while the object it
  // refers to still exists.
  platform::ScopedDialogs scope_{dialogs_};
};

// ErrorBoxTest leaves its title behind: box "c", a plain ErrorBox, still carries it, until the
// error caption is written again before "d".
TEST_F(MessageBoxesTest, ErrorTitleOfTheTestBoxStays) {
  core::ErrorBox("a");
  core::ErrorBoxTest("b");
  core::ErrorBox("c");
  core::Context().Get<core::BoxCaptions>().error = "Error";  // the caption pass of a language change
  core::ErrorBox("d");
  QStringList titles;
  for (const auto& m : dialogs_.Messages()) titles << m.title;
  EXPECT_EQ(titles, QStringList({"", QStringLiteral("测试对话框"), QStringLiteral("测试对话框"), "Error"}));
}

TEST_F(MessageBoxesTest, BoxesCarryTheirOwnTitlesAndButtons) {
  core::BoxCaptions& captions = core::Context().Get<core::BoxCaptions>();
  captions.info = "Message";
  captions.confirm = "Warn";
  core::InfoBox("saved");
  // One answer for two confirm boxes: the first takes Ok and returns true, the second finds none
  // queued and returns false.
  dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
  EXPECT_TRUE(core::ConfirmBox("go on?"));
  EXPECT_FALSE(core::ConfirmBox("again?")) << "Cancel is preselected";
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].title, "Message");
  EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Information);
  EXPECT_EQ(boxes[1].title, "Warn");
  EXPECT_EQ(boxes[1].buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(boxes[1].icon, platform::MsgIcon::Question);
  EXPECT_TRUE(boxes[1].topmost);
}

TEST_F(MessageBoxesTest, MessageFormRequestsCarryModeAndSize) {
  core::ShowMsgForm("designed");
  core::ShowMsgFormSized("sized", 500, 600);
  dialogs_.QueueFormAnswer(true);
  EXPECT_TRUE(core::ConfirmMsgFormSized("ok?", core::kMsgFormHeight, core::kMsgFormWidth));
  EXPECT_FALSE(core::ConfirmMsgFormSized("closed?", 113, 396)) << "closed without OK";
  const auto forms = dialogs_.Forms();
  ASSERT_EQ(forms.size(), 4u);
  // Text, mode, height, width. The sizes are passed height first, so (500, 600) is 500 high and
  // 600 wide; the unsized form reports 0 and 0.
  const std::tuple<QString, int, int, int> expected[] = {
      {"designed", 1, 0, 0}, {"sized", 0, 500, 600}, {"ok?", 3, 390, 396}, {"closed?", 3, 113, 396}};
  for (size_t i = 0; i < forms.size(); ++i)
    EXPECT_EQ(std::tuple(forms[i].text, forms[i].mode, forms[i].height, forms[i].width), expected[i]) << i;
}

TEST_F(MessageBoxesTest, InfoAndWarnTitles) {
  core::ShowInfo("hello");
  dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
  EXPECT_TRUE(core::ConfirmWarn("sure?"));
  ASSERT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_EQ(dialogs_.Messages()[0].title, "Info");
  EXPECT_EQ(dialogs_.Messages()[1].title, "Warn");
  EXPECT_EQ(dialogs_.Messages()[1].defaultButton, platform::MsgResult::Cancel);
}

// A notice's title keys read what the boxes above are titled with, even before
// the caption pass has filled them; other keys read the texts handed.
TEST_F(MessageBoxesTest, NoticeTitlesReadTheBoxCaptions) {
  // The angle brackets show which source answered: a bracketed result came from this lookup, a
  // bare one from the captions.
  const core::TextLookup texts = core::CaptionedTexts([](const QString& key) { return u'<' + key + u'>'; });
  core::BoxCaptions& captions = core::Context().Get<core::BoxCaptions>();
  // Cleared after the lookup was made, and filled later still, so the expectations hold only if
  // captions are read at each call.
  captions = {};
  EXPECT_EQ(texts("_MSG_Title_Error"), "");
  captions = {"Error", "Message", "Warn"};
  EXPECT_EQ(texts("_MSG_Title_Error"), "Error");
  EXPECT_EQ(texts("_MSG_Title_Message"), "Message");
  EXPECT_EQ(texts("_MSG_Title_Warn"), "Warn");
  EXPECT_EQ(texts("Lang_Word_Set"), "<Lang_Word_Set>");
}

// Empty and nullopt differ: empty means a common key without a text, nullopt a key that is not
// common at all.
TEST(CommonText, IsTheLanguagesOwnCopyOfACommonKeyOnly) {
  core::CurrentLanguage language;
  language.errWriteData = "Cannot write";
  EXPECT_EQ(core::CommonText(language, "_Err_WriteData"), QString("Cannot write"));
  EXPECT_EQ(core::CommonText(language, "_MSG_Title_Error"), QString()) << "a common key not loaded reads empty";
  EXPECT_EQ(core::CommonText(language, "Lang_Word_Set"), std::nullopt);
}

}  // namespace
