#include <gtest/gtest.h>

#include "support/soil_fixture.hpp"

using namespace kerop;
using kerop::testing::SoilFixture;

TEST(SoilColumn, UniformClayStressGrowsWithDepth) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1.2, 60, 60);
    Model& m = f.build();
    const SegmentArrays& s = m.segment_arrays;
    ASSERT_EQ(s.segment_count, 60);
    EXPECT_EQ(m.capacity_rows.penetration_count, 61);
    EXPECT_NEAR(s.effective_stress_profile(120), 3.6, 1e-12);
    EXPECT_EQ(s.soil_type(60), clay);
    EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(30), 1.2);
}
