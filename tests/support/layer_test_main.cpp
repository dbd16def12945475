// The start of a test program of the layer: the layer starts as a program of it does,
// then the tests run.
#include <gtest/gtest.h>

#include "platform/test_api.h"

int main(int argc, char** argv) {
    plat::test::Reset();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
