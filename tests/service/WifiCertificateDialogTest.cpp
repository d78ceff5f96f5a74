// The certificate dialog offscreen: the rows of the security type, the server
// settings read as it shows and written by Set, and the download type switch.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"
#include "ServiceTestEnv.h"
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

// The line fails under a question of the read as the dialog shows: it is said
// once, nothing more is asked, a field not read shows nothing, and the port is
// closed.
struct LostServerReadCase {
  const char* name;
  const char* model;
  int protocolMode;
  QByteArray write;  // the question the line fails under
  QString notAsked;  // the question after it
  bool textReader;   // a text question opens the port again once
};

// clang-format off
// Made when the tests register, after the command constants of other files.
std::vector<LostServerReadCase> LostServerReadCases() {
  return {
      {"TextUserName", "Arvel A4-R", 2, printer::BuildGetValCmd(printer::CmdName_wlan_eap_username), "getval wlan_key",
       true},
      {"KeyUserName", "Cassum C7-W", 1,
       printer::BuildKeyHeader(printer::KeyVerbGet, 1, printer::KeyNo_wlan_eap_username, printer::KeyTextSize),
       "getkey 0x007D/32", false},
  };
}
// clang-format on

class LostServerRead : public CertificateDialog,
                       public ::testing::WithParamInterface<std::tuple<LostServerReadCase, testenv::LineFault>> {};

TEST_P(LostServerRead, IsSaidOnceAndAsksNothingMore) {
  const auto& [c, fault] = GetParam();
  Start(QLatin1String(c.model), c.protocolMode);
  ASSERT_EQ(service::WriteEapServerSettings(testenv::ContextServiceEnv(), service::kEapPeap, {"Alice", "Pass1234", ""}),
            service::EapWrite::Written);
  dialogs.Clear();
  sim->Log().Clear();
  testenv::ArmAtQuestion(*sim, fault, c.write);
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    // A flood after a key value of known size is met by the next question.
    if (!(fault.afterTheAnswer && !c.textReader)) {
      EXPECT_EQ(Child<QLineEdit>(d, "txtUsername")->text(), QString());
    }
    EXPECT_EQ(Child<QLineEdit>(d, "txtPassword")->text(), QString());
    return 0;
  });
  service::ui::ShowWifiCertificateDialog(nullptr, service::kEapPeap);

  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  if (fault.reopenRefused && c.textReader)
    EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
  else
    EXPECT_EQ(boxes.front(), core::Language().errReadData);
  if (!(fault.afterTheAnswer && !c.textReader)) {
    EXPECT_FALSE(TakeFrames().contains(c.notAsked));
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostServerRead, ::testing::ValuesIn(testenv::UnderLineFaults(LostServerReadCases())),
                         testenv::CaseAndFaultName());

}  // namespace
