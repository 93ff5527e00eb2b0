#pragma once
// The game's own colours, found by name by the description language: darkGreen, darkYellow,
// darkPurple, darkRed and narrator.

void defineCorvennaColors();
