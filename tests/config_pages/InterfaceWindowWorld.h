/*
 * Puts real page widgets and the configuration area in one window, so that tests click the actual
 * buttons and check the resulting frames, boxes and control texts. OpenWindow() comes first,
 * because it starts the printer and builds the window that the other helpers use. ReadAll() runs
 * the event loop until the area is idle, while SetAll() collects the frames as soon as its click
 * returns. Frames and boxes pile up between steps until a test takes or clears them.
 */
#pragma once
// The configuration area with page 2 and the interface pages (serial,
// Bluetooth, Ethernet, IPv6, Wi-Fi) under one parent, each with its own Read
// and Set buttons, and the window's Read and Set, wired to the flows.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "ConfigWorld.h"
#include "PageModelApply.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/BluetoothPageWidget.h"
#include "config_pages/ui/ConfigArea.h"
#include "config_pages/ui/EthernetPageWidget.h"
#include "config_pages/ui/MediaPageWidget.h"
#include "config_pages/ui/SerialPageWidget.h"
#include "config_pages/ui/WifiPageWidget.h"

class InterfaceWindowWorld : public ConfigWorld {
 protected:
  // The widgets go first, while the world they work against still stands.
  void TearDown() override {
    delete window;
    window = nullptr;
    ConfigWorld::TearDown();
  }

  void OpenWindow(const QString& model, const QStringList& args = {}) {
    Start(model, args);
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    // Stored before BuildWindow(), which runs the hook that reads it.
    model_ = model;
    BuildWindow();
  }

  // A new window on the same printer: every control back at its start.
  void BuildWindow() {
    // Null on the first call, which delete accepts. On later calls, pointers got from Find()
    // dangle and must be looked up again.
    delete window;
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    media = new config::ui::MediaPageWidget(window);
    serial = new config::ui::SerialPageWidget(window);
    bluetooth = new config::ui::BluetoothPageWidget(window);
    ethernet = new config::ui::EthernetPageWidget(window);
    ipv6 = new config::ui::Ipv6PageWidget(window);
    wifi = new config::ui::WifiPageWidget(window);
    area = new config::ui::ConfigArea(window);
    // The element type is spelled out because the pointers have different types and none could be
    // deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{media, serial, bluetooth, ethernet, ipv6, wifi, area})
      layout->addWidget(w);
    area->AttachPageButtons(config::Page::MediaGeometry, media->ReadButton(), media->SetButton());
    area->AttachPageButtons(config::Page::Serial, serial->ReadButton(), serial->SetButton());
    area->AttachPageButtons(config::Page::Bluetooth, bluetooth->ReadButton(), bluetooth->SetButton());
    area->AttachPageButtons(config::Page::Ethernet, ethernet->ReadButton(), ethernet->SetButton());
    area->AttachPageButtons(config::Page::Ipv6, ipv6->ReadButton(), ipv6->SetButton());
    area->AttachPageButtons(config::Page::WiFi, wifi->ReadButton(), wifi->SetButton());
    // Selects model_ again on each run, so a test that switches to another model applies it with
    // ApplyModelToPages() directly.
    config::Hooks().applyPrinterModel = [this] {
      SelectModel(model_);
      ApplyModelToPages(window);
      return true;
    };
    config::Hooks().applyPrinterModel();
  }

  // Clicks Read and waits (in real time, bounded) until both threads ended.
  void ReadAll() {
    area->btnGet->click();
    QElapsedTimer timer;
    timer.start();
    constexpr int kBoundMs = 30000;
    while (area->IsBusy() && timer.elapsed() < kBoundMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // One more pass delivers what was still queued when the area stopped being busy.
    QCoreApplication::processEvents();
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_FALSE(area->IsBusy()) << "the read did not end";
  }

  // Includes frames left from an earlier read, so call TakeFrames() first when the exact list
  // matters.
  QStringList SetAll() {
    area->btnSet->click();
    return Describe(TakeFrames());
  }

  template <typename W>
  W* Find(const char* name) const {
    // A wrong name or control type records a failure and returns null without ending the test.
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Every combo's and edit's text by name: what the pages show.
  QMap<QString, QString> Shown() const {
    QMap<QString, QString> shown;
    // Controls that share an object name collapse into one entry, the last inserted.
    for (const QComboBox* c : window->findChildren<QComboBox*>()) shown.insert(c->objectName(), c->currentText());
    for (const QLineEdit* e : window->findChildren<QLineEdit*>()) shown.insert(e->objectName(), e->text());
    return shown;
  }

  // Leaves the record as it is, so repeated calls agree and older boxes still count until
  // dialogs.Clear().
  QStringList Boxes(platform::MsgIcon icon) const {
    QStringList texts;
    for (const platform::MessageRequest& m : dialogs.Messages())
      if (m.icon == icon) texts << m.text;
    return texts;
  }

  // Owns the pages and the area as their Qt parent. The pointers below are valid until the next
  // BuildWindow() or TearDown().
  QWidget* window = nullptr;
  config::ui::MediaPageWidget* media = nullptr;
  config::ui::SerialPageWidget* serial = nullptr;
  config::ui::BluetoothPageWidget* bluetooth = nullptr;
  config::ui::EthernetPageWidget* ethernet = nullptr;
  config::ui::Ipv6PageWidget* ipv6 = nullptr;
  config::ui::WifiPageWidget* wifi = nullptr;
  config::ui::ConfigArea* area = nullptr;

 private:
  QString model_;
};
