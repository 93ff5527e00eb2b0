/*
 * Writes a layer to a coder and reads it back under the same keys, so a key changed on one side
 * must change on the other. Decoding fills the fields directly instead of calling their setters,
 * so no implicit animation starts and no bounds observer runs; sublayers do go through the tree
 * methods, which set their upward links.
 */
#include <cstring>

#include "platform/layers/layer.h"
#include "platform/runtime/array.h"
#include "platform/runtime/coder.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/string.h"

namespace pf {
namespace {

// "transform.m11" … "transform.m44", row by row.
std::string transformKey(int i) { return "transform.m" + std::to_string(i / 4 + 1) + std::to_string(i % 4 + 1); }

}  // namespace

void Layer::encodeWithCoder(Coder& coder) const {
    coder.encodeObject(str(name_), "name");
    coder.encodeRect(bounds_, "bounds");
    coder.encodePoint(position_, "position");
    coder.encodePoint(anchorPoint_, "anchorPoint");
    float m[16];
    // Relies on the transform being laid out as sixteen floats, row by row; index 6 is written as
    // "transform.m23".
    std::memcpy(m, &transform_, sizeof m);
    for (int i = 0; i < 16; ++i) coder.encodeFloat(m[i], transformKey(i));
    coder.encodeFloat(zPosition_, "zPosition");
    coder.encodeFloat(opacity_, "opacity");
    coder.encodeBool(hidden_, "hidden");
    coder.encodeObject(backgroundColor_, "backgroundColor");
    coder.encodeRect(contentsRect_, "contentsRect");
    coder.encodeFloat(contentsScale_, "contentsScale");
    auto named = MutableDictionary::make();
    for (const auto& [key, value] : namedValues_) named->setObjectForKey(value, key);
    coder.encodeObject(named, "namedValues");
    std::vector<Ref<Object>> subs(sublayers_.begin(), sublayers_.end());
    coder.encodeObject(Array::withVector(std::move(subs)), "sublayers");
}

void Layer::initWithCoder(Coder& coder) {
    Ref<Object> name = coder.decodeObject("name");
    // Anything but a string decodes to an empty name.
    name_ = as<String>(name.get()) ? as<String>(name.get())->str() : std::string();
    bounds_ = coder.decodeRect("bounds");
    position_ = coder.decodePoint("position");
    anchorPoint_ = coder.decodePoint("anchorPoint");
    float m[16];
    for (int i = 0; i < 16; ++i) m[i] = coder.decodeFloat(transformKey(i));
    std::memcpy(static_cast<void*>(&transform_), m, sizeof m);
    zPosition_ = coder.decodeFloat("zPosition");
    opacity_ = coder.decodeFloat("opacity");
    hidden_ = coder.decodeBool("hidden");
    backgroundColor_ = as<Color>(coder.decodeObject("backgroundColor").get());
    contentsRect_ = coder.decodeRect("contentsRect");
    float scale = coder.decodeFloat("contentsScale");
    // A scale that is zero, negative or NaN becomes 1, since setContentsScale and its check are
    // not used here.
    contentsScale_ = scale > 0 ? scale : 1;
    namedValues_.clear();
    Ref<Object> named = coder.decodeObject("namedValues");
    if (auto* values = as<Dictionary>(named.get()))
        for (const auto& [key, value] : *values)
            if (auto* k = as<String>(key.get())) namedValues_[k->str()] = value;
    // Lets go of sublayers the layer already had, so that decoded ones do not join them.
    setSublayers({});
    Ref<Object> subs = coder.decodeObject("sublayers");
    if (auto* list = as<Array>(subs.get()))
        for (Object* o : *list)
            if (auto* l = as<Layer>(o)) addSublayer(l);
    // The image is not coded, so the next displayIfNeeded has to draw it.
    needsDisplay_ = true;
}

}  // namespace pf
