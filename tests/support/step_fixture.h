#pragma once
// The script fixture's started game with the step library installed, and a context that records
// what the steps ask of it.

#include <string>
#include <vector>

#include "platform/layers/layer.h"
#include "tests/support/script_fixture.h"
#include "tests/support/failures.h"
#include "tests/support/recorded_sound.h"
#include "zuvalo/aspects/inventory_aspect.h"

// Answers the context operations the steps use and keeps each call as a line, e.g. "tiltTo: 45".
class ZuRecordingContext final : public ZuCodingReflective {
    PF_OBJECT(ZuRecordingContext, ZuCodingReflective)
public:
    ZuRecordingContext() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    float tiltDegrees() const { return tiltDegrees_; }
    void tiltTo(float degrees);
    void openInventory() { calls.push_back("openInventory"); }
    void closeInventory() { calls.push_back("closeInventory"); }
    void displayInRibbon(pf::String* text) { calls.push_back("displayInRibbon: " + text->str()); }
    void clearRibbon() { calls.push_back("clearRibbon"); }
    void setIsModal(bool modal) { calls.push_back(modal ? "setIsModal: YES" : "setIsModal: NO"); }
    void changeToCamera(pf::Object* camera);
    void resumeDialog(pf::Object* dialog);
    pf::Size screenBounds() const { return {480, 320}; }
    void activateSkippable() { ++skipCount; }
    void deactivateSkippable() { --skipCount; }
    pf::Layer* rootLayer();
    ZuInventoryAspect* inventory() const;

    ZuItem* inventoryItem() const { return inventoryItem_.get(); }
    void setInventoryItem(ZuItem* item) { inventoryItem_ = item; }

    std::vector<std::string> calls;
    int skipCount = 0;

private:
    float tiltDegrees_ = 0;
    pf::Ref<ZuItem> inventoryItem_;
    pf::Ref<pf::Layer> rootLayer_;
    static void describe(pf::ClassBuilder<ZuRecordingContext>& c);
};

class StepTest : public ScriptTest, protected RecordedSound {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a copy of the template in the recording context.
    pf::Ref<ZuScript> runHere(ZuScript* script) { return run(script, steps); }
    // An item with a position, shown in the player's view so its behaviours tick.
    pf::Ref<ZuItem> shownItem(const char* name);
    // An item with a container aspect of the class, registered with the game under its name.
    pf::Ref<ZuItem> containerItem(const char* name, const pf::Class& cls);

    pf::Ref<ZuRecordingContext> steps;
};
