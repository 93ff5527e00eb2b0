#pragma once
// The sprite tests read their images from tests/fixtures/sprites through the one image cache.

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/bundle.h"
#include "zuvalo/sprites/bitmap.h"
#include "zuvalo/sprites/image_manager.h"

inline const std::string kSpriteFixtures = std::string(ZU_FIXTURES) + "/sprites";

// Points the resource folder at the fixtures and starts and ends with an empty image cache.
struct SpriteFixturesTest : ::testing::Test {
    std::string previousResources = pf::Bundle::main().resourcePath();
    SpriteFixturesTest() {
        pf::Bundle::main().setResourcePath(kSpriteFixtures);
        ZuImageManager::sharedInstance().purgeImages();
    }
    ~SpriteFixturesTest() override {
        ZuImageManager::sharedInstance().purgeImages();
        pf::Bundle::main().setResourcePath(previousResources);
    }
};

// A bitmap made as the description language makes one, then given its frames and mask.
inline pf::Ref<ZuBitmap> bitmapOf(const char* image, int frames, const char* mask = nullptr) {
    auto bitmap = pf::make<ZuBitmap>();
    bitmap->init();
    bitmap->setImagePath(pf::str(image));
    if (mask) bitmap->setMaskPath(pf::str(mask));
    bitmap->setFrames(frames);
    return bitmap;
}
