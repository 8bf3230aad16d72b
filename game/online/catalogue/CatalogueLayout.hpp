#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// Lays the active children of a list's content out in order, `spacing` apart: a column from the
// top, a row from the left (in the middle of `minLength` when shorter), or a row centred on the
// object. For a column or a left row it also
// sizes the content's UIRect (at least `minLength` long) so its scroll view knows how far to go.
// The lists add items at the end of a frame; the next frame arranges them before anything is drawn.
class CatalogueLayout final : public engine::Cloneable<CatalogueLayout> {
public:
    enum class Kind { Column, Row, CentredRow };

    Kind kind = Kind::Column;
    float spacing = 2.0f;   // centre to centre, world units
    float padding = 0.2f;   // before the first and after the last
    float minLength = 0;    // the viewport's length, so a short list still starts at the top
    float z = 0;            // local depth of the items

    void Arrange();
    void Update() override;

private:
    int arranged_ = -1;  // active children at the last arrangement
};

}  // namespace salon
