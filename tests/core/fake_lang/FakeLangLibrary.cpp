// A stand-in for the companion language library, built for the tests only. It
// records every call in a log the test reads back and answers LangReadIni with
// "lib:<section>:<key>". Built a second time without some entry points
// (NV_FAKE_LANG_WITHOUT_SOME) to prove that missing exports are skipped.
#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::u16string g_log;

std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(u"<null>"); }

void Log(const std::u16string& line) { g_log += line + u'\n'; }

void Write(const std::u16string& text, char16_t* out, std::int32_t size) {
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.begin(), n, out);
  out[n] = u'\0';
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t LangInit() {
  Log(u"LangInit");
  return 1;
}

__attribute__((visibility("default"))) void LangUnInit() { Log(u"LangUnInit"); }

__attribute__((visibility("default"))) void LangSetLanguageID(const char16_t* lcid) {
  Log(u"LangSetLanguageID " + Text(lcid));
}

__attribute__((visibility("default"))) void LangGet() { Log(u"LangGet"); }

#ifndef NV_FAKE_LANG_WITHOUT_SOME
namespace {
std::u16string Number(std::size_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}
}  // namespace

__attribute__((visibility("default"))) void LangSetLanguageFN_FullName(const char16_t* path) {
  Log(u"LangSetLanguageFN_FullName " + Text(path));
}

__attribute__((visibility("default"))) void LangReadIni(const char16_t* fileName, const char16_t* section,
                                                         const char16_t* key, char16_t* value, std::int32_t size) {
  const std::u16string k = Text(key);
  Log(u"LangReadIni " + Text(fileName) + u" " + Text(section) + u" " + k + u" " + Number(size));
  if (k == u"Lang_All_00210355_11") return;  // a key this library does not know
  if (k == u"FillWholeBuffer") {              // no terminator: the caller must stop at the end
    std::fill_n(value, size, u'x');
    return;
  }
  if (k.size() > 100) {  // tells how much of a long key arrived
    Write(u"length " + Number(k.size()), value, size);
    return;
  }
  Write(u"lib:" + Text(section) + u":" + k, value, size);
}
#endif

// Test-only: hands the call log over and clears it.
__attribute__((visibility("default"))) void FakeLang_TakeLog(char16_t* out, std::int32_t size) {
  Write(g_log, out, size);
  g_log.clear();
}

}  // extern "C"
