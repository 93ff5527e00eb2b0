/*
 * Checks how a bundle turns resource names into paths and keys into text, using a fixture folder
 * on disk. Log lines are collected, so a test can count what a lookup reports. A table that has
 * been looked up is remembered, even when it was malformed, until the resource path changes; the
 * last two tests rely on this.
 */
#include <gtest/gtest.h>

#include "tests/foundation/test_objects.h"

using namespace pf;

namespace {

const std::string kResources = std::string(ZU_FIXTURES) + "/foundation/bundle";

struct BundleTest : ::testing::Test {
    Bundle bundle;
    std::vector<std::string> logged;
    LogSink previous;
    BundleTest() {
        bundle.setResourcePath(kResources);
        // The sink captures this, so the destructor has to put the previous sink back while the
        // fixture still exists; a later log line would otherwise go into a destroyed vector.
        previous = setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    ~BundleTest() override { setLogSink(previous); }
};

TEST_F(BundleTest, PathForResourceFindsFilesAndRefusesNamesThatLeaveTheFolder) {
    struct Case {
        const char* name;
        const char* type;
        std::string want;
    };
    // An empty want stands for both refused and not found: the caller gets an empty string either
    // way.
    const Case cases[] = {
        {"SpeechBubbleBackground", "txt", kResources + "/SpeechBubbleBackground.txt"},
        {"SpeechBubbleBackground.txt", "", kResources + "/SpeechBubbleBackground.txt"},
        {"SpeechBubbleBackground", "png", ""},
        {"sounds", "", ""},                 // a folder is no resource
        {"sounds/knock", "wav", ""},        // "/" is refused
        {"..", "", ""},
        {"../bundle/Localizable", "json", ""},
        {"Localizable", "/../json", ""},
        {"", "json", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(bundle.pathForResource(k.name, k.type), k.want) << k.name << " . " << k.type;
}

TEST_F(BundleTest, LocalizedStringLooksUpTheTableAndFallsBack) {
    struct Case {
        const char* key;
        const char* value;
        const char* table;
        const char* want;
    };
    const Case cases[] = {
        {"kZuGreeting", "", "", "Good evening."},
        {"kZuGreeting", "", "Localizable", "Good evening."},
        {"door", "", "ItemMonikers", "the oak door"},
        {"door", "", "ItemDescriptions", "Heavy, and locked from the other side."},
        {"door", "", "", "door"},                       // not in the default table: the key
        {"window", "a window", "ItemMonikers", "a window"},  // missing: the given value
        {"count", "", "ItemMonikers", "count"},         // not text: ignored
        {"door", "", "NoSuchTable", "door"},
        {"door", "", "../bundle/ItemMonikers", "door"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(bundle.localizedString(k.key, k.value, k.table), k.want) << k.key << " in " << k.table;
}

TEST_F(BundleTest, AMalformedTableIsLoggedOnceAndHoldsNothing) {
    EXPECT_EQ(bundle.localizedString("door", "", "Broken"), "door");
    EXPECT_EQ(bundle.localizedString("door", "fallback", "Broken"), "fallback");
    // Two lookups give one line, so the second did not report the file again.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Broken.json"), std::string::npos) << logged[0];
}

TEST_F(BundleTest, ChangingTheResourcePathForgetsLoadedTables) {
    EXPECT_EQ(bundle.localizedString("Open", "", ""), "Open it");
    bundle.setResourcePath(kResources + "/sounds");
    // A table kept from the first lookup would still answer "Open it" here; the new folder
    // supplies no text, so the key comes back.
    EXPECT_EQ(bundle.localizedString("Open", "", ""), "Open");
    EXPECT_EQ(bundle.pathForResource("knock", "wav"), kResources + "/sounds/knock.wav");
}

}  // namespace
