/*
 * Builds the tab control with its empty named pages and, below it, a row of buttons that can be
 * laid out in two ways. The widgets are made once as children of the panel; ArrangeButtonRow only
 * takes the row's layout apart and fills it again. The constructor ends with the ungrouped form,
 * so the row is filled from the start.
 */
#include "main_window/ui/ConfigPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "core/ui/NamedWidget.h"

namespace mainwindow {

namespace {

// The configuration pages in tab order.
constexpr std::array kPages = {"tabComSet", "tabComSet2", "tabOtherA", "tabRS232", "tabNet", "tabV6", "tabBT",
                               "tabWifi", "tabZPL", "tabDPL", "tabIntelligentVar", "tabRfidTest", "TabSN"};

constexpr int kButtonHeight = 31;
constexpr int kSeparatorWidth = 2;
constexpr int kGroupCaptionIndent = 15;

// Empties a layout of its items and nested layouts; the widgets stay with their parent.
void Clear(QLayout* layout) {
  // Taking item 0 moves the rest down, so the loop ends when the layout is empty. A nested layout
  // is its own item: it is emptied first, then deleted with the item.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QLayout* nested = item->layout()) Clear(nested);
    delete item;
  }
}

// A caption over a pair of buttons.
QVBoxLayout* Group(QLabel* caption, QPushButton* first, QPushButton* second) {
  // The layout has no parent yet; the row takes ownership when the caller adds it.
  auto* group = new QVBoxLayout;
  group->addWidget(caption);
  auto* pair = new QHBoxLayout;
  pair->addWidget(first);
  pair->addWidget(second);
  group->addLayout(pair);
  return group;
}

}  // namespace

ConfigPanel::ConfigPanel(QWidget* parent) : WorkPanel(QStringLiteral("pnlConfig"), parent) {
  stbSS = new QTabWidget(this);
  stbSS->setObjectName(QStringLiteral("stbSS"));
  // Captions are left empty here; the object name is what identifies a page until its text is set.
  for (const char* name : kPages) {
    auto* page = new QWidget(stbSS);
    page->setObjectName(QLatin1String(name));
    stbSS->addTab(page, QString());
  }
  // Every page's tab stays readable: the tab bar is as wide as its tabs, never scrolled.
  stbSS->setUsesScrollButtons(false);
  // Without elision or scroll buttons the tab bar's minimum size covers the full captions, which
  // KeepEveryTabReadable relies on.
  stbSS->setElideMode(Qt::ElideNone);
  Content()->addWidget(stbSS, 1);
  btnGet = core::Named<QPushButton>("btnGet", this);
  btnSet = core::Named<QPushButton>("btnSet", this);
  btnLoad = core::Named<QPushButton>("btnLoad", this);
  btnSave = core::Named<QPushButton>("btnSave", this);
  Button9 = core::Named<QPushButton>("Button9", this);
  btnRTC = core::Named<QPushButton>("btnRTC", this);
  btnScreen = core::Named<QPushButton>("btnScreen", this);
  btnAdvancedSettings = core::Named<QPushButton>("btnAdvancedSettings", this);
  btnMore = core::Named<QPushButton>("btnMore", this);
  btnMore->setText(QStringLiteral("+"));
  // The width is taken from the hinted height to make a small, roughly square button; the text is
  // set first because the hint depends on it.
  btnMore->setFixedWidth(btnMore->sizeHint().height());
  btnAdvancedSettings->hide();  // factory mode, for the models that have it
  for (QPushButton* button : {btnRTC, btnScreen, btnAdvancedSettings}) button->setEnabled(false);
  for (QPushButton* button : {btnSet, btnGet, btnLoad, btnSave, btnScreen, btnRTC, Button9, btnAdvancedSettings})
    button->setFixedHeight(kButtonHeight);
  Label35 = core::Named<QLabel>("Label35", this);
  Label36 = core::Named<QLabel>("Label36", this);
  for (QLabel* caption : {Label35, Label36}) caption->setIndent(kGroupCaptionIndent);
  Panel4 = core::Named<QFrame>("Panel4", this);
  Panel4->setFrameShape(QFrame::VLine);
  Panel4->setFixedWidth(kSeparatorWidth);
  buttonRow_ = new QHBoxLayout;
  Content()->addLayout(buttonRow_);
  // Must come after all the buttons, captions and the separator exist, since the arrangement uses
  // every one of them.
  ArrangeButtonRow(false);
}

void ConfigPanel::ArrangeButtonRow(bool grouped) {
  // Emptying first also drops the group layouts of an earlier grouped arrangement, so the method
  // can be called repeatedly and in either direction.
  Clear(buttonRow_);
  // In the ungrouped form these three are in no layout, so they must be hidden or they would stay
  // drawn at their old place.
  for (QWidget* grouping :
       {static_cast<QWidget*>(Label35), static_cast<QWidget*>(Label36), static_cast<QWidget*>(Panel4)})
    grouping->setVisible(grouped);
  buttonRow_->addWidget(btnRTC);
  buttonRow_->addStretch();
  if (grouped) {
    buttonRow_->addLayout(Group(Label35, btnLoad, btnSave));
    buttonRow_->addWidget(Panel4);
    buttonRow_->addLayout(Group(Label36, btnGet, btnSet));
  } else {
    for (QPushButton* button : {btnSet, btnGet, btnLoad, btnSave}) buttonRow_->addWidget(button);
  }
  // A group is a caption above its buttons, so bottom alignment puts these level with the button
  // pairs and not with the captions.
  for (QPushButton* button : {btnScreen, Button9, btnAdvancedSettings, btnMore})
    buttonRow_->addWidget(button, 0, Qt::AlignBottom);
}

void ConfigPanel::KeepEveryTabReadable() {
  stbSS->setMinimumWidth(0);
  // Measured from the tab texts as they are now, so call this after the captions change. The value
  // replaces the old minimum, so shorter captions can lower it.
  stbSS->setMinimumWidth(stbSS->minimumSizeHint().width());
}

}  // namespace mainwindow
