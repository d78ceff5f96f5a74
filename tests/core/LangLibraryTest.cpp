#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LanguageFixture.h"
#include "core/AppContext.h"
#include "core/PrtLangApi.h"
#include "core/SharedTexts.h"

namespace {

using langtest::CollectSection;
using langtest::LanguageFixture;

using TakeLogFn = void (*)(char16_t*, std::int32_t);

class LangLibraryTest : public LanguageFixture {
 protected:
  void SetUp() override {
    LanguageFixture::SetUp();
    WriteMain(CollectSection("2052,1033", "1033"));
    WriteProgramFile("UtilityLanguage_1033.ini",
                     "[1033]\n_OK=file OK\nLang_All_00210121_11=file RFID\nLang_All_00210355_11=file options\n");
  }
  // Runs after tests that freed the object themselves and after tests that never put one in the
  // context, so Free is also called with nothing to free.
  void TearDown() override {
    core::Context().Free<core::SharedTexts>();  // before the log's library goes
    if (logHandle_ != nullptr) dlclose(logHandle_);
    LanguageFixture::TearDown();
  }

  // Puts a built stand-in library where the program looks for it. The test holds
  // a loader reference of its own, so the call log outlives the program's binding.
  void InstallLibrary(const char* builtPath) {
    const QString target = env_.ProgramDir() + kLangLibraryPath;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy creates no folders, hence the mkpath before it. A failed ASSERT leaves only this
    // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(builtPath), target));
    // Opens the copy, not builtPath: the loader gives the program and the test the same instance
    // for the same file, so both share one log.
    logHandle_ = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(logHandle_, nullptr) << dlerror();
    takeLog_ = reinterpret_cast<TakeLogFn>(dlsym(logHandle_, "FakeLang_TakeLog"));
    ASSERT_NE(takeLog_, nullptr);
  }
  // Takes the entries out of the log, so the next call returns only what came since. The size is
  // passed in UTF-16 units, and an empty log gives an empty list.
  QStringList TakeLog() const {
    std::vector<char16_t> buffer(1 << 16);
    takeLog_(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    return QString::fromUtf16(buffer.data()).split(u'\n', Qt::SkipEmptyParts);
  }
  QString FilePath(const char* lcid) const { return env_.ProgramDir() + "UtilityLanguage_" + lcid + ".ini"; }

  void* logHandle_ = nullptr;
  TakeLogFn takeLog_ = nullptr;
};

TEST_F(LangLibraryTest, BindsAfterTheFirstLoadingAndServesGroupBOnReload) {
  ASSERT_NO_FATAL_FAILURE(InstallLibrary(NV_FAKE_LANG_FULL_PATH));
  // Held in the context, so that Free below destroys it at a chosen point and LangUnInit can be
  // seen in the log.
  core::SharedTexts& texts = core::Context().Emplace<core::SharedTexts>();
  EXPECT_TRUE(texts.LangDll().IsBound());
  EXPECT_TRUE(texts.LangDll().HasGet());
  EXPECT_EQ(texts.langDllPath, env_.ProgramDir() + "PrtDll/PrtLangDll.so");
  EXPECT_EQ(texts.Text("Lang_All_00210121_11"), "file RFID") << "the first loading reads the files";
  EXPECT_EQ(TakeLog(), QStringList({"LangInit", "LangSetLanguageID 1033",
                                    "LangSetLanguageFN_FullName " + FilePath("1033")}));

  // The second loading asks the bound library. The ini file does hold "file options" for
  // Lang_All_00210355_11, yet the text becomes empty.
  texts.LoadLangStrings();
  EXPECT_EQ(texts.Text("Lang_All_00210121_11"), "lib:1033:Lang_All_00210121_11");
  EXPECT_EQ(texts.Text("_OK"), "file OK") << "group A always comes from the files";
  EXPECT_EQ(texts.Text("Lang_All_00210355_11"), "") << "not answered: empty, no fall-back";
  const QStringList log = TakeLog();
  EXPECT_TRUE(log.contains("LangReadIni UtilityLanguage.ini 1033 Lang_All_00210121_11 255"));
  EXPECT_FALSE(log.contains("LangReadIni UtilityLanguage.ini 1033 _OK 255"));

  core::Context().Free<core::SharedTexts>();
  EXPECT_EQ(TakeLog(), QStringList({"LangUnInit"}));
}

TEST_F(LangLibraryTest, LanguageChangeIsHandedToTheLibrary) {
  ASSERT_NO_FATAL_FAILURE(InstallLibrary(NV_FAKE_LANG_FULL_PATH));
  core::SharedTexts lang;
  // Drops the calls made while binding, so the comparisons below see only what ApplyLanguageToDll
  // causes.
  TakeLog();
  lang.SetCurrentLcid("2052");
  lang.ApplyLanguageToDll();
  EXPECT_EQ(TakeLog(), QStringList({"LangSetLanguageID 2052"})) << "no file for 2052: its path is not handed over";
  WriteProgramFile("UtilityLanguage_2052.ini", "[2052]\n_OK=OK2\n");
  // The language is the same as before, but its file now exists: the check is made at each call.
  lang.ApplyLanguageToDll();
  EXPECT_EQ(TakeLog(), QStringList({"LangSetLanguageID 2052", "LangSetLanguageFN_FullName " + FilePath("2052")}));
}

// Key and result have different bounds: of a 300-character key 254 characters arrive, while a
// result may have 255.
TEST_F(LangLibraryTest, BuffersAreNeverOverrun) {
  ASSERT_NO_FATAL_FAILURE(InstallLibrary(NV_FAKE_LANG_FULL_PATH));
  core::SharedTexts lang;
  EXPECT_EQ(lang.ReadLangStringViaDll("UtilityLanguage.ini", "1033", QString(300, u'k')), "length 254")
      << "a key longer than its buffer is cut to fit with its terminator";
  EXPECT_EQ(lang.ReadLangStringViaDll("UtilityLanguage.ini", "1033", "FillWholeBuffer"), QString(255, u'x'));
  EXPECT_EQ(lang.ReadLangStringViaDll("Other.ini", "Global", "AnyKey"), "lib:Global:AnyKey");
}

TEST_F(LangLibraryTest, MissingEntryPointsAreSkipped) {
  ASSERT_NO_FATAL_FAILURE(InstallLibrary(NV_FAKE_LANG_PARTIAL_PATH));
  core::SharedTexts& texts = core::Context().Emplace<core::SharedTexts>();
  EXPECT_TRUE(texts.LangDll().IsBound());
  EXPECT_FALSE(texts.LangDll().HasReadIni());
  // The 1033 file exists, yet its path is not handed over: an absent entry point drops its own
  // call and leaves the others.
  EXPECT_EQ(TakeLog(), QStringList({"LangInit", "LangSetLanguageID 1033"}));
  texts.LoadLangStrings();
  EXPECT_EQ(texts.Text("Lang_All_00210121_11"), "file RFID") << "without LangReadIni: the files";
  EXPECT_EQ(texts.ReadLangStringViaDll("UtilityLanguage.ini", "1033", "_OK"), "file OK");
  core::Context().Free<core::SharedTexts>();
  EXPECT_EQ(TakeLog(), QStringList({"LangUnInit"}));
}

TEST_F(LangLibraryTest, WithoutLibraryEveryTextComesFromTheFiles) {
  core::SharedTexts lang;
  EXPECT_FALSE(lang.LangDll().IsBound());
  lang.LoadLangStrings();
  EXPECT_EQ(lang.Text("Lang_All_00210121_11"), "file RFID");
  EXPECT_EQ(lang.Text("Lang_All_00210355_11"), "file options");
  EXPECT_EQ(lang.ReadLangStringViaDll("UtilityLanguage.ini", "1033", "_OK"), "file OK");
  // A missing library is a normal state and raises no box.
  EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(LangLibraryTest, UnloadableFileIsIgnored) {
  WriteProgramFile(kLangLibraryPath, "not a library");
  core::SharedTexts lang;
  EXPECT_FALSE(lang.LangDll().IsBound());
  lang.LoadLangStrings();
  EXPECT_EQ(lang.Text("Lang_All_00210121_11"), "file RFID");
}

TEST_F(LangLibraryTest, OnlyTheProgramFolderIsSearched) {
  QTemporaryDir current;
  const QString stray = current.path() + "/" + kLangLibraryPath;
  QDir().mkpath(QFileInfo(stray).absolutePath());
  ASSERT_TRUE(QFile::copy(NV_FAKE_LANG_FULL_PATH, stray));
  const QString saved = QDir::currentPath();
  // The current folder changes only around the constructor, where the library is looked for, and
  // is restored before the temporary folder goes.
  QDir::setCurrent(current.path());
  core::SharedTexts lang;
  QDir::setCurrent(saved);
  EXPECT_FALSE(lang.LangDll().IsBound());
}

}  // namespace
