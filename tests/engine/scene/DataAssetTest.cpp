/*
 * Checks that a registry destroys its assets in reverse order of addition, by having each test
 * asset add a line to a shared vector from its destructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/DataAsset.h"

namespace {

// An asset that refers to one added before it reads it in its own destructor.
struct Follower : engine::DataAsset {
    Follower(std::string name, const Follower* leader, std::vector<std::string>& ends)
        : DataAsset(std::move(name)), leader(leader), ends(ends) {}
    ~Follower() override {
        ends.push_back(assetName() + (leader ? " after " + leader->assetName() : ""));
    }
    const Follower* leader;
    std::vector<std::string>& ends;
};

TEST(DataAssetRegistry, DestroysTheNewestFirstSoAnAssetOutlivesThoseThatUseIt) {
    // Outlives the registry's block, since the destructors still write to it while the registry
    // goes out of scope.
    std::vector<std::string> ends;
    {
        engine::DataAssetRegistry assets;
        auto& first = assets.Add<Follower>("registry", nullptr, ends);
        assets.Add<Follower>("chain", &first, ends);
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"chain after registry", "registry"}));
}

}  // namespace
