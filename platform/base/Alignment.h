// Text alignment of a control or a field's display, shared by the form and database layers.
#pragma once

namespace vorna {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace vorna
