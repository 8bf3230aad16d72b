#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Color.hpp"

namespace artgen {

struct SheetOptions {
    std::string assets;          // folder written by the generator
    std::string out;             // PNG to write
    std::string tone = "light";  // skin tone of the customer
    double scale = 0.5;          // 1 = game size
    bool boxes = false;          // draw the selection boxes over the hair
    std::optional<Color> tint;   // one hair colour for every style, instead of one each
};

// Every style (rows) at every length (columns) on the customer, hair tinted as in the game.
bool WriteContactSheet(const SheetOptions& options, std::vector<std::string>& errors);
// One full game screen at 1x: backdrop, customer with one style and length, tray, tools.
bool WritePreview(const SheetOptions& options, int style, int length, std::vector<std::string>& errors);

}  // namespace artgen
