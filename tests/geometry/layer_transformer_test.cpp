/*
 * Checks the transformer that carries points from one layer's coordinates into another's, alone
 * and when a polygon is mapped through it. The tests share a small tree, a sprite layer inside a
 * room layer, whose numbers make the expected points easy to derive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/layers/layer.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "zuvalo/sprites/layer_transformer.h"
#include "zuvalo/sprites/polygon.h"

namespace {

using pf::Point;

// The sprite is 20 by 10 with its centre at (100, 50) in the room, so its own origin falls at (100
// - 10, 50 - 5) = (90, 45) there.
struct Tree {
    pf::Ref<pf::Layer> room = pf::make<pf::Layer>();
    pf::Ref<pf::Layer> sprite = pf::make<pf::Layer>();
    Tree() {
        room->setBounds({{0, 0}, {480, 320}});
        room->setPosition({240, 160});
        sprite->setBounds({{0, 0}, {20, 10}});
        sprite->setPosition({100, 50});  // anchored at its centre
        room->addSublayer(sprite);
    }
};

pf::Ref<ZuCALayerTransformer> transformer(pf::Layer* from, pf::Layer* to) {
    auto t = pf::make<ZuCALayerTransformer>();
    t->initWithFromLayerToLayer(from, to);
    return t;
}

TEST(LayerTransformer, IdentityMeansTheSameLayerObject) {
    Tree tree;
    EXPECT_TRUE(transformer(tree.room, tree.room)->isIdentity());
    EXPECT_FALSE(transformer(tree.sprite, tree.room)->isIdentity());
    // The twin has the room's bounds and position but is another object, so equal geometry alone
    // does not make an identity.
    auto twin = pf::make<pf::Layer>();
    twin->setBounds(tree.room->bounds());
    twin->setPosition(tree.room->position());
    EXPECT_FALSE(transformer(twin, tree.room)->isIdentity());
}

TEST(LayerTransformer, ConvertsFromTheSpritesLayerIntoTheRooms) {
    Tree tree;
    auto t = transformer(tree.sprite, tree.room);
    EXPECT_EQ(t->transformPoint({0, 0}), (Point{90, 45}));
    EXPECT_EQ(t->transformPoint({20, 10}), (Point{110, 55}));
    EXPECT_EQ(transformer(tree.room, tree.sprite)->transformPoint({90, 45}), (Point{0, 0}));
}

TEST(LayerTransformer, PolygonOfASpriteComesIntoRoomCoordinates) {
    Tree tree;
    auto polygon = ZuPolygon::polygonWithRect({{0, 0}, {20, 10}});
    // With one layer on both sides the polygon itself comes back, not an equal copy, which is why
    // pointers are compared.
    EXPECT_EQ(polygon->polygonTransformedBy(*transformer(tree.room, tree.room)).get(), polygon.get());
    auto moved = polygon->polygonTransformedBy(*transformer(tree.sprite, tree.room));
    EXPECT_EQ(std::vector<Point>(moved->vertices().begin(), moved->vertices().end()),
              (std::vector<Point>{{90, 45}, {110, 45}, {110, 55}, {90, 55}, {90, 45}}));
}

TEST(LayerTransformer, LayersAreFieldsSetByKey) {
    Tree tree;
    auto t = pf::make<ZuCALayerTransformer>();
    pf::setValueForKey(t, tree.sprite, "fromLayer");
    pf::setValueForKey(t, tree.room, "toLayer");
    EXPECT_EQ(t->fromLayer(), tree.sprite.get());
    EXPECT_EQ(pf::valueForKey(t, "toLayer").get(), tree.room.get());
    // A transformer whose layers were not set refuses to convert instead of returning the point
    // unchanged.
    EXPECT_THROW(pf::make<ZuCALayerTransformer>()->transformPoint({1, 1}), pf::Failure);
}

}  // namespace
