/*
 * Checks the shared cache that turns a file name into a decoded image. A name is looked up in the
 * resource folder, decoded once and then served from memory until purgeImages empties the cache.
 * Failures come in two kinds: a name that reaches no resource throws ZuImageNotFound, while no
 * name or a file that cannot be decoded answers null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/foundation/files.h"
#include "platform/runtime/runtime.h"
#include "tests/sprites/sprites_support.h"

namespace {

using ImageManagerTest = SpriteFixturesTest;

// Returns the reason so that the caller can compare its full text. "found" means nothing was
// thrown, and it can never equal an expected reason.
std::string notFoundReason(const std::string& name) {
    try {
        ZuImageManager::sharedInstance().createImageWithFilename(pf::str(name));
    } catch (const ZuImageNotFound& e) {
        EXPECT_STREQ(ZuImageNotFound::name(), "Image not found");
        EXPECT_NE(std::string(e.what()).find("Image not found"), std::string::npos) << e.what();
        return e.reason();
    }
    return "found";
}

TEST_F(ImageManagerTest, OneInstanceForTheWholeProgram) {
    ZuImageManager& shared = ZuImageManager::sharedInstance();
    EXPECT_EQ(&ZuImageManager::sharedInstance(), &shared);
    // The same instance must come back when the class is asked by method name at run time.
    pf::Ref<pf::Object> viaClass = pf::perform(&ZuImageManager::staticClass(), "sharedInstance", {});
    EXPECT_EQ(viaClass.get(), &shared);
    try {
        // The shared instance exists by now, so init has to throw; the next line is reached only
        // when it does not.
        pf::make<ZuImageManager>()->init();
        ADD_FAILURE() << "a second instance was made";
    } catch (const pf::Failure& f) {
        EXPECT_NE(std::string(f.what()).find("Attempted to allocate a second instance of a singleton."),
                  std::string::npos)
            << f.what();
    }
}

TEST_F(ImageManagerTest, EachNameIsDecodedOnceAndServedFromTheCache) {
    ZuImageManager& images = ZuImageManager::sharedInstance();
    pf::Ref<pf::Image> first = images.createImageWithFilename(pf::str("strip.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(first->height(), 2);
    EXPECT_EQ(images.createImageWithFilename(pf::str("strip.png")).get(), first.get());
    EXPECT_NE(images.createImageWithFilename(pf::str("mask.png")).get(), first.get());

    // first still holds the old image, so the newly decoded one cannot land at the same address
    // and the comparison of pointers below means something.
    images.purgeImages();
    pf::Ref<pf::Image> again = images.createImageWithFilename(pf::str("strip.png"));
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get()) << "purging empties the cache";
}

TEST_F(ImageManagerTest, NoNameAnswersNoImage) {
    // Having no name is not an error, unlike a name that leads nowhere.
    EXPECT_FALSE(ZuImageManager::sharedInstance().createImageWithFilename(nullptr));
}

TEST_F(ImageManagerTest, NamesThatReachNoResourceAreNotFound) {
    const std::string outside = kSpriteFixtures + "/strip.png";  // exists, but as an absolute path
    // The extension is not filled in for "strip", and a path that climbs out is refused even
    // though it leads back to an existing file.
    for (const std::string& name : {std::string("missing.png"), std::string("strip"), std::string("../sprites/strip.png"),
                                    std::string(".."), outside, std::string("sub/strip.png")})
        EXPECT_EQ(notFoundReason(name), "An image with path " + name + " was given but could not be found") << name;
}

TEST_F(ImageManagerTest, AFileThatIsNoPNGAnswersNoImageAndIsNotCached) {
    const std::string folder = testing::TempDir() + "sprites_image_cache";
    std::filesystem::create_directories(folder);
    pf::Bundle::main().setResourcePath(folder);
    const std::string path = folder + "/late.png";
    // The file exists, so the look-up succeeds and it is the decoding that fails.
    ASSERT_TRUE(pf::files::writeFileAtomically(path, "not a picture"));

    std::vector<std::string> lines;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    pf::Ref<pf::Image> broken = ZuImageManager::sharedInstance().createImageWithFilename(pf::str("late.png"));
    pf::setLogSink(previous);
    EXPECT_FALSE(broken);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];

    // The same name now holds a real picture, and the cache is not purged in between: a remembered
    // failure would answer null again.
    std::filesystem::copy_file(kSpriteFixtures + "/strip.png", path, std::filesystem::copy_options::overwrite_existing);
    pf::Ref<pf::Image> fixed = ZuImageManager::sharedInstance().createImageWithFilename(pf::str("late.png"));
    ASSERT_TRUE(fixed) << "the failed decoding was not cached";
    EXPECT_EQ(fixed->width(), 4);
    std::filesystem::remove_all(folder);
}

TEST_F(ImageManagerTest, ABitmapWhoseImageIsMissingStopsWithImageNotFound) {
    // Making the bitmap does not touch the file yet. The image is fetched on attaching and the
    // mask by the hit test, so each exception comes from there.
    auto bitmap = bitmapOf("missing.png", 2);
    EXPECT_THROW(bitmap->attachToLayer(pf::make<pf::Layer>()), ZuImageNotFound);
    auto escaping = bitmapOf("strip.png", 2, "../sprites/mask.png");
    EXPECT_THROW(escaping->containsShapePoint({0, 0}), ZuImageNotFound);
}

}  // namespace
