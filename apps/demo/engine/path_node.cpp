/*
 * Holds the steps of a path as plain records linked backwards. A node stores the costs it is given
 * and can measure a straight distance, but adding up costs along the chain is left to whoever
 * builds it.
 */
#include "apps/demo/engine/path_node.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/point_math.h"

namespace demo {

PF_DEFINE_CLASS(ZuPathNode)

pf::Ref<ZuPathNode> ZuPathNode::nodeAt(pf::Point position, double costToNode, double costToEnd, ZuPathNode* parent,
                                       ZuWalkableAreaRole* area) {
    auto node = pf::make<ZuPathNode>();
    node->initAt(position, costToNode, costToEnd, parent, area);
    return node;
}

void ZuPathNode::initAt(pf::Point position, double costToNode, double costToEnd, ZuPathNode* parent,
                        ZuWalkableAreaRole* area) {
    position_ = position;
    costToNode_ = costToNode;
    costToEnd_ = costToEnd;
    // The parent is held by a strong reference, so keeping the last node keeps the whole chain
    // back to the start. The start has no parent. Links must run only backwards: a ring of parents
    // would keep itself alive.
    parentNode_ = parent;
    walkableAreaRole_ = area;
}

double ZuPathNode::distanceTo(pf::Point p) const { return ZuGetDistance(position_, p); }

std::string ZuPathNode::description() const {
    return pf::format("[PathNode pos=%@ costToNode=%f costToEnd=%f]", pf::Value::withPoint(position_).get(),
                      costToNode_, costToEnd_);
}

void ZuPathNode::describe(pf::ClassBuilder<ZuPathNode>& c) {
    // Position and area get no setter here; they are given together through initAt, while costs
    // and parent can be changed afterwards.
    c.field("position", &ZuPathNode::position_)
        .field("costToNode", &ZuPathNode::costToNode_)
        .field("costToEnd", &ZuPathNode::costToEnd_)
        .field("parentNode", &ZuPathNode::parentNode_)
        .field("walkableAreaRole", &ZuPathNode::walkableAreaRole_)
        .op("distanceTo:", &ZuPathNode::distanceTo)
        .op("position", &ZuPathNode::position)
        .op("costToNode", &ZuPathNode::costToNode)
        .op("setCostToNode:", &ZuPathNode::setCostToNode)
        .op("costToEnd", &ZuPathNode::costToEnd)
        .op("setCostToEnd:", &ZuPathNode::setCostToEnd)
        .op("parentNode", &ZuPathNode::parentNode)
        .op("setParentNode:", &ZuPathNode::setParentNode)
        .op("walkableAreaRole", &ZuPathNode::walkableAreaRole);
}

}  // namespace demo
