#pragma once
// The text the tool prints for what is traced, in description-language syntax, and the vertices
// read back from such text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"

inline constexpr std::string_view kShapeOpening = "Shape: [\n";
inline constexpr std::string_view kShapeClosing = "]\n";
// The indent of a vertex line inside an open polygon.
inline constexpr int kVertexIndent = 4;

// "(  8, 120)\n" after `indent` spaces: each coordinate rounded, right-aligned in three characters.
std::string vertexLine(pf::Point p, int indent);
// "Rect (x, y, width, height)\n", rounded.
std::string rectLine(pf::Rect r);
// "(  8, 120)": where the pointer is.
std::string pointerText(pf::Point p);
// "{7.6, 120.2}": the label drawn at a vertex.
std::string vertexLabel(pf::Point p);

// Every "(x, y)" of two unsigned whole numbers in the text, in order; "Rect" lines hold four numbers
// and never match, nor does a negative number. A number beyond the 32-bit range reads as the
// largest 32-bit value.
std::vector<pf::Point> verticesInText(std::string_view text);
