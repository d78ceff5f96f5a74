#pragma once
// Gives every test a fresh application context holding the run objects of
// every library the program links (RunObjects.h): whatever a test makes or
// changes in it is freed when the test ends.
#include <gtest/gtest.h>

#include <memory>

#include "core/AppContext.h"
#include "support/RunObjects.h"

namespace testenv {

class FreshContextListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    context_ = std::make_unique<core::AppContext>();
    scope_ = std::make_unique<core::ScopedContext>(*context_);
    MakeRunObjects(*context_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    scope_.reset();
    context_.reset();
  }

 private:
  std::unique_ptr<core::AppContext> context_;
  std::unique_ptr<core::ScopedContext> scope_;
};

inline void InstallFreshContextPerTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextListener);
}

}  // namespace testenv
