#pragma once
// Whether the tests run in the sanitizer build, where every step costs several
// times what it does in the normal build: a heavy test runs a smaller case
// there.
namespace testenv {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif

}  // namespace testenv
