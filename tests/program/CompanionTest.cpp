// The companion calls, the message queue and the canonical name against the
// stand-in companion command library.
#include <QLibrary>

#include "ProgramLayerFixture.h"
#include "catalog/CanonicalName.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/ProgramEnvironment.h"
#include "program/CompanionCalls.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace {

using namespace catalog;

class CompanionTest : public ProgramLayerFixture {
 protected:
  void SetUp() override {
    ProgramLayerFixture::SetUp();
    ASSERT_TRUE(core::Context().Get<core::CommandsLibrary>().Bind(QStringLiteral(FAKE_CMDS_FULL)));
    fake_.setFileName(QStringLiteral(FAKE_CMDS_FULL));
    ASSERT_TRUE(fake_.load());
    // resolve returns an untyped pointer, so the signature written in the cast must match the
    // library's export; the compiler can't check it.
    reinterpret_cast<void (*)()>(fake_.resolve("Fake_Reset"))();
  }
  QString CallLog() {
    return QString::fromLatin1(reinterpret_cast<const char* (*)()>(fake_.resolve("Fake_CallLog"))());
  }

  QLibrary fake_;
};

TEST_F(CompanionTest, TheLibraryRenamesTheCanonicalName) {
  const QString oem = CatalogText(QStringLiteral("GetOemModelName01"));
  const QString base = CatalogText(QStringLiteral("GetBaseModelName01"));
  QString result;
  const PrinterNameTransform transform = CompanionNameTransform(core::Context().Get<core::CommandsLibrary>());
  CanonicalPrinterName(oem, 1, result, transform);
  EXPECT_EQ(result, QStringLiteral("Mapped-") + base);  // the library is asked with the base name
  // An empty name is still passed to the library, so just its prefix comes back.
  CanonicalPrinterName(QString(), 2, result, transform);
  EXPECT_EQ(result, QStringLiteral("Mapped-"));
}

TEST_F(CompanionTest, VersionProbeRunsOnlyInDebugMode) {
  program::DebugProbeVersion(core::Context().Get<core::CommandsLibrary>());
  EXPECT_FALSE(CallLog().contains(QLatin1String("Cmds_OpenPort")));
  core::Environment().debugMode = true;
  program::DebugProbeVersion(core::Context().Get<core::CommandsLibrary>());
  // The environment is shared, so debug mode is switched off before the checks and does not leak
  // into later tests.
  core::Environment().debugMode = false;
  const QString log = CallLog();
  EXPECT_TRUE(log.contains(QLatin1String("Cmds_OpenPort(0)")));
  EXPECT_TRUE(log.contains(QStringLiteral("Cmds_WriteData(\x1b\x1c& V1 getval \"version\"\r\n)"))) << log.toStdString();
}

TEST_F(CompanionTest, RegisteredCallbacksReachThePortStateAndTheQueue) {
  auto isPortOpen = reinterpret_cast<std::int32_t (*)()>(fake_.resolve("Fake_CallIsPortOpen"));
  EXPECT_EQ(isPortOpen(), -99);  // nothing registered yet
  Queue();
  program::RegisterIoCallbacks(core::Context().Get<core::CommandsLibrary>());
  printer::CurrentSession().SetCompanionPortFlag(0);
  EXPECT_EQ(isPortOpen(), 0);
  printer::CurrentSession().SetCompanionPortFlag(-1);
  // The session flag uses -1 for open, while the callback reports it to the library as 1.
  EXPECT_EQ(isPortOpen(), 1);
  printer::CurrentSession().SetCompanionPortFlag(0);
  // A progress message of the library lands in the queue.
  printer::IoCbCommunicationED(0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Queue().TakeMsgs().size(), 1);
  program::FreeProgramLayerObjects();  // the sink goes with the queue
  // The same call as before the objects were freed. It must neither crash nor reach a queue, so
  // the next count is 0.
  printer::IoCbCommunicationED(0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Queue().TakeMsgs().size(), 0);
}

// Uses the base fixture, as no library is needed. Find only looks an object up and returns null
// while there is none, so the first check does not create the device itself.
TEST_F(ProgramLayerFixture, StartUpMakesTheDeviceObject) {
  EXPECT_EQ(core::Context().Find<printer::PrinterDevice>(), nullptr);
  program::CreateProgramLayerObjects();
  EXPECT_NE(core::Context().Find<printer::PrinterDevice>(), nullptr);
}

}  // namespace
