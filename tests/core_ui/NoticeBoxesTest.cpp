/*
 * Checks how notices become dialog requests and how the answers come back. A Notice holds text
 * pieces, a title and a kind of box; presenting it looks up the keys through KeyText, fills the
 * placeholders and sends a request to the current dialog provider. Here that provider is a script
 * which records requests and gives queued answers, so the tests queue answers before asking and
 * read the records afterwards.
 */
#include "core/ui/NoticeBoxes.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/Dialogs.h"

namespace {

using core::Notice;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Every key reads as "<key>", so a test sees which key went where; two keys
// carry placeholders of both kinds.
QString KeyText(const QString& key) {
  // Two placeholder styles, so that a composed text can show that both are filled from the
  // arguments.
  if (key == "numbered") return QStringLiteral("from {0} to {1}");
  if (key == "percent") return QStringLiteral("%s of %d");
  return u'<' + key + u'>';
}

struct BoxCase {
  const char* name;
  Notice notice;
  // Rows that name only title, text and icon leave the buttons and the default button at the
  // struct's own defaults, and these are compared as well.
  platform::MessageRequest box;
};

class NoticeBoxes : public ::testing::TestWithParam<BoxCase> {
 protected:
  platform::ScriptedDialogs dialogs_;
  // Declared after dialogs_ and so destroyed before it: the scope ends while the script it refers
  // to still exists.
  platform::ScopedDialogs scope_{dialogs_};
};

TEST_P(NoticeBoxes, ShowTheirTitleTextIconAndButtons) {
  core::PresentNotice(GetParam().notice, KeyText);
  const auto boxes = dialogs_.Messages();
  // Stops the test here, because the lines below index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  const platform::MessageRequest& want = GetParam().box;
  EXPECT_EQ(boxes[0].title, want.title);
  EXPECT_EQ(boxes[0].text, want.text);
  EXPECT_EQ(boxes[0].icon, want.icon);
  EXPECT_EQ(boxes[0].buttons, want.buttons);
  EXPECT_EQ(boxes[0].defaultButton, want.defaultButton);
}

// The pieces are joined in the order added, each with its own arguments: "from 1 to 2", then " / "
// as it stands, then "3 of 4", then "<tail>", which has no placeholders.
Notice Composed() {
  Notice notice = Notice::Error("numbered", {"1", "2"});
  notice.ThenLiteral(" / ").Then("percent", {"3", "4"}).Then("tail");
  return notice;
}

// defaultYes only chooses the button that is preselected; the title is a literal and is shown
// without a lookup.
Notice YesNo(bool defaultYes) {
  Notice notice = Notice::Plain("go");
  notice.box = core::NoticeBox::YesNo;
  notice.title = core::TextPiece::Literal("Title");
  notice.defaultYes = defaultYes;
  return notice;
}

Notice Confirm() {
  Notice notice = Notice::Info("_MSG_Title_Confirm", "sure");
  notice.box = core::NoticeBox::Confirm;
  return notice;
}

// Literal rows carry {0}, %s or a bare % on purpose: they have to come out unchanged and without
// the angle brackets of a looked-up key.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NoticeBoxes,
    ::testing::Values(
        BoxCase{"Error", Notice::Error("bad"), {"<_MSG_Title_Error>", "<bad>", MsgIcon::Error}},
        BoxCase{"Warn", Notice::ErrorTitled("_MSG_Title_Warn", "bad"), {"<_MSG_Title_Warn>", "<bad>", MsgIcon::Error}},
        BoxCase{"Info", Notice::Info("_MSG_Title_Info", "ok"), {"<_MSG_Title_Info>", "<ok>", MsgIcon::Information}},
        BoxCase{"Plain", Notice::Plain("p"), {"", "<p>", MsgIcon::None}},
        BoxCase{"Literal", Notice::PlainLiteral("as is {0} %s"), {"", "as is {0} %s", MsgIcon::None}},
        BoxCase{"ErrorLiteral",
                Notice::ErrorLiteral("line 1\r\nline 2 {0}").Then("tail"),
                {"<_MSG_Title_Error>", "line 1\r\nline 2 {0}<tail>", MsgIcon::Error}},
        BoxCase{"InfoLiteral",
                Notice::InfoLiteral("_MSG_Title_Message", "% done"),
                {"<_MSG_Title_Message>", "% done", MsgIcon::Information}},
        BoxCase{"Composed", Composed(), {"<_MSG_Title_Error>", "from 1 to 2 / 3 of 4<tail>", MsgIcon::Error}},
        BoxCase{"Confirm",
                Confirm(),
                {"<_MSG_Title_Confirm>", "<sure>", MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel}},
        BoxCase{"YesNoDefaultNo", YesNo(false), {"Title", "<go>", MsgIcon::Question, MsgButtons::YesNo, MsgResult::No}},
        BoxCase{
            "YesNoDefaultYes", YesNo(true), {"Title", "<go>", MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes}}),
    [](const auto& info) { return std::string(info.param.name); });

class NoticeAnswers : public ::testing::Test {
 protected:
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
  core::DialogPrompts prompts_{KeyText};
};

TEST_F(NoticeAnswers, AQuestionIsTrueOnlyForOkOrYes) {
  // Answers are used in the order queued. The last two go against the box's default, Yes where No
  // is preselected and the reverse, so the result has to follow the answer.
  dialogs_.QueueMessageAnswer(MsgResult::Ok);
  dialogs_.QueueMessageAnswer(MsgResult::Cancel);
  dialogs_.QueueMessageAnswer(MsgResult::Yes);
  dialogs_.QueueMessageAnswer(MsgResult::No);
  EXPECT_TRUE(prompts_.Ask(Confirm()));
  EXPECT_FALSE(prompts_.Ask(Confirm()));
  EXPECT_TRUE(prompts_.Ask(YesNo(false)));
  EXPECT_FALSE(prompts_.Ask(YesNo(true)));
}

TEST_F(NoticeAnswers, FormsKeepTheirModeAndSize) {
  dialogs_.QueueFormAnswer(false);
  prompts_.Show(Notice::Form("designed"));
  prompts_.Show(Notice::FormLiteral("sized", 390, 396));
  Notice ask = Notice::Form("ask", 100, 200);
  ask.box = core::NoticeBox::FormAsk;
  // Queued after both Show calls, so neither of them can use up the answer meant for Ask.
  dialogs_.QueueFormAnswer(true);
  EXPECT_TRUE(prompts_.Ask(ask));
  const auto forms = dialogs_.Forms();
  ASSERT_EQ(forms.size(), 3u);
  // A form without a size uses mode 1, one with a size mode 0, and a form that asks mode 3. The
  // height is given before the width.
  EXPECT_EQ(forms[0].text, "<designed>");
  EXPECT_EQ(forms[0].mode, 1);
  EXPECT_EQ(forms[1].mode, 0);
  EXPECT_EQ(forms[1].height, 390);
  EXPECT_EQ(forms[1].width, 396);
  EXPECT_EQ(forms[2].mode, 3);
}

// Being done and having something to show are separate: Quiet is false and Done is true, both
// without a box, while Failed is false and shows its notice.
TEST_F(NoticeAnswers, AnOutcomeShowsItsNoticeAndAnswersWhetherItWasDone) {
  EXPECT_FALSE(core::PresentOutcome(core::Outcome::Quiet(), KeyText));
  EXPECT_TRUE(core::PresentOutcome(core::Outcome::Done(), KeyText));
  EXPECT_TRUE(dialogs_.Messages().empty()) << "an outcome without a notice shows nothing";
  EXPECT_FALSE(core::PresentOutcome(core::Outcome::Failed(Notice::Error("bad")), KeyText));
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_EQ(dialogs_.Messages()[0].text, "<bad>");
}

TEST_F(NoticeAnswers, AFileChoiceCarriesItsTitleTextAndKind) {
  dialogs_.QueueFileAnswer({"/tmp/a.bin"});
  core::FileChoice choice;
  choice.request.kind = platform::FileRequest::Kind::Save;
  // Gives way to choice.title, whose key is looked up when the choice is presented.
  choice.request.title = "ignored";
  choice.title = core::TextPiece::Key("saveTitle");
  choice.request.filter = "Firmware (*.bin)";
  EXPECT_EQ(prompts_.Choose(choice), QStringList{"/tmp/a.bin"});
  const auto requests = dialogs_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // A request is a variant, and std::get throws if it holds another kind than a file request.
  const auto& file = std::get<platform::FileRequest>(requests[0]);
  EXPECT_EQ(file.kind, platform::FileRequest::Kind::Save);
  EXPECT_EQ(file.title, "<saveTitle>");
  EXPECT_EQ(file.filter, "Firmware (*.bin)");
}

// A worker's notices wait for the GUI thread: nothing shows while the work
// runs, then each shows once, in the order told.
TEST_F(NoticeAnswers, HeldNoticesShowOnlyWhenPresentedAndInOrder) {
  core::HeldPrompts held(KeyText);
  std::thread worker([&held] {
    held.Show(Notice::Error("first"));
    held.Show(Notice::Info("_MSG_Title_Message", "second"));
  });
  // The worker has to be finished before the held notices are read here, and a thread still
  // joinable at its destruction would end the program.
  worker.join();
  EXPECT_TRUE(dialogs_.Requests().empty());
  // Answers false without opening a box, as the count of two below confirms.
  EXPECT_FALSE(held.Ask(Confirm())) << "a held flow asks nothing";
  held.PresentHeld();
  // The second call finds nothing left, since the first has already shown both notices.
  held.PresentHeld();
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "<first>");
  EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(boxes[1].text, "<second>");
}

}  // namespace
