/*
 * Checks the widgets that depend on the current language: the filling of the language list, the
 * size of its combo box and the font put on a window's controls. The inputs are the fields of
 * core::Language(), which the tests set before each call because the functions read them from
 * there and not from arguments. The list may also come from a language file in the test
 * environment.
 */
#include "core/ui/LanguageWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/CurrentLanguage.h"
#include "core/ui/LanguageCombo.h"
#include "support/TestEnv.h"

namespace {

struct ComboCase {
  const char16_t* list;
  const char* fileNames;  // "cbbLanguageList" of the current language, or nullptr for none
  QStringList expected;
};

class FillLanguageComboTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(FillLanguageComboTest, AddsEveryPieceAndSelectsNothing) {
  testenv::TestEnv env;
  const ComboCase& c = GetParam();
  // The file name joins the base name and the language id set below, and the section is the id
  // again, so all three have to agree for the entry to be found.
  if (c.fileNames)
    env.WriteProgramFile("UtilityLanguage_1033.ini", QByteArray("[1033]\ncbbLanguageList=") + c.fileNames);
  core::Language().langId = "1033";
  core::Language().langFileName = "UtilityLanguage.ini";
  QComboBox combo;
  combo.addItems({"old", "items"});
  // An old selection and old entries are there to show that filling removes both: the index has to
  // end at -1.
  combo.setCurrentIndex(1);
  core::FillLanguageCombo(&combo, QString::fromUtf16(c.list));
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  EXPECT_EQ(items, c.expected);
  EXPECT_EQ(combo.currentIndex(), -1);
}

// A list that is not empty wins over the file, and an empty one reads the file. With neither, one
// empty entry remains, because splitting an empty text gives one empty piece; for the same reason
// a trailing comma adds an entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillLanguageComboTest,
    ::testing::Values(ComboCase{u"English,,Polski", nullptr, {"English", "", "Polski"}},
                      ComboCase{u"\u7b80\u4f53\u4e2d\u6587,English", "ignored", {QString::fromUtf8("简体中文"), "English"}},
                      ComboCase{u"English,", nullptr, {"English", ""}},
                      ComboCase{u"", "Deutsch,English", {"Deutsch", "English"}},
                      ComboCase{u"", nullptr, {""}}));

// Once shown, the language list is as large as a plain combo box with the same
// entries, whichever scripts they are written in.
class LanguageComboTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(LanguageComboTest, ShownItHasTheSizeOfAPlainComboWithItsEntries) {
  // Skipping empty parts makes the first case a combo box with no entries at all, not one with an
  // empty entry.
  const QStringList entries = QString::fromUtf16(GetParam()).split(u',', Qt::SkipEmptyParts);
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* languages = new core::LanguageCombo(&window);
  auto* plain = new QComboBox(&window);
  for (QComboBox* combo : {static_cast<QComboBox*>(languages), plain}) {
    combo->addItems(entries);
    // Aligned left, a combo box keeps its own width. Without that the column would stretch both to
    // the same width and the last comparison would prove nothing.
    column->addWidget(combo, 0, Qt::AlignLeft);
  }
  window.show();
  // The layout sets the sizes once the window is shown and its events have run.
  QCoreApplication::processEvents();
  EXPECT_EQ(languages->sizeHint(), plain->sizeHint());
  EXPECT_EQ(languages->minimumSizeHint(), plain->minimumSizeHint());
  EXPECT_EQ(languages->size(), plain->size());
}

INSTANTIATE_TEST_SUITE_P(Entries, LanguageComboTest,
                         ::testing::Values(u"",  //
                                           u"English,Polski",
                                           u"\u7b80\u4f53\u4e2d\u6587,English,\u7e41\u9ad4\u4e2d\u6587,Fran\u00e7ais,"
                                           u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439,\u65e5\u672c\u8a9e,"
                                           u"\ud55c\uad6d\uc5b4"));

// A button subclass, as a bitmap button is.
class BitmapButton : public QPushButton {};

class ApplyLanguageFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initial_ = QFont(QStringLiteral("Serif"), 8);
    owner_.setFont(initial_);
    unit_ = Add<QLabel>("lblUnit");
    slider_ = Add<QSlider>("sldOwnFont");
    // A font of its own, unlike the owner's, shows whether the call touches a control it should
    // leave. The slider is therefore kept out of taking_.
    slider_->setFont(QFont(QStringLiteral("Monospace"), 7));
    panel_ = Add<QFrame>("pnlInner");
    // A child of the panel and not of the owner, so the font has to reach below the first level.
    nested_ = new QLineEdit(panel_);
    taking_ = {Add<QLabel>("lblName"), Add<BitmapButton>("btnBitmap"), Add<QPushButton>("btnSet"),
               Add<QTreeWidget>("lvFonts"), Add<QGroupBox>("grpPort"), Add<QLineEdit>("txtIP"),
               Add<QTabWidget>("pagecA"), Add<QRadioButton>("rdoMM"), Add<QCheckBox>("chkRecycle"),
               Add<QComboBox>("cbbLanguageList"), Add<QTextEdit>("rtTestText"), panel_, nested_};
  }
  template <typename W>
  W* Add(const char* name) {
    W* widget = new W();
    widget->setParent(&owner_);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
  }

  // Owns the widgets below through Qt's parent links, so the plain pointers stay valid as long as
  // it does.
  QWidget owner_;
  QFont initial_;
  QLabel* unit_ = nullptr;
  QSlider* slider_ = nullptr;
  QFrame* panel_ = nullptr;
  QLineEdit* nested_ = nullptr;
  std::vector<QWidget*> taking_;
};

TEST_F(ApplyLanguageFontTest, PutsTheFontOnTheOwnerAndItsControls) {
  core::Language().fontName = "Courier";
  core::Language().fontSize = "14";
  core::Language().fontCharset = "134";
  core::ApplyLanguageFont(&owner_);
  EXPECT_EQ(owner_.font().family(), "Courier");
  EXPECT_EQ(owner_.font().pointSize(), 14);
  for (QWidget* w : taking_) {
    EXPECT_EQ(w->font().family(), "Courier") << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 14) << w->objectName().toStdString();
  }
  // The label was given no font of its own and would inherit Courier from the owner, so keeping
  // Serif at 8 takes a deliberate step in the call.
  EXPECT_EQ(unit_->font().family(), initial_.family()) << "lblUnit keeps its font";
  EXPECT_EQ(unit_->font().pointSize(), 8);
  EXPECT_EQ(slider_->font().family(), "Monospace") << "other controls are not touched";
  EXPECT_EQ(slider_->font().pointSize(), 7);
}

// Name and size are judged apart. An empty name and the size "big" change nothing; then "Courier"
// is taken while the size "0" is refused and 8 points remain.
TEST_F(ApplyLanguageFontTest, MissingOrBadValuesKeepThatProperty) {
  core::Language().fontName = "";
  core::Language().fontSize = "big";
  core::ApplyLanguageFont(&owner_);
  EXPECT_EQ(taking_.front()->font().family(), initial_.family());
  EXPECT_EQ(taking_.front()->font().pointSize(), 8);
  core::Language().fontName = "Courier";
  core::Language().fontSize = "0";
  core::ApplyLanguageFont(&owner_);
  EXPECT_EQ(taking_.front()->font().family(), "Courier");
  EXPECT_EQ(taking_.front()->font().pointSize(), 8);
}

}  // namespace
