// TQeltVar and the canonical name against the stand-in companion command library.
#include <QLibrary>

#include "QeltFixture.h"
#include "core/CommandsDll.h"
#include "models/CanonicalName.h"

namespace {

class CompanionTest : public QeltFixture {
 protected:
  // The base SetUp has to run first, because it makes the environment behind GlobalVar. fake_ then
  // loads the same library file that was bound, so the tests can call its Fake_ functions
  // directly.
  void SetUp() override {
    QeltFixture::SetUp();
    ASSERT_TRUE(GlobalVar->Cmds().Bind(QStringLiteral(FAKE_CMDS_FULL)));
    fake_.setFileName(QStringLiteral(FAKE_CMDS_FULL));
    ASSERT_TRUE(fake_.load());
    reinterpret_cast<void (*)()>(fake_.resolve("Fake_Reset"))();
  }
  QString CallLog() { return QString::fromLatin1(reinterpret_cast<const char* (*)()>(fake_.resolve("Fake_CallLog"))()); }

  QLibrary fake_;
};

TEST_F(CompanionTest, TheLibraryRenamesTheCanonicalName) {
  const QString oem = CatalogText(QStringLiteral("GetOemModelName01"));
  const QString base = CatalogText(QStringLiteral("GetBaseModelName01"));
  QString result;
  CanonicalPrinterName(oem, 1, result);
  EXPECT_EQ(result, QStringLiteral("Mapped-") + base);  // the library is asked with the base name
  CanonicalPrinterName(QString(), 2, result);
  EXPECT_EQ(result, QStringLiteral("Mapped-"));
}

TEST_F(CompanionTest, VersionProbeRunsOnlyInDebugMode) {
  // Nothing has switched DebugMode on yet, so this first probe must leave no open call in the log.
  Qelt().DebugProbeVersion();
  EXPECT_FALSE(CallLog().contains(QLatin1String("Cmds_OpenPort")));
  GlobalVar->DebugMode = true;
  Qelt().DebugProbeVersion();
  GlobalVar->DebugMode = false;
  const QString log = CallLog();
  EXPECT_TRUE(log.contains(QLatin1String("Cmds_OpenPort(0)")));
  // The log holds the written bytes raw, so the command's CR LF comes before the closing
  // parenthesis.
  EXPECT_TRUE(log.contains(QStringLiteral("Cmds_WriteData(\x1b\x1c& V1 getval \"version\"\r\n)"))) << log.toStdString();
}

}  // namespace
