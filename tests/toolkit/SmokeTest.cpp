/*
 * Checks that a new Root is 640 wide without setScreenSize.
 */
#include <toolkit/Root.h>
#include <gtest/gtest.h>
TEST(Smoke, Root) { toolkit::Root r; EXPECT_EQ(r.width(), 640); }
