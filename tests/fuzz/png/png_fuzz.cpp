// Pictures as a game ships them: the input is a strip PNG, optionally followed by the line
// "--mask--" and its mask PNG. Both are decoded from the game's resource folder through the image
// cache, the strip is masked and shown on a layer as a bitmap of one to four frames, and its frames
// are hit-tested; a picture that is refused must be reported, never crash or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/foundation/bundle.h"
#include "platform/layers/layer.h"
#include "tests/fuzz/fuzz_support.h"
#include "zuvalo/sprites/bitmap.h"
#include "zuvalo/sprites/image_manager.h"

namespace {

const std::string kSeparator = "\n--mask--\n";

struct Harness {
    std::string folder;
    Harness() : folder(zuFuzzGameSetUp("png")) {
        pf::Bundle::main().setResourcePath(folder);
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find(kSeparator);
    harness.write("strip.png", input.substr(0, cut));
    const bool masked = cut != std::string::npos;
    if (masked) harness.write("mask.png", input.substr(cut + kSeparator.size()));
    ZuImageManager::sharedInstance().purgeImages();

    auto bitmap = pf::make<ZuBitmap>();
    bitmap->init();
    bitmap->setImagePath(pf::str("strip.png"));
    if (masked) bitmap->setMaskPath(pf::str("mask.png"));
    bitmap->setFrames(1 + static_cast<int>(size % 4));
    auto layer = pf::make<pf::Layer>();
    bitmap->attachToLayer(layer);
    const pf::Size frame = bitmap->mainImageSize();
    for (int f = 0; f < 4; ++f) {
        bitmap->animationTickForFrame(f, layer);
        for (pf::Point p : {pf::Point{0, 0}, pf::Point{frame.width / 2, frame.height / 2},
                            pf::Point{frame.width - 0.5f, frame.height - 0.5f}})
            bitmap->containsShapePoint(p);
    }
    bitmap->detachFromLayer(layer);
    return 0;
}
