#pragma once
// The model apply of a test window: every page widget under the window loads
// what follows the model, in the order the pages are read, as the main window's
// parts do for the program.
#include <QWidget>

#include "config_pages/ui/BluetoothPageWidget.h"
#include "config_pages/ui/CommonPageWidget.h"
#include "config_pages/ui/DplPageWidget.h"
#include "config_pages/ui/EthernetPageWidget.h"
#include "config_pages/ui/MediaPageWidget.h"
#include "config_pages/ui/OtherPageWidget.h"
#include "config_pages/ui/SerialPageWidget.h"
#include "config_pages/ui/WifiPageWidget.h"

// The page widgets declare no meta-object of their own, so they are told
// apart by their C++ type.
template <typename... Pages>
void ApplyModelToPagesOf(QWidget* root) {
  const QList<QWidget*> widgets = root->findChildren<QWidget*>();
  const auto apply = [&widgets]<typename Page>(Page*) {
    for (QWidget* widget : widgets)
      if (auto* page = dynamic_cast<Page*>(widget)) page->ApplyModel();
  };
  (apply(static_cast<Pages*>(nullptr)), ...);
}

inline void ApplyModelToPages(QWidget* root) {
  using namespace config::ui;
  ApplyModelToPagesOf<CommonPageWidget, MediaPageWidget, DplPageWidget, SerialPageWidget, BluetoothPageWidget,
                      EthernetPageWidget, WifiPageWidget, OtherPageWidget>(root);
}
