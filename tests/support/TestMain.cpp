#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; printing it would only bury failures.
    engine::log::setPrinting(false);
    return RUN_ALL_TESTS();
}
