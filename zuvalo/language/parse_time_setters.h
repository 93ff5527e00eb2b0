#pragma once
// The parse-time operations of the world's rules and behaviours: how an unnamed declaration of
// them is made ("initWithStack:").

// Rules are installed on the object whose body declares them, or on the game at the top level of
// a file; behaviours are made plainly.
void zuAddParseTimeSetters();
