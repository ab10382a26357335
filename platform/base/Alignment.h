// Horizontal alignment of a text, shared by fields (their display alignment) and controls.
#pragma once

namespace vorna {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace vorna
