// The octet edits of an IPv4 address: which keys they take and where the focus goes.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "ports/ui/NetPortDialog.h"
#include "core/ui/IpInputHelper.h"

// Shows a real window with four edits and sends key events to whichever has the focus, so the
// tests see both the filtering and the moves from octet to octet.
class IpInputHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    for (auto*& edit : edits_) {
      edit = new QLineEdit(&window_);
      layout->addWidget(edit);
    }
    // The helper takes the four edits in order, so they must exist by now, and they are hooked
    // before any key is sent.
    helper_ = new IpInputHelper(edits_[0], edits_[1], edits_[2], edits_[3], &window_);
    helper_->HookEdits();
    window_.show();
    window_.activateWindow();
    // Lets the window activation be handled first; until the window is active, an edit does not
    // report the focus.
    QApplication::processEvents();
    Focus(0);
  }
  void Focus(int index) {
    edits_[static_cast<size_t>(index)]->setFocus();
    QApplication::processEvents();
  }
  // Types into the focused edit the way a keyboard does.
  static void Type(const QString& text, int key = 0) {
    for (QChar ch : text) {
      // Looked up anew for each character, since the one before may have moved the focus. That is
      // how "1.2.3." spreads over three edits.
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      // The character's own code serves as the key unless one is given. Backspace needs that,
      // because its text is 0x08 but its key is Qt::Key_Backspace.
      QKeyEvent press(QEvent::KeyPress, key != 0 ? key : ch.unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, key != 0 ? key : ch.unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &release);
    }
  }
  // Gives -1 when none of the four has the focus, and passes over an entry set to null after its
  // edit was deleted.
  int FocusedIndex() const {
    for (size_t i = 0; i < edits_.size(); ++i)
      if (edits_[i] != nullptr && edits_[i]->hasFocus()) return static_cast<int>(i);
    return -1;
  }

  QWidget window_;
  std::array<QLineEdit*, 4> edits_{};
  IpInputHelper* helper_ = nullptr;
};

TEST_F(IpInputHelperTest, OctetsTakeThreeCharactersEach) {
  // A plain QLineEdit allows 32767 characters, so the limit of 3 comes from the helper.
  for (QLineEdit* edit : edits_) EXPECT_EQ(edit->maxLength(), 3);
}

TEST_F(IpInputHelperTest, DigitsAndBackspacePassOtherCharactersAreSwallowed) {
  ASSERT_EQ(FocusedIndex(), 0) << "the window must take the focus for these key tests";
  // The letter, the hyphen and the space are dropped on the way, which leaves "12" and keeps the
  // focus in the first octet.
  Type(QStringLiteral("1a-2 "));
  EXPECT_EQ(edits_[0]->text(), u"12");
  Type(QString(QChar(0x08)), Qt::Key_Backspace);
  EXPECT_EQ(edits_[0]->text(), u"1");
  EXPECT_EQ(FocusedIndex(), 0);
}

TEST_F(IpInputHelperTest, DotMovesToTheNextOctetAndIsSwallowed) {
  Type(QStringLiteral("10."));
  EXPECT_EQ(edits_[0]->text(), u"10");
  EXPECT_EQ(FocusedIndex(), 1);
  // Typing begins in the second octet: 1, 2 and 3 land in the second, third and fourth, and the
  // last dot has nowhere to go.
  Type(QStringLiteral("1.2.3."));
  EXPECT_EQ(edits_[1]->text(), u"1");
  EXPECT_EQ(edits_[2]->text(), u"2");
  EXPECT_EQ(edits_[3]->text(), u"3");
  EXPECT_EQ(FocusedIndex(), 3) << "a dot in the fourth octet does nothing";
}

TEST_F(IpInputHelperTest, FullOctetMovesOnByItself) {
  Type(QStringLiteral("19"));
  EXPECT_EQ(FocusedIndex(), 0);
  Type(QStringLiteral("2"));
  EXPECT_EQ(edits_[0]->text(), u"192");
  EXPECT_EQ(FocusedIndex(), 1);
  // Nine digits without a dot: 168 fills the second octet, 010 the third and 255 the fourth, where
  // the focus stays.
  Type(QStringLiteral("168010255"));
  EXPECT_EQ(edits_[3]->text(), u"255");
  EXPECT_EQ(FocusedIndex(), 3);
}

TEST_F(IpInputHelperTest, FocusSkipsNothingAndStopsAtAnEditThatCannotTakeIt) {
  // The disabled second edit is not jumped over in favour of the third: the focus stays where it
  // was until the edit is enabled again.
  edits_[1]->setEnabled(false);
  Type(QStringLiteral("."));
  EXPECT_EQ(FocusedIndex(), 0);
  edits_[1]->setEnabled(true);
  Type(QStringLiteral("."));
  EXPECT_EQ(FocusedIndex(), 1);
}

TEST_F(IpInputHelperTest, TextSetWithoutFocusOrPastedIsNotFiltered) {
  // Neither setText nor insert sends a key event, so the key filter does not see these characters.
  edits_[2]->setText(QStringLiteral("abc"));
  EXPECT_EQ(edits_[2]->text(), u"abc");
  EXPECT_EQ(FocusedIndex(), 0) << "a full octet moves on only when it has the focus";
  edits_[0]->insert(QStringLiteral("9x"));
  EXPECT_EQ(edits_[0]->text(), u"9x");
}

// A dying edit still sends its focus and hide events through the filter.
TEST_F(IpInputHelperTest, AnEditDestroyedWithTheFocusDropsOutOfTheRow) {
  Focus(1);
  delete edits_[1];
  // FocusedIndex reads this array, so the pointer to the deleted edit must not stay in it.
  edits_[1] = nullptr;
  Focus(0);
  Type(QStringLiteral("12."));
  EXPECT_EQ(edits_[0]->text(), u"12");
  EXPECT_EQ(FocusedIndex(), 0) << "the octet after the first is gone";
  Focus(2);
  // The rest of the row still works: the x is swallowed and the dot moves on from the third octet
  // to the fourth.
  Type(QStringLiteral("7x."));
  EXPECT_EQ(edits_[2]->text(), u"7");
  EXPECT_EQ(FocusedIndex(), 3);
}

TEST(IpInputHelperKeys, KeyRuleTable) {
  // Declared before the helper, so the edits outlive it when the locals are destroyed in reverse
  // order.
  QLineEdit a, b, c, d;
  IpInputHelper helper(&a, &b, &c, &d);
  // The flag says whether the key may reach the edit. The dot is false too, since it only moves
  // the focus and is not text.
  const std::pair<QChar, bool> keys[] = {{u'0', true}, {u'9', true}, {QChar(0x08), true}, {u'.', false},
                                         {u'a', false}, {u'-', false}, {u' ', false}, {u',', false}};
  for (const auto& [key, kept] : keys) EXPECT_EQ(helper.EditKeyPress(&a, key), kept) << int(key.unicode());
}

TEST(NetDialogPortKeys, OnlyDigitsAndBackspace) {
  const std::pair<QChar, bool> keys[] = {{u'0', true}, {u'9', true}, {QChar(0x08), true}, {u'.', false}, {u'x', false}};
  // The rule is called on the class, so no dialog has to be built.
  for (const auto& [key, kept] : keys)
    EXPECT_EQ(ports::ui::NetPortDialog::CheckImportNumber(key), kept) << int(key.unicode());
}
