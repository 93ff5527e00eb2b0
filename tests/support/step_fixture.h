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
#include "zuvalo/presentation/context.h"

// A player's context that keeps each call the steps make of it as a line, e.g. "tiltTo: 45", in place
// of acting on layers and handlers; it shows a 480 × 320 screen and holds its inventory item itself.
class ZuRecordingContext final : public ZuContext {
    PF_OBJECT(ZuRecordingContext, ZuContext)
public:
    ZuRecordingContext() = default;

    void tiltTo(float degrees) override;
    void openInventory() override { calls.push_back("openInventory"); }
    void closeInventory() override { calls.push_back("closeInventory"); }
    void displayInRibbon(pf::String* text) override { calls.push_back("displayInRibbon: " + text->str()); }
    void clearRibbon() override { calls.push_back("clearRibbon"); }
    void setIsModal(bool modal) override { calls.push_back(modal ? "setIsModal: YES" : "setIsModal: NO"); }
    void changeToCamera(ZuCamera* camera) override;
    void resumeDialog(ZuDialog* dialog) override;
    pf::Size screenBounds() const override { return {480, 320}; }
    void activateSkippable() override { ++skipCount; }
    void deactivateSkippable() override { --skipCount; }
    pf::Layer* rootLayer() const override;
    ZuInventoryAspect* inventory() const override;
    ZuItem* inventoryItem() const override { return inventoryItem_.get(); }
    void setInventoryItem(ZuItem* item) { inventoryItem_ = item; }

    std::vector<std::string> calls;
    int skipCount = 0;

private:
    pf::Ref<ZuItem> inventoryItem_;
    mutable pf::Ref<pf::Layer> ownRootLayer_;  // made when first asked for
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
