#pragma once
// Loads a small catalogue of the test's own for the duration of a test and goes
// back to the shipped one afterwards.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "catalog/ModelCatalog.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

class CatalogFixture : public ::testing::Test {
 protected:
  void LoadCatalog(const QByteArray& ini) {
    catalog::LoadModelCatalog(testenv::TestEnv::WriteFile(dir_.path() + QStringLiteral("/ModelCatalog.ini"), ini));
  }
  void LoadShippedCatalog() {
    catalog::LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  }
  void TearDown() override { catalog::LoadModelCatalog({}); }

 private:
  QTemporaryDir dir_;
};
