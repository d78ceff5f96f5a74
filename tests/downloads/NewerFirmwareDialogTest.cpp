// The newer-firmware window hands only web links to the desktop.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include <QDialog>
#include <QPushButton>

#include "parts/downloads/FirmwareParts.h"
#include "downloads/ui/NewerFirmwareDialog.h"
#include "main_window/ui/DialogOpeners.h"
#include "platform/ui/ModalRunner.h"
#include "DownloadsFixture.h"

namespace {

// Checks which links reach the desktop by making a recording slot the QDesktopServices handler for
// several schemes, so a link is noted instead of opened. One test drives the window directly over
// a table of links, and the other opens it by name with a version and link and inspects it from a
// modal handler.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TEST(NewerFirmwareDialog, OpensOnlyHttpAndHttpsLinks) {
  UrlRecorder recorder;
  // The schemes that must be refused get the recorder too, so one wrongly passed on is counted and
  // not launched.
  for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "Open");
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {{"https://fw.example/K3", true}, {"http://fw.example/K3", true}, {"file:///bin/sh", false},
               {"ftp://fw.example/K3", false},   {"javascript:alert(1)", false}, {"", false}};
  for (const Case& c : cases) {
    recorder.opened.clear();
    downloads::NewerFirmwareDialog dialog(nullptr, kTestTexts);
    dialog.SetLatestVersion("9.8.7", QString::fromLatin1(c.link));
    EXPECT_EQ(dialog.pnlVer->text(), "<Lang_All_00210068_11>");
    EXPECT_EQ(dialog.btnDownPrtFwVer->isEnabled(), c.opens) << c.link;
    // Calling the slot directly gets past the disabled button, whose click() would do nothing, so
    // the slot's own refusal is tested.
    dialog.btnDownPrtFwVerClick();
    EXPECT_EQ(recorder.opened.size(), c.opens ? 1 : 0) << c.link;
  }
  // Handlers are application-wide, while the recorder is local to this test.
  for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST(NewerFirmwareDialog, TheSystemPanelsCheckOpensItWithTheNewestVersionAndLink) {
  downloads::RegisterFirmwareParts();
  bool linkEnabled = false;
  QString name;
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    // Values are copied out while the dialog is surely alive and checked after the opener returns.
    name = dialog.objectName();
    linkEnabled = dialog.findChild<QPushButton*>(QStringLiteral("btnDownPrtFwVer"))->isEnabled();
    return 0;
  });
  EXPECT_TRUE(mainwindow::Openers().OpenWithTexts(QStringLiteral("TfrmCheckPrtFwVer"), nullptr,
                                                  {QStringLiteral("9.8.7"), QStringLiteral("https://fw.example/K3")}));
  EXPECT_EQ(name, QStringLiteral("frmCheckPrtFwVer"));
  EXPECT_TRUE(linkEnabled);
}

}  // namespace

#include "NewerFirmwareDialogTest.moc"
