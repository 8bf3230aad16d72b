#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/Color.hpp"

namespace artgen {

// How a style draws its locks; each family is its own look.
enum class HairFamily { Straight, Waves, Ringlets, Coils, Spirals, Frizz, Puffs };

struct HairStyle {
    int id = 0;
    HairFamily family = HairFamily::Straight;
    double width = 1.0;    // lock width scale
    double volume = 0.12;  // crown thickness above the skull (units)
    double amp = 0.1;      // wave height or frizz spike length (units)
    double period = 0.9;   // wave length or ringlet pitch (units)
    double radius = 0.2;   // curl, coil or puff radius (units)
    unsigned seed = 1;
    bool merged = false;  // the whole piece is one mass with one outline
    double dull = 0;      // darkens the base, for unwashed hair
};

// Neutral greys the game multiplies with a hair colour.
struct HairInk {
    Color base = Color::Grey(0.91);
    Color light = Color::Grey(1.0);
    Color shade = Color::Grey(0.76);
    Color outline = Color::Grey(0.5);
    Color detail = Color::Grey(0.68);
    double outlineWidth = 2.5;  // px
};

struct HairStyleSet {
    std::map<int, HairStyle> styles;
    HairInk ink;
};

// Reads the style table (content/art/HairStyles.txt); bad lines are reported and skipped.
HairStyleSet ParseHairStyles(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);

}  // namespace artgen
