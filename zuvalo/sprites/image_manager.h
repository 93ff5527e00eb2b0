#pragma once
// ZuImageManager: the one cache of decoded images from the game's resource folder. Bitmaps and the
// speech-bubble background draw from it; each file is decoded once and stays cached.

#include <string>

#include "platform/graphics/image.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/string.h"

// Thrown for an image name that names no file in the resource folder, or one that reaches outside
// it (an absolute path, a subfolder or ".."). Nothing in the engine catches it.
class ZuImageNotFound : public pf::Failure {
public:
    explicit ZuImageNotFound(const std::string& imageName);
    // The exception's name; what() gives it with the reason.
    static const char* name() { return "Image not found"; }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

class ZuImageManager final : public pf::Object {
    PF_OBJECT(ZuImageManager, pf::Object)
public:
    ZuImageManager() = default;

    // The one instance, made on first use.
    static ZuImageManager& sharedInstance();
    // Fails when the one instance exists already.
    void init();

    // The image decoded from the resource of that full file name, shared with the cache. None for
    // no name or a file that is no readable PNG (logged, and not cached); ZuImageNotFound for a
    // name that names no resource.
    pf::Ref<pf::Image> createImageWithFilename(const pf::String* filename);
    // Whether the name names a file of the resource folder, as createImageWithFilename finds it.
    static bool shipsImageNamed(const pf::String* filename);
    void purgeImages();

private:
    pf::Ref<pf::MutableDictionary> images_;

    static void describe(pf::ClassBuilder<ZuImageManager>& c);
};
