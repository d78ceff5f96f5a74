/*
 * Runs core::CommandsLibrary against real shared objects placed in the test's program folder.
 * Install copies one to the path the program looks in, and Bind, called directly or by way of a
 * ProgramEnvironment, then loads it. FakeControl opens the same file as well, so both handles
 * reach one loaded library, and the test can set its answers and read its log of calls. The tests
 * compare that log and the wrappers' results, including the empty results given when the library
 * or an entry point is missing.
 */
#include "core/CommandsLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <dlfcn.h>

#include <functional>

#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

namespace {

// Partial loads and binds but lacks most entry points, Garbage is a file that is no shared object,
// and None leaves the path empty.
enum class Fake { None, Full, Partial, Garbage };

// The controls the fake library exports besides the entry points. The test
// holds its own reference, so the library outlives the binding under test.
struct FakeControl {
  // If the load fails the handle is null, Symbol then answers null for each control and Log gives
  // an empty text. The function pointers are valid only while this object holds its handle.
  explicit FakeControl(const QString& path) : handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW)) {
    log = reinterpret_cast<const char* (*)()>(Symbol("Fake_CallLog"));
    setPermission = reinterpret_cast<void (*)(std::int32_t)>(Symbol("Fake_SetPermission"));
    setFillToBrim = reinterpret_cast<void (*)(bool)>(Symbol("Fake_SetFillToBrim"));
    callIsPortOpen = reinterpret_cast<std::int32_t (*)()>(Symbol("Fake_CallIsPortOpen"));
  }
  ~FakeControl() {
    // Drops this reference only. The library stays loaded while a CommandsLibrary still has it
    // open.
    if (handle) dlclose(handle);
  }
  void* Symbol(const char* name) const { return handle ? dlsym(handle, name) : nullptr; }
  QString Log() const { return log ? QString::fromUtf8(log()) : QString(); }

  void* handle;
  const char* (*log)() = nullptr;
  void (*setPermission)(std::int32_t) = nullptr;
  void (*setFillToBrim)(bool) = nullptr;
  std::int32_t (*callIsPortOpen)() = nullptr;
};

class CommandsDllTest : public ::testing::Test {
 protected:
  QString LibPath() const { return env_.ProgramDir() + "PrtDll/PrtCommandsDll.so"; }

  // Places a library file where the program looks for it and returns its controls.
  std::unique_ptr<FakeControl> Install(Fake kind) {
    QDir().mkpath(env_.ProgramDir() + "PrtDll");
    switch (kind) {
      case Fake::None: return nullptr;
      case Fake::Garbage: testenv::TestEnv::WriteFile(LibPath(), "not a shared object"); return nullptr;
      case Fake::Full: QFile::copy(QStringLiteral(FAKE_CMDS_FULL), LibPath()); break;
      case Fake::Partial: QFile::copy(QStringLiteral(FAKE_CMDS_PARTIAL), LibPath()); break;
    }
    return std::make_unique<FakeControl>(LibPath());
  }

  // The tests write this before they make the ProgramEnvironment, which hands both values to the
  // library as it starts.
  void WriteOption(const QByteArray& oemCo) {
    testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\nToolType=Norvo\nOemCo=" + oemCo + "\n");
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  // Declared after dialogs_, so it is destroyed before the object it refers to.
  platform::ScopedDialogs scope_{dialogs_};
};

class StartSequenceTest : public CommandsDllTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartSequenceTest, HandsTheRunSettingsOverAndShutsDown) {
  const bool debug = GetParam();
  // Held outside the block below, so the library and its log are still there after the environment
  // has shut down and logged CmdsUnInit.
  auto fake = Install(Fake::Full);
  WriteOption("Norvo_Qelt");
  QString logDir, logFile;
  {
    core::ProgramEnvironment vars(true, debug);
    ASSERT_TRUE(core::Context().Get<core::CommandsLibrary>().IsBound());
    EXPECT_EQ(vars.cmdsDllPath, LibPath());
    EXPECT_TRUE(vars.appIsReady);
    logDir = vars.GetLogDir();
    logFile = vars.GetLogFileName();
  }
  // The whole string is compared, so the order of the calls counts as well as their arguments.
  // Both paths go in through one arg call, which keeps a "%3" inside the first from being taken
  // for a place marker.
  EXPECT_EQ(fake->Log(), QStringLiteral("CmdsInit;Cmds_SetIsDebug(%1);Cmds_SetBaseDbgPath(%2);Cmds_SetLogFile(%3);"
                                        "Cmds_SetToolType(Norvo);Cmds_SetOemCo(Norvo_Qelt);Cmds_TrySetAppToReady;"
                                        "Cmds_GetAppIsReady;CmdsUnInit;")
                             .arg(debug ? 1 : 0)
                             .arg(logDir, logFile));
  // Outside debug mode the folder is this fixed text, and in debug mode it must be something else.
  EXPECT_EQ(logDir == "x/x\\x", !debug);
  EXPECT_TRUE(dialogs_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(DebugOffOn, StartSequenceTest, ::testing::Bool());

TEST_F(CommandsDllTest, AnswersAndArgumentsPassThrough) {
  auto fake = Install(Fake::Full);
  core::CommandsLibrary dll;
  ASSERT_TRUE(dll.Bind(LibPath()));

  fake->setPermission(1);
  EXPECT_EQ(dll.GetPermissionByNo(core::kPermissionLegacyDialect), 1);
  // Starts as the opposite of the expected answer, so true can only have come from the call.
  bool ok = false;
  QString mapped;
  dll.Cmds_TransformPrtName(QStringLiteral("NV-200"), ok, mapped);
  EXPECT_TRUE(ok);
  EXPECT_EQ(mapped, "Mapped-NV-200");

  std::array<QString, 5> fw;
  EXPECT_TRUE(dll.Cmds_GetPrtFirmwareLastOutputInfo("https://fw.example", "NV-200", fw));
  EXPECT_EQ(fw[0], "9.8.7");
  EXPECT_EQ(fw[1], "https://fw.example/NV-200");
  EXPECT_EQ(fw[2], QString());
  EXPECT_EQ(fw[4], QString(1000, u'n')) << "the fifth output has the long buffer";

  QString identity;
  std::int32_t num = 0, len = 0;
  QByteArray bytes;
  EXPECT_TRUE(dll.Cmds_PrtDown_FontLib_font_download("lib.bin", identity, num, bytes, len));
  EXPECT_EQ(identity, "job-lib.bin");
  EXPECT_EQ(num, 7);
  // Only the first len bytes are compared, as len is the count the call reports.
  EXPECT_EQ(bytes.left(len), QByteArray("\x01\x02\x03"));
  EXPECT_TRUE(dll.Cmds_PrtDown_FontLib_font_download__Stop(identity));

  EXPECT_EQ(dll.Cmn_GetHexadecimalStrNum("1b 1c 26"), 3);
  EXPECT_EQ(dll.Cmn_HexadecimalStrToBytes("1b 1c 26", 3), QByteArray("\x1b\x1c\x26"));
  EXPECT_EQ(dll.Cmn_BytesToStrByCharUntilZero(QByteArray("ab\0cd", 5), 5), "ab");
  EXPECT_EQ(dll.Cmn_BytesToStrByCharUntilZero(QByteArray("abcd"), 99), "abcd") << "count is kept to the bytes given";

  // The log below shows Cmds_OpenPort(0), not 5: the wrapper clears the status before the call,
  // and the 1 read back is the library's own.
  std::int32_t status = 5;
  EXPECT_EQ(dll.Cmds_OpenPort(status), 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(dll.Cmds_WriteData("xyz"), 3);
  QByteArray readBuf(4, '\0');
  std::int32_t read = 0;
  dll.Cmds_ReadData(readBuf, read);
  EXPECT_EQ(read, 4) << "a count beyond the buffer is kept within it";

  // The lambda captures nothing, so it can serve as the plain function pointer a C interface
  // needs.
  dll.Cmds_RegIoIsPortOpen([] { return std::int32_t{42}; });
  EXPECT_EQ(fake->callIsPortOpen(), 42) << "the library calls back through the registered pointer";

  // "zeroed" records that the output buffers were cleared before the call, and 6 is the length of
  // "NV-200". The Cmn_ helpers, the read and the registration leave no entry in this log.
  EXPECT_EQ(fake->Log(), "Cmds_GetPermissionByNo(0486557253);Cmds_TransformPrtName(6,zeroed);"
                         "Cmds_GetPrtFirmwareLastOutputInfo(https://fw.example,NV-200,zeroed);"
                         "Cmds_PrtDown_FontLib_font_download(lib.bin);"
                         "Cmds_PrtDown_FontLib_font_download__Stop(job-lib.bin);Cmds_OpenPort(0);"
                         "Cmds_WriteData(xyz);");
}

// Each row calls one wrapper and says whether it gave the "missing" answer.
struct MissingRow {
  const char* name;
  // Returns true when the wrapper gave its empty answer and also reset the outputs the row checks.
  std::function<bool(core::CommandsLibrary&)> answersEmpty;
};

const MissingRow kMissingRows[] = {
    {"permission", [](core::CommandsLibrary& d) { return d.GetPermissionByNo(core::kPermissionFirmwareCheck) == 0; }},
    {"firmware info",
     [](core::CommandsLibrary& d) {
       // Outputs in these rows start with leftover values where they are checked, so a wrapper
       // that returned early without clearing them would fail.
       std::array<QString, 5> out{"stale", "stale", "stale", "stale", "stale"};
       const bool ok = d.Cmds_GetPrtFirmwareLastOutputInfo("u", "p", out);
       return !ok && std::all_of(out.begin(), out.end(), [](const QString& t) { return t.isEmpty(); });
     }},
    {"font download",
     [](core::CommandsLibrary& d) {
       QString id = "stale";
       std::int32_t num = 9, len = 9;
       QByteArray bytes;
       return !d.Cmds_PrtDown_FontLib_font_download("f", id, num, bytes, len) && id.isEmpty() && num == 0 &&
              len == 0;
     }},
    {"font download stop", [](core::CommandsLibrary& d) { return !d.Cmds_PrtDown_FontLib_font_download__Stop("id"); }},
    {"hex count", [](core::CommandsLibrary& d) { return d.Cmn_GetHexadecimalStrNum("1b 1c") == 0; }},
    {"hex bytes", [](core::CommandsLibrary& d) { return d.Cmn_HexadecimalStrToBytes("1b 1c", 2).isEmpty(); }},
    {"bytes to text", [](core::CommandsLibrary& d) { return d.Cmn_BytesToStrByCharUntilZero("ab", 2).isEmpty(); }},
    {"port open", [](core::CommandsLibrary& d) { return d.Cmds_IsPortOpen() == 0; }},
    {"open port",
     [](core::CommandsLibrary& d) {
       std::int32_t status = 4;
       return d.Cmds_OpenPort(status) == 0 && status == 0;
     }},
    {"write", [](core::CommandsLibrary& d) { return d.Cmds_WriteData("x") == 0; }},
    {"read",
     [](core::CommandsLibrary& d) {
       QByteArray buf(4, '\0');
       std::int32_t read = 3;
       return d.Cmds_ReadData(buf, read) == 0 && read == 0;
     }},
    {"app ready", [](core::CommandsLibrary& d) { return !d.Cmds_GetAppIsReady(); }},
};

class MissingEntryTest : public CommandsDllTest, public ::testing::WithParamInterface<Fake> {};

TEST_P(MissingEntryTest, EveryWrapperAnswersEmptySilently) {
  auto fake = Install(GetParam());
  // Makes the partial library ready to answer 1, so the 0 expected in the "permission" row has to
  // come from the missing entry point.
  if (fake) fake->setPermission(1);
  core::CommandsLibrary dll;
  EXPECT_EQ(dll.Bind(LibPath()), GetParam() == Fake::Partial);
  // These three calls return nothing to compare. They show that a wrapper without its entry point
  // comes back without a crash.
  dll.CmdsInit();
  dll.Cmds_SetToolType("Norvo");
  dll.Cmds_RegIoIsPortOpen([] { return std::int32_t{1}; });
  for (const MissingRow& row : kMissingRows) EXPECT_TRUE(row.answersEmpty(dll)) << row.name;
  // Both values start out wrong for a missing library, so None and Garbage pass only if the
  // wrapper resets them.
  bool ok = true;
  QString mapped = "stale";
  dll.Cmds_TransformPrtName("NV-200", ok, mapped);
  EXPECT_EQ(ok, GetParam() == Fake::Partial) << "the partial library still maps names";
  EXPECT_EQ(mapped.isEmpty(), GetParam() != Fake::Partial);
  EXPECT_TRUE(dialogs_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Libraries, MissingEntryTest, ::testing::Values(Fake::None, Fake::Partial, Fake::Garbage));

struct CutCase {
  QString input;
  // Length that reaches the library, in UTF-16 units.
  int received;
};

class InputCutTest : public CommandsDllTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(InputCutTest, LongInputIsCutToTheBuffer) {
  auto fake = Install(Fake::Full);
  core::CommandsLibrary dll;
  ASSERT_TRUE(dll.Bind(LibPath()));
  bool ok = false;
  QString mapped;
  dll.Cmds_TransformPrtName(GetParam().input, ok, mapped);
  dll.GetPermissionByNo(GetParam().input);
  const QString n = QString::number(GetParam().received);
  // The fake logs a permission argument of more than 20 units by its length alone and a shorter
  // one as text, so 300 letters show as 254 and "NV-200" as itself.
  const QString permissionArg = GetParam().received > 20 ? n : GetParam().input;
  EXPECT_EQ(fake->Log(), "Cmds_TransformPrtName(" + n + ",zeroed);Cmds_GetPermissionByNo(" + permissionArg + ");");
}

const QString kPair = QString::fromUtf16(u"\U0001F5A8");  // one character, two UTF-16 units

// At most 254 units get through, and a surrogate pair is never split. 253 letters and a pair make
// 255 units, where a cut at 254 would keep half the pair, so the whole pair goes and 253 remain.
// 252 letters and a pair make exactly 254 and pass whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputCutTest,
    ::testing::Values(CutCase{QString(300, u'a'), 254}, CutCase{QString(254, u'a'), 254},
                      CutCase{QString(253, u'a') + kPair, 253}, CutCase{QString(252, u'a') + kPair, 254},
                      CutCase{"NV-200", 6}, CutCase{QString(), 0}));

TEST_F(CommandsDllTest, OutputFilledToTheBrimIsReadNoFurther) {
  auto fake = Install(Fake::Full);
  // The fake now fills its output buffers completely, leaving no room for a closing zero, so the
  // wrapper has to stop at the buffer size instead of searching for the end.
  fake->setFillToBrim(true);
  core::CommandsLibrary dll;
  ASSERT_TRUE(dll.Bind(LibPath()));
  bool ok = false;
  QString mapped;
  dll.Cmds_TransformPrtName("NV-200", ok, mapped);
  EXPECT_EQ(mapped, QString(kCmdsTextBuffer, u'x'));
  std::array<QString, 5> fw;
  dll.Cmds_GetPrtFirmwareLastOutputInfo("u", "p", fw);
  EXPECT_EQ(fw[0].size(), kCmdsTextBuffer);
  EXPECT_EQ(fw[4].size(), kCmdsLongTextBuffer);
}

TEST_F(CommandsDllTest, NeverLoadsFromTheCurrentFolder) {
  const QString saved = QDir::currentPath();
  const QString cwd = env_.Root() + "cwd/";
  QDir().mkpath(cwd + "PrtDll");
  // A complete, loadable library lies in the current folder, so the refusals below come from the
  // path rules and not from a bad file.
  QFile::copy(QStringLiteral(FAKE_CMDS_FULL), cwd + "PrtDll/PrtCommandsDll.so");
  QDir::setCurrent(cwd);
  core::CommandsLibrary dll;
  EXPECT_FALSE(dll.Bind("PrtDll/PrtCommandsDll.so")) << "a relative path is refused";
  WriteOption("Norvo_Norvo");
  {
    core::ProgramEnvironment vars(true, false);
    EXPECT_FALSE(core::Context().Get<core::CommandsLibrary>().IsBound()) << "the program folder has no library";
  }
  // The current folder belongs to the whole process, so later tests would inherit it. The checks
  // above are EXPECT ones, which let the test run on to this line after a failure.
  QDir::setCurrent(saved);
}

class LegacyDialectTest : public CommandsDllTest, public ::testing::WithParamInterface<std::pair<Fake, int>> {};

TEST_P(LegacyDialectTest, LoadsTheLibrarysAnswer) {
  const auto [kind, expected] = GetParam();
  auto fake = Install(kind);
  if (fake) fake->setPermission(1);
  WriteOption("Norvo_Norvo");
  // A value no case expects, so the load has to overwrite it even when the answer is 0.
  core::Switches().legacyDialectPermission = 5;
  // Made in the installed context, because LoadLegacyDialectPermission takes no argument and
  // depends on the environment found there.
  core::Context().Emplace<core::ProgramEnvironment>(true, false);
  EXPECT_EQ(core::LoadLegacyDialectPermission(), expected);
  EXPECT_EQ(core::Switches().legacyDialectPermission, expected);
  // The full library is still loaded through fake and would still answer 1, so the 0 that follows
  // shows the program has let go of it.
  core::Context().Free<core::ProgramEnvironment>();
  EXPECT_EQ(core::LoadLegacyDialectPermission(), 0) << "no environment: the library is released, no permission";
}

// The partial library is set to 1 as well, but it has no permission entry point and so gives 0,
// the same as no library.
INSTANTIATE_TEST_SUITE_P(Libraries, LegacyDialectTest,
                         ::testing::Values(std::pair{Fake::Full, 1}, std::pair{Fake::Partial, 0},
                                           std::pair{Fake::None, 0}));

}  // namespace
