#pragma once
// The C interface of the optional companion language library
// ("PrtDll/PrtLangDll.so" in the program folder). Texts are zero-terminated
// UTF-16 (char16_t) buffers.
#include <cstdint>

extern "C" {

using LangInitFn = std::int32_t (*)();  // the result is not used
using LangUnInitFn = void (*)();
using LangSetLanguageIDFn = void (*)(const char16_t* lcid);
// Full path of the current language file.
using LangSetLanguageFN_FullNameFn = void (*)(const char16_t* path);
// Looked up and kept only; never called.
using LangGetFn = void (*)();
// Writes the text of Key in Section of FileName (the bare main language file
// name) into Value, zero-terminated, at most Size characters with the terminator.
// A key it does not know leaves Value untouched.
using LangReadIniFn = void (*)(const char16_t* fileName, const char16_t* section, const char16_t* key,
                               char16_t* value, std::int32_t size);

}  // extern "C"

// Size in UTF-16 characters of the key and value buffers of LangReadIni,
// terminator included.
inline constexpr int kLangTextBuffer = 255;
inline constexpr auto kLangLibraryPath = "PrtDll/PrtLangDll.so";  // under the program folder
