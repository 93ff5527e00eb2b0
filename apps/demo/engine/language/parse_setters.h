#pragma once
// What the Demo's classes need to be declared in description files beyond their own operations:
// a rule declared in a puzzle's body joins the puzzle's rules, a wait declared in an item state's
// body becomes its idle behaviour (as a show-sprite behaviour does), and a draggable declared in a
// usable role's body becomes the role's draggable.

namespace demo {

void addParseSetters();

}  // namespace demo
