// The companion library's font-library messages, one row per key: what each
// does to the frame, and the messages passed over or refused.
#include <gtest/gtest.h>

#include "downloads/FontLibMessages.h"
#include "DownloadsFixture.h"

namespace {

using namespace downloads;

// Every call of the frame as one line.
struct RecordingView : IFontLibMessageView {
  // Calls are kept in order, and a bool is written as 1 or 0. The tests compare the whole list, so
  // a call that is missing, extra or out of turn fails just like one with a wrong value.
  QStringList calls;
  void SetLabelText(const QString& t) override { calls << "label=" + t; }
  void SetLabelVisible(bool v) override { calls << QStringLiteral("labelVisible=%1").arg(v); }
  void SetBarPosition(int p) override { calls << QStringLiteral("bar=%1").arg(p); }
  void SetBarMax(int m) override { calls << QStringLiteral("max=%1").arg(m); }
  void SetBarVisible(bool v) override { calls << QStringLiteral("barVisible=%1").arg(v); }
  void EndRun() override { calls << "end"; }
  void SetPendingMessage(const QString& t) override { calls << "pending=" + t; }
  void StartFinishTimer() override { calls << "timer"; }
};

// Only t1 has no default, so a row spells its texts up to the one that holds its key and leaves
// the rest empty.
core::CommandsMessage Message(int num1, int num2, const char* t1, const char* t2 = "", const char* t3 = "",
                              const char* t4 = "", const char* t5 = "") {
  core::CommandsMessage m;
  m.Num1 = num1;
  m.Num2 = num2;
  m.Text1 = t1;
  m.Text2 = t2;
  m.Text3 = t3;
  m.Text4 = t4;
  m.Text5 = t5;
  return m;
}

// Texts are spelled as lookup keys in angle brackets, which pins the keys joined and their order
// without depending on a language's wording.
const QString kSuccess = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_Success><Lang_Word_Exclamation>";
const QString kFailure = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_fail><Lang_Word_Exclamation>"
                         "<Lang_Word_Space><msgRP>";

// CurrPkgIdx:9 moves the bar to 10, one past the index. TotalSize:2048 with DownedSizeNum:1024
// gives [0.2.0/0.1.0], total first, and TotalSize alone gives nothing. DownResState ends the run
// before it sets the label, while DownResState_2:1 makes no EndRun call and stores its text,
// seconds added, as the pending message too. An empty list means the message is passed over.
TEST(FontLibMessages, EachKeyDoesItsPart) {
  struct Case {
    core::CommandsMessage message;
    QStringList calls;
  } cases[] = {
      {Message(1, 1, "sending"), {"label=sending"}},
      {Message(1, 2, "", "", "CurrPkgIdx:9"), {"bar=10"}},
      {Message(1, 2, "", "", "", "TotalSize:2048", "DownedSizeNum:1024"), {"label=[0.2.0/0.1.0]"}},
      {Message(1, 2, "", "", "", "TotalSize:2048"), {}},
      {Message(1, 3, "", "LblPInfo.Visible:1"), {"labelVisible=1"}},
      {Message(1, 3, "", "proA.Visible:0"), {"barVisible=0"}},
      {Message(1, 3, "", "proA.Position:7"), {"bar=7"}},
      {Message(1, 3, "", "proA.Max:20"), {"max=20"}},
      {Message(1, 4, "", "OpenPortState:1"), {"label=<Lang_OpenPortSucc>"}},
      {Message(1, 4, "", "OpenPortState:0"), {"label=<Lang_OpenPortFail1>"}},
      {Message(1, 4, "", "DownResState:1"), {"end", "label=" + kSuccess}},
      {Message(1, 4, "", "DownResState:0"), {"end", "label=" + kFailure}},
      {Message(1, 4, "", "DownResState_2:1", "Res_DownSeconds:12"),
       {"pending=" + kSuccess + "(12s)", "label=" + kSuccess + "(12s)"}},
      {Message(1, 4, "", "DownResState_2:0", "Res_DownSeconds:12"), {}},
      {Message(1, 4, "", "ThdFinished:1"), {"end", "timer"}},
      {Message(1, 4, "", "ThdFinished:0"), {"end"}},
      {Message(1, 4, "", "DownPkgResponseState:0"), {"label=<Lang_All_00210082_21>"}},
      {Message(1, 4, "", "DownPkgResponseState:1"), {}},
      {Message(1, 4, "", "DownPkgResponseReadTimeNum:3"), {"label=<Lang_All_00210082_24>"}},
      {Message(2, 1, "another job"), {}},
      {Message(1, 9, "unknown kind"), {}},
      {Message(1, 3, "", "OtherKey:1"), {}},
  };
  for (const Case& c : cases) {
    RecordingView view;
    QString error;
    // A message passed over, such as one with Num1 2, still returns true and leaves no error.
    EXPECT_TRUE(ApplyFontLibMessage(c.message, view, kTestTexts, &error));
    EXPECT_EQ(view.calls, c.calls) << c.message.Num2 << " " << c.message.Text2.toStdString()
                                   << c.message.Text3.toStdString();
    EXPECT_TRUE(error.isEmpty());
  }
}

TEST(FontLibMessages, TheReadTimeTextNamesThePrinterAndTheCount) {
  RecordingView view;
  // One key gets a template with placeholders and the others come back bracketed, so the result
  // shows that {0} takes the looked-up Lang_Word_Prt and {1} the count 3.
  const TextLookup texts = [](const QString& key) {
    return key == "Lang_All_00210082_24" ? QStringLiteral("{0} silent {1} times") : u'<' + key + u'>';
  };
  ApplyFontLibMessage(Message(1, 4, "", "DownPkgResponseReadTimeNum:3"), view, texts, nullptr);
  EXPECT_EQ(view.calls, QStringList{"label=<Lang_Word_Prt> silent 3 times"});
}

TEST(FontLibMessages, AValueThatIsNoNumberIsRefused) {
  // A letter before the digit, an empty value and a unit suffix. In the last message DownedSizeNum
  // is a good number, yet the bad total refuses the whole message.
  for (const core::CommandsMessage& m : {Message(1, 2, "", "", "CurrPkgIdx:x9"), Message(1, 3, "", "proA.Max:"),
                                         Message(1, 2, "", "", "", "TotalSize:1k", "DownedSizeNum:1")}) {
    RecordingView view;
    QString error;
    EXPECT_FALSE(ApplyFontLibMessage(m, view, kTestTexts, &error));
    EXPECT_TRUE(error.startsWith("ERRNO:20200718_103601,Msg:")) << error.toStdString();
    // Refusal has to come before the first call on the view, or the frame would be left half
    // changed.
    EXPECT_TRUE(view.calls.isEmpty());
  }
}

}  // namespace
