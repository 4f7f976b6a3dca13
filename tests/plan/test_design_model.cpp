#include "plan/design_model.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <thread>

using namespace trenquil;

namespace {

DesignModel workedExample(const std::optional<Construction>& rules = std::nullopt)
{
    PlanValues values;
    return DesignModel::of(
        SketchRecord::drawn(examples::calculatedDesign("30", 8, Option::OpcionNormal), values),
        rules);
}

} // namespace

// The rules a model is built with: those chosen, else the aircraft type's; and its parts,
// pieces and figures follow them.
TEST(DesignModel, TakesTheChosenRulesOrTheTypes)
{
    const DesignModel typical = workedExample();
    EXPECT_EQ(typical.construction(), Construction::defaultsFor(Option::OpcionNormal));
    ASSERT_TRUE(typical.build().parts);
    EXPECT_FALSE(typical.pieces().empty());
    EXPECT_TRUE(typical.flight().figures) << typical.flight().problem;

    Construction rules = Construction::defaultsFor(Option::OpcionNormal);
    rules.ribSpacing = 0;
    const DesignModel refused = workedExample(rules);
    EXPECT_EQ(refused.construction(), rules);
    EXPECT_FALSE(refused.build().parts);
    EXPECT_NE(refused.build().problem.find("Separación"), std::string::npos)
        << refused.build().problem;
    EXPECT_TRUE(refused.pieces().empty());
}

// The kit is nested once, on the first call, and kept for every later one and every copy;
// callers on two threads get the one layout.
TEST(DesignModel, NestsTheKitOnce)
{
    const DesignModel model = workedExample();
    std::shared_ptr<const CutLayout> first, second;
    std::thread other([&] { first = model.kit(); });
    second = model.kit();
    other.join();
    ASSERT_FALSE(first->sheets.empty());
    EXPECT_EQ(first, second);
    const DesignModel copy = model;
    EXPECT_EQ(copy.kit(), first);
}

// A nesting stopped part-way is no layout to keep: the next call nests again, whole.
TEST(DesignModel, KeepsNoStoppedKit)
{
    const DesignModel model = workedExample();
    const auto stopped = model.kit([](int, int) { return false; });
    EXPECT_TRUE(stopped->stopped);
    EXPECT_TRUE(stopped->sheets.empty());
    const auto whole = model.kit();
    EXPECT_FALSE(whole->stopped);
    EXPECT_FALSE(whole->sheets.empty());
    EXPECT_EQ(model.kit(), whole);
}
