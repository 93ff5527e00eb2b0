#pragma once

// Adds to the game the description language's factories of sprites: a named "Sprite" is a new
// sprite added to the sprites of the item whose body declares it, and a named "SpriteAndItemState"
// is, besides such a sprite, a new item state of that item whose idle sprite is the sprite.
void zuAddSpriteFactories();
