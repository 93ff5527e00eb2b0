#pragma once
// The speech colour of an item.

#include "zuvalo/world/aspect.h"

class ZuChattyAspect final : public ZuAspect {
    PF_OBJECT(ZuChattyAspect, ZuAspect)
public:
    ZuChattyAspect() = default;

    // The colour, written after the aspect's declaration in description files.
    void setParserArgument(pf::Object* argument);

    pf::Color* textColor() const { return textColor_.get(); }
    void setTextColor(pf::Color* color) { textColor_ = color; }

private:
    pf::Ref<pf::Color> textColor_;
    static void describe(pf::ClassBuilder<ZuChattyAspect>& c);
};

// The item's chatty aspect, or none; none is made.
ZuChattyAspect* zuChatty(const ZuItem& item);
