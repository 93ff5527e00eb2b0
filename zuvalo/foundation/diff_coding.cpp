/*
 * Saves an object as its path, its name and a delta of changed values, and restores it from them.
 * For saving, differences() runs the class's defaults declaration against a ZuDiffCodingProxy,
 * lays the declared values over what it recorded, and keeps the coded keys whose current value
 * does not match. Loading takes two steps: initWithCoder sets the defaults and parks the delta,
 * then awakeFromCoder checks the path and writes the entries that fit. The declaration lookup and
 * the folder function are shared by the whole program, so they must be installed before the coding
 * that relies on them.
 */
#include "zuvalo/foundation/diff_coding.h"

#include <cctype>
#include <unordered_set>

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"

PF_DEFINE_CLASS(ZuDiffCoding)
PF_DEFINE_CLASS(ZuDiffCodingProxy)

namespace {

// Built on first use, so it can be installed whatever the order of static initialisers. An empty
// function means none is installed.
ZuDeclaredValuesLookup& declaredValuesLookup() {
    static ZuDeclaredValuesLookup lookup;
    return lookup;
}

ZuSavedPathFolder& savedPathFolder() {
    static ZuSavedPathFolder folder;
    return folder;
}

std::string currentSavedPathFolder() { return savedPathFolder() ? savedPathFolder()() : std::string(); }

bool isOneArgumentSetter(const std::string& name) {
    // The first colon must also be the last character, so "setPoint:" passes and "setPoint:of:"
    // does not. The length test refuses "set:", which would give keyOfSetter an empty key.
    return name.size() > 4 && name.compare(0, 3, "set") == 0 && name.find(':') == name.size() - 1;
}

// "setPoint:" -> "point"
std::string keyOfSetter(const std::string& name) {
    // Cuts "set" and the colon: "setPoint:" has 9 characters, so 5 are taken from index 3. Only
    // the first letter is lowered, so "setURL:" gives "uRL".
    std::string key = name.substr(3, name.size() - 4);
    key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return key;
}

// The value a recorded default is compared as, by the setter's argument type.
pf::Ref<pf::Object> boxedDefault(const std::string& code, pf::Object* value, const std::string& setter) {
    if (code == "i") return pf::Number::withInt(pf::unbox<int>(value));
    if (code == "c") return pf::Number::withBool(pf::unbox<bool>(value));
    if (code == "f") return pf::Number::withDouble(static_cast<double>(pf::unbox<float>(value)));
    if (code == "d") return pf::Number::withDouble(pf::unbox<double>(value));
    if (code == pf::kPointCode) return pf::Value::withPoint(pf::unbox<pf::Point>(value));
    if (code == pf::kRectCode) return pf::Value::withRect(pf::unbox<pf::Rect>(value));
    if (code == pf::kSizeCode) return pf::Value::withSize(pf::unbox<pf::Size>(value));
    if (!code.empty() && code[0] == '@') return value ? pf::Ref<pf::Object>(value) : pf::Ref<pf::Object>(pf::Null::null());
    ZU_FAIL("Unrecognized type encoding: %s for selector %s", code, setter);
}

// The type code a key is written with: its setter's argument, else its field's; "" when it cannot be written.
std::string writeTypeOfKey(const pf::Object& object, const std::string& key) {
    const pf::KeyAccess& access = object.objClass().keyAccess(key);
    if (access.setter) return access.setter->argumentTypes[0];
    if (access.field) return access.field->typeCode;
    return {};
}

// Whether a saved value can be written under a key of this type code (NSNull stands for no object).
bool fitsTypeCode(const pf::Object* value, const std::string& code) {
    if (code.empty()) return false;
    // An object key also takes no object. Where the code names a class, as in @"ZuDoor" with 9
    // characters, the 6 from index 2 are the name the value's class must be or descend from.
    if (code[0] == '@') {
        if (pf::isNull(value) || code == "@") return true;
        // "@\"Class\""
        return code.size() > 3 && value->objClass().isSubclassOfClassNamed(std::string_view(code).substr(2, code.size() - 3));
    }
    if (code == ":") return pf::isNull(value) || pf::as<pf::String>(value);
    if (pf::isNull(value)) return false;
    if (code == pf::kPointCode) return pf::as<pf::Value>(value) && pf::as<pf::Value>(value)->holdsPoint();
    if (code == pf::kSizeCode) return pf::as<pf::Value>(value) && pf::as<pf::Value>(value)->holdsSize();
    if (code == pf::kRectCode) return pf::as<pf::Value>(value) && pf::as<pf::Value>(value)->holdsRect();
    if (code == pf::kTransformCode) return pf::as<pf::Value>(value) && pf::as<pf::Value>(value)->holdsTransform();
    return pf::as<pf::Number>(value) != nullptr;
}

}  // namespace

void ZuDefaults::send(pf::Sel setter, pf::Object* value) {
    if (auto* proxy = pf::as<ZuDiffCodingProxy>(&target_)) proxy->record(setter, value);
    else pf::perform(&target_, setter, {value});
}

std::string ZuDiffCoding::classKeyName(const pf::Class& cls) {
    const std::string& name = cls.name();
    return name.compare(0, 2, "Zu") == 0 ? name.substr(2) : name;
}

void ZuDiffCoding::applyDefaults(const pf::Class& cls, pf::Object& target) {
    pf::perform(const_cast<pf::Class*>(&cls), "setDefaults:", {&target});
}

void ZuDiffCoding::adjustEncodeKeyList(const pf::Class&, pf::MutableArray* keys) {
    // encodeWithCoder writes these three under their own keys. Left in the list, they would also
    // be compared in differences(), and a saved delta could then overwrite the path and the name.
    for (const char* key : {"zuFilePath", "name", "delta"}) keys->removeObject(pf::str(key));
}

void ZuDiffCoding::setDeclaredValuesLookup(ZuDeclaredValuesLookup lookup) { declaredValuesLookup() = std::move(lookup); }

void ZuDiffCoding::setSavedPathFolder(ZuSavedPathFolder folder) { savedPathFolder() = std::move(folder); }

void ZuDiffCoding::init() { applyDefaults(objClass(), *this); }

void ZuDiffCoding::initWithName(const std::string& name) {
    init();
    setName(pf::str(name));
}

void ZuDiffCoding::initWithZuFilePathName(const std::string& zuFilePath, const std::string& name) {
    initWithName(name);
    setZuFilePath(pf::str(zuFilePath));
}

void ZuDiffCoding::setName(pf::String* name) { name_ = name; }

pf::Ref<pf::MutableDictionary> ZuDiffCoding::differences() const {
    auto defaults = pf::MutableDictionary::make();
    auto proxy = pf::make<ZuDiffCodingProxy>();
    // The proxy refers to the dictionary only weakly, so the local defaults must stay alive while
    // applyDefaults runs.
    proxy->initWithBaseObjectDictionary(this, defaults);
    applyDefaults(objClass(), *proxy);
    // Runs after the class defaults so that a declared value replaces the default under the same
    // key. An object without a path or a name is compared with its class defaults alone.
    if (zuFilePath_ && name_ && declaredValuesLookup())
        declaredValuesLookup()(classKeyName(objClass()), name_->str(), zuFilePath_->str(), *defaults);

    auto delta = pf::MutableDictionary::make();
    pf::Ref<pf::MutableArray> keys = ZuCodingReflective::encodeKeysFor(objClass());
    for (const pf::Ref<pf::Object>& k : keys->items()) {
        const std::string& key = pf::as<pf::String>(k.get())->str();
        pf::Ref<pf::Object> current = valueForKey(key);
        // A key that neither the class defaults nor the declaration set is always stored: the
        // declaration's argument may have set it, and no template records that.
        pf::Object* reference = defaults->objectForKey(key);
        if (!current && pf::isNull(reference)) continue;
        // With a recorded orientation of 270, a current 270 is left out and a current 90 is
        // stored.
        if (reference && reference->isEqual(current)) continue;
        // A value that has been cleared is stored as NSNull, because leaving the key out would
        // bring the default back on loading. awakeFromCoder turns it into no object again.
        delta->setObjectForKey(current ? current.get() : pf::Null::null(), key);
    }
    return delta;
}

void ZuDiffCoding::encodeWithCoder(pf::Coder& coder) const {
    // Works on a second reference, so saving leaves the object's own path as it was. With the
    // folder "/game", "/game/levels/a" is written as "levels/a".
    pf::Ref<pf::String> path = zuFilePath_;
    if (path)
        if (auto inside = pf::path::relativeTo(currentSavedPathFolder(), path->str())) path = pf::str(*inside);
    coder.encodeObject(path, "zuFilePath");
    coder.encodeObject(name_, "name");
    coder.encodeObject(differences(), "delta");
}

void ZuDiffCoding::initWithCoder(pf::Coder& coder) {
    zuFilePath_ = ZuDecodeObjectOfClass<pf::String>(coder, "zuFilePath");
    name_ = ZuDecodeObjectOfClass<pf::String>(coder, "name");
    // Only parked here. Applied now, the saved values would be overwritten when the description
    // files assign theirs.
    delta_ = ZuDecodeObjectOfClass<pf::Dictionary>(coder, "delta");
    applyDefaults(objClass(), *this);
}

bool ZuDiffCoding::resolveSavedPath() {
    const std::string folder = currentSavedPathFolder();
    if (!zuFilePath_ || folder.empty()) return true;  // no load folder to read it against
    const std::string& path = zuFilePath_->str();
    // With the folder "/game", "levels/a" becomes "/game/levels/a". A path that is already
    // absolute goes to the check below, which never changes it.
    if (pf::path::isConfinedRelative(path)) {
        zuFilePath_ = pf::str(pf::path::append(folder, path));
        return true;
    }
    std::optional<std::string> inside = pf::path::relativeTo(folder, path);
    return inside && pf::path::isConfinedRelative(*inside);
}

void ZuDiffCoding::awakeFromCoder() {
    if (!resolveSavedPath()) {
        pf::log("%@: dropping its saved differences: the saved description file path %@ does not stay inside the "
                "load folder",
                this, zuFilePath_.get());
        // Without a path, differences() skips the declaration lookup, so a later save compares
        // with the class defaults only.
        zuFilePath_ = nullptr;
        delta_ = nullptr;
        return;
    }
    // Taking the delta out of the member means it is applied once: a second call finds none and
    // returns.
    pf::Ref<pf::Dictionary> delta = std::exchange(delta_, nullptr);
    if (!delta) return;
    // The encode list decides what may be written back, so a saved entry called "name" is skipped
    // although that key has a setter.
    std::unordered_set<std::string> coded;
    pf::Ref<pf::MutableArray> keys = ZuCodingReflective::encodeKeysFor(objClass());
    for (const pf::Ref<pf::Object>& k : keys->items())
        coded.insert(pf::as<pf::String>(k.get())->str());
    for (const auto& [k, value] : *delta) {
        auto* key = pf::as<pf::String>(k.get());
        if (!key || !coded.count(key->str()) || !fitsTypeCode(value, writeTypeOfKey(*this, key->str()))) {
            pf::log("%@: skipping the saved difference %@ = %@, which is not a coded key of its type", this, k.get(),
                    value.get());
            continue;
        }
        setValueForKey(pf::isNull(value) ? nullptr : value.get(), key->str());
    }
}

void ZuDiffCoding::describe(pf::ClassBuilder<ZuDiffCoding>& c) {
    // A subclass with defaults of its own must register its own "setDefaults:", or applyDefaults
    // reaches the inherited operation and misses them.
    c.field("zuFilePath", &ZuDiffCoding::zuFilePath_)
        .field("name", &ZuDiffCoding::name_)
        .field("delta", &ZuDiffCoding::delta_)
        .classOp("classKeyName", [](const pf::Class& cls) { return ZuDiffCoding::classKeyName(cls); })
        .classOp("setDefaults:", &zuSetDefaultsOp<ZuDiffCoding>)
        .classOp("adjustEncodeKeyList:", &ZuDiffCoding::adjustEncodeKeyList)
        .op("init", &ZuDiffCoding::init)
        .op("initWithName:", &ZuDiffCoding::initWithName)
        .op("initWithZuFilePath:name:", &ZuDiffCoding::initWithZuFilePathName)
        .op("awakeFromCoder", &ZuDiffCoding::awakeFromCoder)
        .op("zuFilePath", &ZuDiffCoding::zuFilePath)
        .op("setZuFilePath:", &ZuDiffCoding::setZuFilePath)
        .op("name", &ZuDiffCoding::name)
        .op("setName:", &ZuDiffCoding::setName)
        .op("delta", &ZuDiffCoding::delta)
        .op("setDelta:", &ZuDiffCoding::setDelta);
}

void ZuDiffCodingProxy::initWithBaseObjectDictionary(const ZuDiffCoding* baseObject, pf::MutableDictionary* dictionary) {
    baseObject_ = const_cast<ZuDiffCoding*>(baseObject);
    defaultsDictionary_ = dictionary;
}

void ZuDiffCodingProxy::record(pf::Sel setter, pf::Object* value) {
    const std::string& name = setter.name();
    ZuDiffCoding* base = baseObject_.get();
    // The base object's class supplies the argument type, which the boxed value alone does not
    // settle: 270 sent to a float setter is recorded as a double number.
    const pf::Method* signature = base && isOneArgumentSetter(name) ? base->objClass().findMethod(setter) : nullptr;
    if (!signature || signature->argumentTypes.size() != 1)
        ZU_FAIL("unrecognized selector sent to instance of ZuDiffCodingProxy: %s", name);
    // A repeated setter replaces the earlier entry, so a subclass default sent after its
    // superclass's is the one that remains.
    if (pf::MutableDictionary* defaults = defaultsDictionary_.get())
        defaults->setObjectForKey(boxedDefault(signature->argumentTypes[0], value, name), keyOfSetter(name));
}

void zuRegisterDiffCodingClasses(pf::ClassRegistry& registry) {
    registry.add(ZuDiffCoding::staticClass());
    registry.add(ZuDiffCodingProxy::staticClass(), false);
}
