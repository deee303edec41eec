// The probe that counts reals rendered while not finite (the fuzz target fails a
// run on any): only such values count, not a field too narrow for its value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "textio/layout.hpp"
#include "textio/render_probe.hpp"

namespace kerop::textio {
namespace {

struct ProbeCase {
    const char* name;
    const char* layout;
    double value;
    std::size_t counted;
};

class RenderProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(RenderProbe, CountsOnlyValuesThatAreNotFinite) {
    const ProbeCase& c = GetParam();
    const std::size_t before = nonfinite_fields_rendered();
    const auto records = format(c.layout, c.value);
    EXPECT_EQ(nonfinite_fields_rendered() - before, c.counted);
    ASSERT_EQ(records.size(), 1u);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderProbe,
    ::testing::Values(ProbeCase{"FixedNaN", "(F10.2)", nan, 1}, ProbeCase{"FixedInfinity", "(F10.2)", -inf, 1},
                      ProbeCase{"ExponentNaN", "(E12.4)", nan, 1}, ProbeCase{"ExponentInfinity", "(E12.4)", inf, 1},
                      ProbeCase{"FixedTooWide", "(F4.1)", 12345.0, 0}, ProbeCase{"ExponentFinite", "(E12.4)", 1e300, 0},
                      ProbeCase{"FixedFinite", "(F10.2)", 1.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kerop::textio
