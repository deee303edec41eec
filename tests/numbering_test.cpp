/*
 * Converts a method number to its flag order and back for all nine methods, and pins three values
 * that a consistently wrong mapping could miss.
 */
#include <gtest/gtest.h>

#include "model/method_numbering.hpp"

using namespace kerop;

TEST(MethodNumbering, ConversionsAreInverse) {
    for (int i = 1; i <= 9; ++i) {
        const auto m = static_cast<MethodIndex>(i);
        EXPECT_EQ(to_method_index(to_flag_order(m)), m);
    }
    EXPECT_EQ(to_flag_order(MethodIndex::general), FlagOrder::general);
    EXPECT_EQ(number(to_flag_order(MethodIndex::ngi)), 6);
    EXPECT_EQ(number(to_method_index(FlagOrder::general)), 9);
}
