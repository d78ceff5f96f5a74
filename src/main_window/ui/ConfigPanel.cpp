#include "main_window/ui/ConfigPanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "core/ui/NamedWidget.h"

namespace mainwindow {

namespace {

// The configuration pages in tab order.
constexpr std::array kPages = {"tabComSet", "tabComSet2", "tabOtherA", "tabRS232", "tabNet", "tabV6", "tabBT",
                               "tabWifi", "tabZPL", "tabDPL", "tabIntelligentVar", "tabRfidTest", "TabSN"};

}  // namespace

ConfigPanel::ConfigPanel(QWidget* parent) : WorkPanel(QStringLiteral("pnlConfig"), parent) {
  stbSS = new QTabWidget(this);
  stbSS->setObjectName(QStringLiteral("stbSS"));
  for (const char* name : kPages) {
    auto* page = new QWidget(stbSS);
    page->setObjectName(QLatin1String(name));
    stbSS->addTab(page, QString());
  }
  // Every page's tab stays readable: the tab bar is as wide as its tabs, never scrolled.
  stbSS->setUsesScrollButtons(false);
  stbSS->setElideMode(Qt::ElideNone);
  Content()->addWidget(stbSS, 1);

  auto* buttons = new QHBoxLayout;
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
  btnMore->setFixedWidth(btnMore->sizeHint().height());
  btnAdvancedSettings->hide();  // factory mode, for the models that have it
  for (QPushButton* button : {btnRTC, btnScreen, btnAdvancedSettings}) button->setEnabled(false);
  buttons->addWidget(btnRTC);
  buttons->addStretch();
  for (QPushButton* button : {btnGet, btnSet, btnLoad, btnSave, btnScreen, Button9, btnAdvancedSettings, btnMore})
    buttons->addWidget(button);
  Content()->addLayout(buttons);
}

void ConfigPanel::KeepEveryTabReadable() {
  stbSS->setMinimumWidth(0);
  stbSS->setMinimumWidth(stbSS->minimumSizeHint().width());
}

}  // namespace mainwindow
