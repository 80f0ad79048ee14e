// The picture writer: stages the game's screens headless, as the look checks do, and writes
// full-size PNGs for people to look at. It checks nothing a test does not already check, so
// it is not a test; scripts/pictures runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/pictures/PictureFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The staging code reads the folder from the environment (the reward screens' fixture
    // keeps its frames there too), so it is settled once, here.
    setenv("YORUNGE_SHOT_DIR", runtest::PictureFolder().c_str(), 1);
    // Never the real time service: a closed local port answers at once.
    setenv("YORUNGE_WORLD_TIME_HOST", "127.0.0.1:9", 0);
    std::cout << "pictures into " << runtest::PictureFolder().string() << "\n";
    return RUN_ALL_TESTS();
}
