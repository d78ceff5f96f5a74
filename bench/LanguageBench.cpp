// Cost of the language readers on the shipped files in the program folder: one
// caption read (a window's caption pass makes hundreds) and a full reload of the
// shared texts (start-up and every language change).
#include <benchmark/benchmark.h>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "support/RunContext.h"

namespace {

void BM_LangReadString(benchmark::State& state) {
  testenv::RunContext run;
  core::Language().langId = QStringLiteral("2052");
  for (auto _ : state) benchmark::DoNotOptimize(core::LangCurrentText(QStringLiteral("_OK")));
}

void BM_LoadLangStrings(benchmark::State& state) {
  testenv::RunContext run;
  core::SharedTexts lang;
  lang.SetCurrentLcid(QStringLiteral("2052"));
  for (auto _ : state) lang.LoadLangStrings();
}

}  // namespace

BENCHMARK(BM_LangReadString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLangStrings)->Unit(benchmark::kMillisecond);
