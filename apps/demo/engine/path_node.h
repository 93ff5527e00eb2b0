#pragma once
// One node of the Demo's path search: its position, the cost from the start, the estimate to the
// goal, the node before it and the walkable area it lies in.

#include "apps/demo/engine/roles.h"
#include "platform/runtime/runtime.h"

namespace demo {

class ZuPathNode final : public pf::Object {
    PF_OBJECT(ZuPathNode, pf::Object)
public:
    ZuPathNode() = default;

    static pf::Ref<ZuPathNode> nodeAt(pf::Point position, double costToNode, double costToEnd, ZuPathNode* parent,
                                      ZuWalkableAreaRole* area);
    void initAt(pf::Point position, double costToNode, double costToEnd, ZuPathNode* parent, ZuWalkableAreaRole* area);
    double distanceTo(pf::Point p) const;
    // "[PathNode pos=%@ costToNode=%f costToEnd=%f]".
    std::string description() const override;

    pf::Point position() const { return position_; }
    double costToNode() const { return costToNode_; }
    void setCostToNode(double cost) { costToNode_ = cost; }
    double costToEnd() const { return costToEnd_; }
    void setCostToEnd(double cost) { costToEnd_ = cost; }
    ZuPathNode* parentNode() const { return parentNode_.get(); }
    void setParentNode(ZuPathNode* parent) { parentNode_ = parent; }
    ZuWalkableAreaRole* walkableAreaRole() const { return walkableAreaRole_.get(); }

private:
    pf::Point position_;
    double costToNode_ = 0;
    double costToEnd_ = 0;
    pf::Ref<ZuPathNode> parentNode_;
    pf::Ref<ZuWalkableAreaRole> walkableAreaRole_;
    static void describe(pf::ClassBuilder<ZuPathNode>& c);
};

}  // namespace demo
