#pragma once
// ZuSound: a sound effect. Its path names a file among the game's resources (the main bundle's
// folder); the file is preloaded into the sound engine and played on demand.

#include <string>

#include "zuvalo/foundation/coding_reflective.h"

// The file of the sound resource of that name, or "" when the resources hold none (logged once
// for each name). Names with a folder or ".." are refused, so that a name read from a description
// file or a save never reaches outside the resources.
std::string zuSoundFilePath(const std::string& name);

class ZuSound : public ZuCodingReflective {
    PF_OBJECT(ZuSound, ZuCodingReflective)
public:
    ZuSound() = default;

    static pf::Ref<ZuSound> soundWithPath(pf::String* path);
    void initWithPath(pf::String* path);

    // Loads the file into the sound engine; returns when it is loaded.
    void preload();
    // Plays the file once, alongside the background music. Virtual for the tests' stand-ins.
    virtual void play();

    pf::String* path() const { return path_.get(); }
    void setPath(pf::String* path) { path_ = path; }

    // "ZuSound(<path>)"
    std::string description() const override;

private:
    pf::Ref<pf::String> path_;
    static void describe(pf::ClassBuilder<ZuSound>& c);
};
