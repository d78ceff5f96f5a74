// The feature lookup runs for every parameter of a read-all and for every page
// set-up; it searches the shipped catalogue's list texts.
#include <benchmark/benchmark.h>

#include <QString>

#include "catalog/FeatureFlags.h"
#include "catalog/FeatureKeys.h"
#include "catalog/ModelCatalog.h"
#include "support/RunContext.h"

namespace {

// Times the feature lookup for one fixed model name, over the whole key list and for a single key.
// Each benchmark creates its RunContext, then loads the catalogue, both ahead of the timing loop,
// so loading is not counted.
void LoadShipped() { catalog::LoadModelCatalog(QStringLiteral(NV_SOURCE_DIR "/resources/ModelCatalog.ini")); }

void BM_FtnLookupEveryKey(benchmark::State& state) {
  testenv::RunContext run;
  LoadShipped();
  const QString model = QStringLiteral("Brenno B4-203");
  for (auto _ : state) {
    int found = 0;
    // Converting each key to a QString happens inside the timed loop, so its cost is part of this
    // figure.
    for (std::string_view key : catalog::kFeatureKeys)
      found += catalog::FtnLookup(QString::fromLatin1(key.data(), qsizetype(key.size())), model) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  // One iteration looks up the whole list, so the rate reported is per key, not per pass.
  state.SetItemsProcessed(state.iterations() * qsizetype(catalog::kFeatureKeys.size()));
}
BENCHMARK(BM_FtnLookupEveryKey);

void BM_FtnLookupUnknownKey(benchmark::State& state) {
  testenv::RunContext run;
  LoadShipped();
  const QString key = QStringLiteral("FTNNo_NoSuchFeature");
  const QString model = QStringLiteral("Brenno B4-203");
  for (auto _ : state) benchmark::DoNotOptimize(catalog::FtnLookup(key, model));
}
BENCHMARK(BM_FtnLookupUnknownKey);

}  // namespace
