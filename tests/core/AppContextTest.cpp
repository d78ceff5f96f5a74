/*
 * Checks a container that holds one object per type, made in place or adopted, finds it by that
 * type and frees what it holds in reverse order of creation. Early tests use a context of their
 * own, and later ones go through core::Context(), which a ScopedContext swaps for its lifetime.
 * Helper objects append to a QStringList owned by the test, which is declared ahead of the context
 * because destructors still write to it.
 */
#include "core/AppContext.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// Records its own destruction so the tests can see the order.
struct Recorder {
  Recorder(QStringList& log, QString name) : log_(log), name_(std::move(name)) {}
  ~Recorder() { log_.append(name_); }
  QStringList& log_;
  QString name_;
};
struct First : Recorder {
  using Recorder::Recorder;
};
struct Second : Recorder {
  using Recorder::Recorder;
};
struct Counter {
  int value = 0;
};

TEST(AppContext, FreesInReverseOrderOfCreation) {
  QStringList log;
  {
    core::AppContext context;
    context.Emplace<First>(log, QStringLiteral("first"));
    context.Emplace<Second>(log, QStringLiteral("second"));
  }
  EXPECT_EQ(log, QStringList({QStringLiteral("second"), QStringLiteral("first")}));
}

TEST(AppContext, GetFindsOnlyWhatWasMadeAndNamesAMissingType) {
  core::AppContext context;
  EXPECT_EQ(context.Find<Counter>(), nullptr);
  try {
    context.Get<Counter>();
    ADD_FAILURE() << "a Get of an object nobody made returned one";
  } catch (const std::logic_error& e) {
    // The message carries the qualified type name, so renaming Counter or moving it out of the
    // unnamed namespace changes the text expected here.
    EXPECT_STREQ(e.what(), "not made: (anonymous namespace)::Counter");
  }
  EXPECT_EQ(context.Find<Counter>(), nullptr) << "asking made nothing";
  context.Emplace<Counter>().value = 7;
  EXPECT_EQ(context.Get<Counter>().value, 7);
  EXPECT_EQ(context.Find<Counter>(), &context.Get<Counter>());
}

TEST(AppContext, RefusesASecondObjectOfOneType) {
  core::AppContext context;
  context.Emplace<Counter>();
  EXPECT_THROW(context.Emplace<Counter>(), std::logic_error);
}

TEST(AppContext, EmplaceIfMissingKeepsTheObjectMadeFirst) {
  core::AppContext context;
  context.EmplaceIfMissing<Counter>().value = 3;
  // A second Counter would start at 0, so reading 3 shows that the first one came back.
  EXPECT_EQ(context.EmplaceIfMissing<Counter>().value, 3);
  EXPECT_EQ(&context.EmplaceIfMissing<Counter>(), &context.Get<Counter>());
}

TEST(AppContext, FreeReleasesOneObjectEarly) {
  QStringList log;
  core::AppContext context;
  context.Emplace<First>(log, QStringLiteral("first"));
  context.Free<First>();
  EXPECT_EQ(log, QStringList({QStringLiteral("first")}));
  EXPECT_EQ(context.Find<First>(), nullptr);
}

struct Base {
  // A Derived adopted as Base is deleted through a Base pointer, which is defined only while this
  // destructor is virtual.
  virtual ~Base() = default;
  virtual QString Name() const { return QStringLiteral("base"); }
};
struct Derived : Base {
  explicit Derived(QStringList& log) : log_(log) {}
  ~Derived() override { log_.append(QStringLiteral("derived")); }
  QString Name() const override { return QStringLiteral("derived"); }
  QStringList& log_;
};

TEST(AppContext, AdoptKeepsAnObjectMadeElsewhereUnderItsBaseType) {
  QStringList log;
  {
    core::AppContext context;
    context.Adopt<Base>(std::make_unique<Derived>(log));
    EXPECT_EQ(context.Get<Base>().Name(), QStringLiteral("derived"));
    EXPECT_THROW(context.Adopt<Base>(std::make_unique<Base>()), std::logic_error);
    EXPECT_THROW(context.Adopt<Base>(nullptr), std::logic_error);
  }
  EXPECT_EQ(log, QStringList({QStringLiteral("derived")})) << "freed once, through its base";
}

TEST(AppContext, ScopedContextInstallsAndRestores) {
  core::AppContext& outer = core::Context();
  {
    core::AppContext inner;
    core::ScopedContext scope(inner);
    EXPECT_EQ(&core::Context(), &inner);
  }
  EXPECT_EQ(&core::Context(), &outer);
}

// An object whose destructor asks the installed context for one made before it.
struct AsksOnFree {
  explicit AsksOnFree(QStringList& log) : log_(log) {}
  ~AsksOnFree() {
    // Counter is made first and so freed last: a live one logs its value, 5 in the test below,
    // while one freed too early, or a context already swapped back, would log "gone".
    const Counter* counter = core::Context().Find<Counter>();
    log_.append(counter != nullptr ? QString::number(counter->value) : QStringLiteral("gone"));
  }
  QStringList& log_;
};

TEST(AppContext, TheScopesEndFreesTheObjectsWhileTheContextIsInstalled) {
  QStringList log;
  {
    core::AppContext inner;
    // Destroyed before inner, being declared after it. Left to inner's own destructor, the objects
    // would be freed with the outer context back in place, so the scope has to free them before it
    // restores.
    core::ScopedContext scope(inner);
    inner.Emplace<Counter>().value = 5;
    inner.Emplace<AsksOnFree>(log);
  }
  EXPECT_EQ(log, QStringList({QStringLiteral("5")})) << "freed last first, in the context it was made in";
}

// The test main gives each test a fresh context: what one test leaves in it
// is gone in the next, whatever order they run in.
TEST(AppContextPerTest, StartsEmptyA) {
  EXPECT_EQ(core::Context().Find<Counter>(), nullptr);
  core::Context().Emplace<Counter>().value = 1;
}
// Both tests leave a Counter behind, so in a shared context the second to run would find it and
// its Emplace would throw.
TEST(AppContextPerTest, StartsEmptyB) {
  EXPECT_EQ(core::Context().Find<Counter>(), nullptr);
  core::Context().Emplace<Counter>().value = 2;
}

}  // namespace
