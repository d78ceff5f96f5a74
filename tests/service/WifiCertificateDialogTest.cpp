// The certificate dialog offscreen: the rows of the security type, the server
// settings read as it shows and written by Set, and the download type switch.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "service/WifiServerSettings.h"
#include "service/ui/WifiCertificateDialog.h"

namespace {

using service::ui::WifiCertificateDialog;

class CertificateDialog : public LanguageWorld {
 protected:
  template <typename T>
  static T* Child(QDialog& d, const char* name) {
    T* child = d.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
};

TEST_F(CertificateDialog, IdentityReadOnShowAndWrittenBySet) {
  Start(QStringLiteral("Arvel A4-R"), 2);
  sim->Printer().SetText("wlan_eap_identify", "old@corp");
  sim->Log().Clear();
  bool shown = false;
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(Child<QLineEdit>(d, "txtDomain")->text(), QStringLiteral("old@corp"));
    EXPECT_TRUE(Child<QLineEdit>(d, "txtUsername")->isHidden());
    EXPECT_FALSE(Child<QGroupBox>(d, "grpCertificateDownload")->isHidden());
    EXPECT_TRUE(Child<QGroupBox>(d, "grpDownloadPem")->isHidden());
    Child<QComboBox>(d, "cmbDownloadType")->setCurrentIndex(1);
    EXPECT_TRUE(Child<QGroupBox>(d, "grpCertificateDownload")->isHidden());
    EXPECT_EQ(Child<QLineEdit>(d, "txtcertPassword")->echoMode(), QLineEdit::Password);
    Child<QLineEdit>(d, "txtDomain")->setText(QStringLiteral("new@corp"));
    Child<QPushButton>(d, "btnSet")->click();
    return 0;
  });
  service::ui::ShowWifiCertificateDialog(nullptr, service::kEapTls);
  EXPECT_TRUE(shown);
  EXPECT_EQ(TakeFrames(), (QStringList{"getval wlan_eap_identify", "setval wlan_eap_identify new@corp",
                                       "setkey 0x009F/1=01 z1"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(CertificateDialog, PeapShowsUserNameAndPassword) {
  Start(QStringLiteral("Arvel A4-R"), 2);
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    EXPECT_FALSE(Child<QLineEdit>(d, "txtUsername")->isHidden());
    EXPECT_EQ(Child<QLineEdit>(d, "txtPassword")->text(), QStringLiteral("simpass123"));
    EXPECT_TRUE(Child<QLineEdit>(d, "txtDomain")->isHidden());
    return 0;
  });
  EXPECT_FALSE(service::ui::ShowWifiCertificateDialog(nullptr, service::kEapPeap));  // nothing set
}

// The PEAP password goes to the network key the Wi-Fi page writes too: the
// page is told, so that its next Set does not put its own key back.
TEST_F(CertificateDialog, APeapSetTellsThatTheNetworkKeyWasWritten) {
  Start(QStringLiteral("Arvel A4-R"), 2);
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    Child<QLineEdit>(d, "txtUsername")->setText(QStringLiteral("worker"));
    Child<QLineEdit>(d, "txtPassword")->setText(QStringLiteral("peapSecret9"));
    Child<QPushButton>(d, "btnSet")->click();
    return 0;
  });
  EXPECT_TRUE(service::ui::ShowWifiCertificateDialog(nullptr, service::kEapPeap));
  EXPECT_EQ(sim->Printer().Text("wlan_key"), std::optional<QByteArray>("peapSecret9"));
}

}  // namespace
