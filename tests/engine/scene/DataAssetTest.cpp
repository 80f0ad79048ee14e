/*
 * Checks the lifetime of data assets and the reading of their designer files. A registry is filled
 * and destroyed to record the order in which its assets end. For files, Sample.json is written
 * into a temporary folder and loaded into a fresh asset, first with one kind of damage after
 * another, then absent, then good. Each failure must give one line that starts with the file's
 * path and leave the checked built-in values as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtil.h"
#include "engine/scene/DataAsset.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/DataFiles.h"

namespace {

// An asset that refers to one added before it reads it in its own destructor.
struct Follower : engine::DataAsset {
    // The list is held by reference and written to in the destructor, so it must outlive the
    // registry that owns the asset.
    Follower(std::string name, const Follower* leader, std::vector<std::string>& ends)
        : DataAsset(std::move(name)), leader(leader), ends(ends) {}
    ~Follower() override {
        // Reads the leader's name while this asset is being destroyed, which is valid only if the
        // leader is still alive. That is why the order of destruction matters.
        ends.push_back(assetName() + (leader ? " after " + leader->assetName() : ""));
    }
    const Follower* leader;
    std::vector<std::string>& ends;
};

TEST(DataAssetRegistry, DestroysTheNewestFirstSoAnAssetOutlivesThoseThatUseIt) {
    std::vector<std::string> ends;
    {
        // The inner block ends the registry before the check, while the list declared outside it
        // lives on.
        engine::DataAssetRegistry assets;
        auto& first = assets.Add<Follower>("registry", nullptr, ends);
        assets.Add<Follower>("chain", &first, ends);
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"chain after registry", "registry"}));
}

// A designer file read through every kind of member: an array of objects, a ranged whole
// number, a float, a bool and a string.
struct Sample : engine::DataAsset {
    Sample() : DataAsset("Sample") {}
    bool HasDesignerFile() const override { return true; }
    // Reads everything into locals first and assigns only at the end, so a failed read changes no
    // member. With a null name the price 5 has already been read, yet prices must still be {7}.
    void LoadDesignerValues(const engine::JsonFields& f) override {
        std::vector<int> read;
        // The range given to Get is inclusive: 1000 is accepted below, while -1 is refused.
        for (const engine::JsonFields& item : f.Items("items"))
            read.push_back(item.Get<int>("price", 0, 1000));
        const float s = f.Get<float>("speed");
        const bool o = f.Get<bool>("on");
        const std::string n = f.Get<std::string>("name");
        prices = std::move(read);
        speed = s;
        on = o;
        name = n;
    }
    std::vector<int> prices{7};
    float speed = 2;
    bool on = false;
    std::string name = "built in";
};

TEST(DataAssetRegistry, ABrokenFileIsOneLineNamingTheFileAndMemberAndKeepsTheBuiltInValues) {
    testutil::TempFolder tmp;
    const std::string file = (tmp / "Sample.json").string();
    // Builds a whole file around the items, with good values for the rest unless others are given,
    // so a case can damage one member. with("0") gives an object whose items is 0 and whose speed,
    // on and name are fine.
    const auto with = [](const std::string& items, const std::string& rest = R"("speed": 1.5,
        "on": true, "name": "x")") { return "{\"items\": " + items + ", " + rest + "}"; };
    // Two ranges can refuse a number. 1099511627776 does not fit an int, so the line names the
    // limits of int; -1 fits, so it names the 0 to 1000 asked for. Likewise 1e39 is a valid double
    // but too large for a float.
    const struct {
        std::string text;
        std::string line;  // after "<file>: "
    } cases[] = {
        {with("0"), "member 'items' is not an array (it is a whole number)"},
        {R"({"speed": 1.5, "on": true, "name": "x"})", "member 'items' is missing"},
        {with("[]"), "member 'items' is empty"},
        {with("[3]"), "member 'items[0]' is not an object (it is a whole number)"},
        {with(R"([{"price": 5}, {}])"), "member 'items[1].price' is missing"},
        {with(R"([{"price": 1.5}])"),
         "member 'items[0].price' is not a whole number (it is a number)"},
        {with(R"([{"price": "5"}])"),
         "member 'items[0].price' is not a whole number (it is a string)"},
        {with(R"([{"price": 1099511627776}])"),
         "member 'items[0].price' is 1099511627776, outside -2147483648 to 2147483647"},
        {with(R"([{"price": 18446744073709551615}])"),
         "member 'items[0].price' is 18446744073709551615, outside -2147483648 to 2147483647"},
        {with(R"([{"price": -1}])"), "member 'items[0].price' is -1, outside 0 to 1000"},
        {with(R"([{"price": 5}, {"price": 1e999}])"),
         "member 'items[1].price' does not parse (number overflow parsing '1e999')"},
        {with(R"([{"price": 5}])", R"("speed": 1e39, "on": true, "name": "x")"),
         "member 'speed' is 1e+39, outside -3.4028234663852886e+38 to 3.4028234663852886e+38"},
        {with(R"([{"price": 5}])", R"("speed": "fast", "on": true, "name": "x")"),
         "member 'speed' is not a number (it is a string)"},
        {with(R"([{"price": 5}])", R"("speed": 1, "on": 1, "name": "x")"),
         "member 'on' is not true or false (it is a whole number)"},
        {with(R"([{"price": 5}])", R"("speed": 1, "on": true, "name": null)"),
         "member 'name' is not a string (it is null)"},
        {"[1]", "the top level must be an object"},
    };
    // The one file is overwritten on each pass, and the asset is new, so nothing read in one case
    // can hide a failure in the next.
    for (const auto& c : cases) {
        testutil::WriteText(tmp / "Sample.json", c.text);
        Sample asset;
        std::string error;
        EXPECT_FALSE(engine::DataAssetRegistry::Load(asset, tmp.path(), &error)) << c.text;
        EXPECT_EQ(error, file + ": " + c.line);
        EXPECT_EQ(asset.prices, std::vector<int>{7}) << c.text;
        EXPECT_EQ(asset.name, "built in") << c.text;
    }
    // Damage the parser meets: the line names the file and says where.
    const struct {
        std::string text;
        const char* says;
    } unparsed[] = {
        {with("[" + std::string(100000, '[')),
         "does not parse (arrays and objects nest deeper than 64"},
        {with(R"([{"price": 5}],)"), "does not parse (parse error at line 1, column 26"},
        {"", "does not parse (parse error at line 1, column 1"},
        // A name quoted from the file cannot break the line.
        {R"({"a\nb": 1e999})", "member 'a?b' does not parse (number overflow"},
    };
    // These texts fail in the parser, so only the start of the line and a part of it are compared.
    // Column 26 is the second of two commas: the case ends in one and the helper adds another.
    for (const auto& c : unparsed) {
        testutil::WriteText(tmp / "Sample.json", c.text);
        Sample asset;
        std::string error;
        EXPECT_FALSE(engine::DataAssetRegistry::Load(asset, tmp.path(), &error));
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The first text holds over 100000 brackets; the bound shows that the message does not
        // carry the input along.
        EXPECT_LT(error.size(), 400u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(asset.prices, std::vector<int>{7});
    }
    // Removes the file left by the last case, so that the next load meets a missing file and not a
    // damaged one.
    std::filesystem::remove(tmp / "Sample.json");
    Sample missing;
    std::string error;
    EXPECT_FALSE(engine::DataAssetRegistry::Load(missing, tmp.path(), &error));
    EXPECT_EQ(error.rfind(file + ": cannot be opened", 0), 0u) << error;

    testutil::WriteText(tmp / "Sample.json", with(R"([{"price": 5}, {"price": 1000}])"));
    Sample good;
    // The error argument may be left out.
    EXPECT_TRUE(engine::DataAssetRegistry::Load(good, tmp.path()));
    EXPECT_EQ(good.prices, (std::vector<int>{5, 1000}));
    // 1.5 has an exact float value, so plain equality is enough.
    EXPECT_EQ(good.speed, 1.5f);
    EXPECT_TRUE(good.on);
    EXPECT_EQ(good.name, "x");
}

}  // namespace
