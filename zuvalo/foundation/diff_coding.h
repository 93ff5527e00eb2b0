#pragma once
// Difference coding: a described object is saved as its declaring file, its name and only the values
// that differ from what a fresh load would give it (its class defaults overlaid with the values its
// declaration assigns). Loading rebuilds the object from the class defaults, the re-read description
// files assign their values, and awakeFromCoder applies the saved differences.
//
// A class declares its defaults once, through one-argument setters sent to a ZuDefaults:
//
//   static void setDefaults(ZuDefaults& d) {
//       ZuAspect::setDefaults(d);                       // the superclass's defaults first
//       d.set("setPoint:", pf::Point{}).set("setOrientation:", 270);
//   }
//   ... c.classOp("setDefaults:", &zuSetDefaultsOp<ZuPositionAspect>)
//
// The same declaration initialises new objects and, through a ZuDiffCodingProxy, tells the encoder
// what the defaults are.

#include <functional>
#include <string>

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

// Where a class's defaults declaration writes: the object itself or a recording proxy.
class ZuDefaults {
public:
    explicit ZuDefaults(pf::Object& target) : target_(target) {}

    template <class T>
    ZuDefaults& set(const char* setter, const T& value) {
        send(pf::sel(setter), pf::box(value).get());
        return *this;
    }
    // Sends the one-argument setter with the boxed value.
    void send(pf::Sel setter, pf::Object* value);

private:
    pf::Object& target_;
};

// Puts into `values` every value that the declaration of the object `name` of the class with key name
// `classKeyName` in the description file `zuFilePath` assigns, evaluated. The description language
// installs it; without one only the class defaults serve as reference.
using ZuDeclaredValuesLookup = std::function<void(const std::string& classKeyName, const std::string& name,
                                                  const std::string& zuFilePath, pf::MutableDictionary& values)>;

// The folder that saved description-file paths are relative to: the running game's load folder.
// The world installs it; without one paths are saved as they stand.
using ZuSavedPathFolder = std::function<std::string()>;

class ZuDiffCoding : public ZuCodingReflective {
    PF_OBJECT(ZuDiffCoding, ZuCodingReflective)
public:
    ZuDiffCoding() = default;

    // The class's name without the engine prefix "Zu": ZuPositionAspect gives "PositionAspect".
    static std::string classKeyName(const pf::Class& cls);
    // The base declares no defaults.
    static void setDefaults(ZuDefaults&) {}
    // Runs the actual class's "setDefaults:" against the target.
    static void applyDefaults(const pf::Class& cls, pf::Object& target);
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    static void setDeclaredValuesLookup(ZuDeclaredValuesLookup lookup);
    static void setSavedPathFolder(ZuSavedPathFolder folder);

    virtual void init();
    void initWithName(const std::string& name);
    void initWithZuFilePathName(const std::string& zuFilePath, const std::string& name);

    // "zuFilePath" is written relative to the load folder when it lies inside it. Read back, it
    // must be relative and stay inside the load folder (or be a path inside it): otherwise the
    // object drops its saved differences, with a log line, and keeps only what the files give it.
    // Without a load folder (no game) the path is kept as it stands.
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;
    void awakeFromCoder() override;

    pf::String* zuFilePath() const { return zuFilePath_.get(); }
    void setZuFilePath(pf::String* path) { zuFilePath_ = path; }
    pf::String* name() const { return name_.get(); }
    std::string nameText() const { return name_ ? name_->str() : std::string(); }
    void setName(pf::String* name);
    pf::Dictionary* delta() const { return delta_.get(); }
    void setDelta(pf::Dictionary* delta) { delta_ = delta; }

private:
    // Key -> value of every coded key that differs from the defaults and the declaration.
    pf::Ref<pf::MutableDictionary> differences() const;
    // Makes a saved relative path absolute in the load folder; false for a path that leaves it.
    bool resolveSavedPath();
    void applyDifference(pf::Object* key, pf::Object* value);

    pf::Ref<pf::String> zuFilePath_;
    pf::Ref<pf::String> name_;
    pf::Ref<pf::Dictionary> delta_;
    static void describe(pf::ClassBuilder<ZuDiffCoding>& c);
};

// Records the one-argument setters a defaults declaration sends, as key -> boxed value, without
// touching the object whose defaults they are. Lives only during one encoding.
class ZuDiffCodingProxy final : public pf::Object {
    PF_OBJECT(ZuDiffCodingProxy, pf::Object)
public:
    ZuDiffCodingProxy() = default;
    void initWithBaseObjectDictionary(const ZuDiffCoding* baseObject, pf::MutableDictionary* dictionary);
    // Stores the value under the setter's key, boxed by the setter's argument type on the base object.
    void record(pf::Sel setter, pf::Object* value);
    pf::MutableDictionary* defaultsDictionary() const { return defaultsDictionary_.get(); }

private:
    pf::Weak<ZuDiffCoding> baseObject_;
    pf::Weak<pf::MutableDictionary> defaultsDictionary_;
};

// The "setDefaults:" class operation of T, for its class builder.
template <class T>
void zuSetDefaultsOp(const pf::Class&, pf::Object* target) {
    ZU_ASSERT(target, "setDefaults: needs a target");
    ZuDefaults defaults(*target);
    T::setDefaults(defaults);
}

void zuRegisterDiffCodingClasses(pf::ClassRegistry& registry);
