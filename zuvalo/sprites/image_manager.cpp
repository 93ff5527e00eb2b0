/*
 * Looks up resource images by file name and keeps the decoded ones in a dictionary held by a
 * single shared object. A request goes from the cache to the bundle's path lookup and then to the
 * PNG reader, and just a successful decode is stored. The shared object is created lazily and has
 * to be initialised before it is put into its slot.
 */
#include "zuvalo/sprites/image_manager.h"

#include "platform/foundation/bundle.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"

PF_DEFINE_CLASS(ZuImageManager)

namespace {

pf::Ref<ZuImageManager>& sharedSlot() {
    static auto* slot = new pf::Ref<ZuImageManager>();  // lives as long as the program
    return *slot;
}

}  // namespace

ZuImageNotFound::ZuImageNotFound(const std::string& imageName)
    : pf::Failure(pf::format("%s: An image with path %s was given but could not be found", name(), imageName)),
      reason_(pf::format("An image with path %s was given but could not be found", imageName)) {}

ZuImageManager& ZuImageManager::sharedInstance() {
    pf::Ref<ZuImageManager>& slot = sharedSlot();
    if (!slot) {
        auto manager = pf::make<ZuImageManager>();
        // init asserts that the slot is still empty, so it has to run before the assignment below;
        // the other order would fail on first use.
        manager->init();
        slot = manager;
    }
    return *slot;
}

void ZuImageManager::init() {
    ZU_ASSERT(!sharedSlot(), "Attempted to allocate a second instance of a singleton.");
    images_ = pf::MutableDictionary::make();
}

pf::Ref<pf::Image> ZuImageManager::createImageWithFilename(const pf::String* filename) {
    if (!filename) return nullptr;
    if (auto* cached = pf::as<pf::Image>(images_->objectForKey(filename))) return cached;
    // The bundle refuses names with a folder or "..": names come from description files and saves.
    std::string path = pf::Bundle::main().pathForResource(filename->str(), "");
    // An unknown name throws, while a file that fails to decode gives null below, so callers have
    // to handle both outcomes.
    if (path.empty()) throw ZuImageNotFound(filename->str());
    std::string error;
    pf::Ref<pf::Image> image = pf::Image::readPNG(path, error);
    if (!image) {
        pf::log("%s", error);
        return nullptr;
    }
    // Failures return before this point, so a later request for the same name tries the file
    // again.
    images_->setObjectForKey(image, filename->str());
    return image;
}

bool ZuImageManager::shipsImageNamed(const pf::String* filename) {
    return filename && !pf::Bundle::main().pathForResource(filename->str(), "").empty();
}

// Drops the cache's references only; an image still held by a caller lives on, and the next
// request for its name decodes a second copy.
void ZuImageManager::purgeImages() { images_->removeAllObjects(); }

void ZuImageManager::describe(pf::ClassBuilder<ZuImageManager>& c) {
    c.field("images", &ZuImageManager::images_)
        .op("init", &ZuImageManager::init)
        .fn("createImageWithFilename:",
            [](ZuImageManager& m, pf::String* filename) { return m.createImageWithFilename(filename); })
        .op("purgeImages", &ZuImageManager::purgeImages)
        .classOp("sharedInstance", [](const pf::Class&) { return pf::Ref<ZuImageManager>(&sharedInstance()); });
}
