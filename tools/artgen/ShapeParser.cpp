/*
 * Reads the text of a .shapes source line by line into a ShapeDoc. Each line is stripped of its
 * comment, split at the first ':' into command words and a data list, and then either sets a
 * document field, opens or closes a group, or adds a shape node. A stack of child lists tracks the
 * open groups, and new nodes go into the list on top. A bad line throws, is recorded with its line
 * number, and reading goes on, so one run reports the problems of many lines. Colour names are not
 * looked up here, only their form is checked.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Color.hpp"
#include "tools/artgen/ShapeDoc.hpp"

namespace artgen {
namespace {

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// The whole word has to be consumed, so "3px" fails. strtod also accepts "nan" and "inf", which is
// why Num tests the value again.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool NameWord(const std::string& s) {
    if (s.empty()) return false;
    // The cast matters: isalnum has undefined behaviour for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (const char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// A "$name" passes without a lookup, because the palette is not known while parsing. A lone "$"
// gets no such pass and is tried as a hex colour.
bool ValidColor(const std::string& s) {
    if (s.size() > 1 && s[0] == '$') return true;
    return Color::FromHex(s).has_value();
}

// Thrown by Fail and caught in Run, which adds the file name and line number, so messages carry
// only the reason.
struct LineError {
    std::string message;
};

// Holds the state of one pass over one text. Run moves the result out at the end and leaves the
// line count and group stack as they are, so each text needs a new Parser.
class Parser {
public:
    Parser(const std::string& file) : file_(file) {}

    ParseResult Run(const std::string& text) {
        result_.doc.file = file_;
        stack_.push_back(&result_.doc.nodes);
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            // '#' followed by a blank (or at the line's start) begins a comment; "#rrggbb" is a colour.
            std::string body = raw;
            // In "fill=#ff0000 # red" the first '#' is kept, since 'f' follows it, and the second
            // cuts the line. A '#' at the end of the line or before another '#' also starts a
            // comment.
            for (size_t i = 0; i < body.size(); ++i) {
                if (body[i] != '#') continue;
                const bool blankAfter = i + 1 >= body.size() || body[i + 1] == ' ' || body[i + 1] == '\t' || body[i + 1] == '#';
                if (i == 0 || blankAfter) {
                    body.resize(i);
                    break;
                }
            }
            try {
                // A line that throws may already have changed the document, as 'units' does when
                // its fourth number is bad. The document is therefore only good for drawing when
                // the error list is empty.
                Line(body);
            } catch (const LineError& e) {
                result_.errors.push_back(file_ + ":" + std::to_string(line_) + ": " + e.message);
            }
        }
        // The bottom entry is the document's own node list, so anything above it is a group still
        // open.
        if (stack_.size() > 1)
            result_.errors.push_back(file_ + ": 'begin' without 'end' (" + std::to_string(stack_.size() - 1) + " open)");
        return std::move(result_);
    }

private:
    [[noreturn]] void Fail(const std::string& m) { throw LineError{m}; }

    double Num(const std::string& s) {
        double v;
        if (!ParseNumber(s, v)) Fail("not a number: '" + s + "'");
        // NaN slips through every later comparison, and huge values overflow conversions.
        if (!std::isfinite(v)) Fail("not a finite number: '" + s + "'");
        if (std::fabs(v) > kMaxMagnitude) Fail("number out of range: '" + s + "'");
        return v;
    }

    // A whole pixel count in 1..limit, checked before it becomes an int.
    int Side(const std::string& s) {
        const double v = Num(s);
        // The test is on the value, not the spelling: "64.0" passes, while "64.5" and "0" fail.
        if (v != std::floor(v) || v < 1 || v > kMaxCanvasSide)
            Fail("pixel size '" + s + "' must be a whole number from 1 to " + std::to_string(kMaxCanvasSide));
        return static_cast<int>(v);
    }

    ColorRef Col(const std::string& key, const std::string& v) {
        if (!ValidColor(v)) Fail("bad colour for " + key + ": '" + v + "'");
        return v;
    }

    // Fills only the option that was named. The rest stay empty, which lets the renderer tell "not
    // given" from a given zero and fall back to the defaults. A key given twice keeps its last
    // value.
    void Option(ShapeOptions& o, const std::string& key, const std::string& v) {
        if (key == "fill") o.fill = Col(key, v);
        else if (key == "outline") o.outline = (v == "auto" || v == "none") ? v : Col(key, v);
        else if (key == "light") o.light = Col(key, v);
        else if (key == "dark") o.dark = Col(key, v);
        else if (key == "colour" || key == "color") o.colour = Col(key, v);
        else if (key == "ow") o.ow = Num(v);
        else if (key == "hl") o.hl = Num(v);
        else if (key == "sh") o.sh = Num(v);
        else if (key == "alpha") o.alpha = Num(v);
        else if (key == "w") o.width = Num(v);
        else if (key == "r") o.radius = Num(v);
        else if (key == "rot") o.rotation = Num(v);
        else Fail("unknown option '" + key + "'");
    }

    // The pair is one word, as in translate=1,2, because the line was already split at blanks. A
    // missing half, as in "1,", reaches Num as an empty string and fails there.
    Vec2 Pair(const std::string& v) {
        const auto comma = v.find(',');
        if (comma == std::string::npos) Fail("expected x,y but got '" + v + "'");
        return {Num(v.substr(0, comma)), Num(v.substr(comma + 1))};
    }

    void Line(const std::string& text) {
        std::string head = text, tail;
        const auto colon = text.find(':');
        if (colon != std::string::npos) {
            head = text.substr(0, colon);
            tail = text.substr(colon + 1);
        }
        auto words = Split(head);
        // Blank lines and lines that held only a comment end here without an error.
        if (words.empty()) return;
        const std::string cmd = words[0];
        words.erase(words.begin());
        ShapeDoc& doc = result_.doc;

        if (cmd == "sprite") {
            if (words.size() != 1) Fail("sprite needs one path");
            if (const std::string why = SpritePathProblem(words[0]); !why.empty()) Fail(why);
            doc.sprite = words[0];
        } else if (cmd == "tones") {
            doc.perTone = true;
        } else if (cmd == "units") {
            if (words.size() != 4) Fail("units needs xmin ymin xmax ymax");
            // Region order is xmin ymin xmax ymax, so the test below compares 2 with 0 and 3 with
            // 1; a region without width or height is refused.
            for (int i = 0; i < 4; ++i) doc.region[i] = Num(words[static_cast<size_t>(i)]);
            if (doc.region[2] <= doc.region[0] || doc.region[3] <= doc.region[1]) Fail("empty units region");
            doc.pixels = false;
            doc.sizeLine = line_;
        } else if (cmd == "pixels") {
            if (words.size() != 2) Fail("pixels needs width height");
            doc.width = Side(words[0]);
            doc.height = Side(words[1]);
            doc.pixels = true;
            doc.sizeLine = line_;
        } else if (cmd == "pivot") {
            // 'centre' clears the pivot, and an empty pivot means the middle of the finished
            // picture.
            if (words.size() == 1 && words[0] == "centre") doc.pivot.reset();
            else if (words.size() == 2) doc.pivot = Vec2{Num(words[0]), Num(words[1])};
            else Fail("pivot needs x y or 'centre'");
        } else if (cmd == "sizes") {
            if (words.empty()) Fail("sizes needs at least one pixel size");
            // A second 'sizes' line replaces the first instead of adding to it.
            doc.sizes.clear();
            for (const auto& w : words) doc.sizes.push_back(Side(w));
        } else if (cmd == "trim") {
            if (words.size() != 1 || (words[0] != "on" && words[0] != "off")) Fail("trim needs on or off");
            doc.trim = words[0] == "on";
        } else if (cmd == "colour" || cmd == "color" || cmd == "tone") {
            if (words.size() != 2) Fail(cmd + " needs a name and a colour");
            if (cmd == "tone" && !NameWord(words[0]))
                Fail("tone name '" + words[0] + "' may hold only letters, digits, '_' and '-'");  // it becomes part of a path
            auto& list = cmd == "tone" ? doc.tones : doc.colours;
            list.emplace_back(words[0], Col(words[0], words[1]));
        } else if (cmd == "defaults") {
            for (const auto& w : words) KeyValue(w, doc.defaults);
        } else if (cmd == "begin") {
            // The stack has one entry before any group opens. The eighth nested 'begin' sees size
            // 8 and passes, the ninth sees 9 and fails. Eight nested mirrors already draw the
            // innermost shapes 2^8 = 256 times.
            if (stack_.size() > static_cast<size_t>(kMaxGroupDepth))
                Fail("groups nest deeper than " + std::to_string(kMaxGroupDepth));
            ShapeNode g;
            g.kind = ShapeNode::Kind::Group;
            g.line = line_;
            for (const auto& w : words) {
                // A bare 'mirror' reflects about x = 0, while mirror=2 moves the axis to x = 2.
                if (w == "mirror") { g.mirrorAxis = 0; continue; }
                const auto eq = w.find('=');
                if (eq == std::string::npos) Fail("unknown group word '" + w + "'");
                const std::string k = w.substr(0, eq), v = w.substr(eq + 1);
                if (k == "mirror") g.mirrorAxis = Num(v);
                else if (k == "translate") g.translate = Pair(v);
                else if (k == "rotate") g.rotate = Num(v);
                else if (k == "scale") {
                    g.scale = Pair(v);
                    // A zero factor gives a matrix that cannot be inverted, which would put the
                    // cairo context into an error state. Negative factors are allowed and flip the
                    // group.
                    if (g.scale.x == 0 || g.scale.y == 0) Fail("scale must not be zero");
                } else Fail("unknown group option '" + k + "'");
            }
            // The group goes into its parent first, and only then is the address of its child list
            // taken, since the move gives the node a new home. The pointer stays valid while the
            // group is open because new nodes go to the innermost list, so the parent's list does
            // not grow.
            stack_.back()->push_back(std::move(g));
            stack_.push_back(&stack_.back()->back().children);
        } else if (cmd == "end") {
            // The document's own list must stay at the bottom of the stack, or the next shape
            // would have nowhere to go.
            if (stack_.size() <= 1) Fail("'end' without 'begin'");
            stack_.pop_back();
        } else {
            Shape(cmd, words, tail);
        }
    }

    void KeyValue(const std::string& w, ShapeOptions& o) {
        const auto eq = w.find('=');
        // The split is at the first '='. An empty key is refused here, while an empty value is
        // left for Option to judge.
        if (eq == std::string::npos || eq == 0) Fail("expected key=value but got '" + w + "'");
        Option(o, w.substr(0, eq), w.substr(eq + 1));
    }

    // Builds the node completely before adding it, so a line that fails leaves no partial shape in
    // the tree. The renderer indexes the numbers without checking and relies on the counts
    // enforced here.
    void Shape(const std::string& cmd, const std::vector<std::string>& words, const std::string& tail) {
        // The second value is how many plain numbers the shape takes. Zero marks shapes that get
        // their geometry from the list after ':'.
        static const std::map<std::string, std::pair<ShapeNode::Kind, int>> kinds = {
            {"ellipse", {ShapeNode::Kind::Ellipse, 4}}, {"circle", {ShapeNode::Kind::Circle, 3}},
            {"ring", {ShapeNode::Kind::Ring, 4}},
            {"rect", {ShapeNode::Kind::Rect, 4}},       {"blob", {ShapeNode::Kind::Blob, 0}},
            {"poly", {ShapeNode::Kind::Poly, 0}},       {"path", {ShapeNode::Kind::Path, 0}},
            {"curve", {ShapeNode::Kind::Curve, 0}},     {"line", {ShapeNode::Kind::Line, 0}},
            {"shadow", {ShapeNode::Kind::Shadow, 5}},
        };
        const auto it = kinds.find(cmd);
        if (it == kinds.end()) Fail("unknown command '" + cmd + "'");
        ShapeNode n;
        n.kind = it->second.first;
        n.line = line_;
        for (const auto& w : words) {
            if (w.find('=') != std::string::npos) KeyValue(w, n.options);
            else if (w == "flat") {
                // Shorthand for three options, applied in word order: "flat hl=0.5" keeps a
                // highlight of 0.5, "hl=0.5 flat" ends with 0.
                n.options.outline = "none";
                n.options.hl = 0;
                n.options.sh = 0;
            } else n.numbers.push_back(Num(w));
        }
        const int need = it->second.second;
        if (static_cast<int>(n.numbers.size()) != need)
            Fail(cmd + " needs " + std::to_string(need) + " numbers, got " + std::to_string(n.numbers.size()));
        const auto data = Split(tail);
        if (n.kind == ShapeNode::Kind::Path) {
            ParsePath(data, n);
        } else if (need == 0) {
            if (data.size() % 2 != 0) Fail(cmd + " needs x y pairs after ':'");
            for (size_t i = 0; i + 1 < data.size(); i += 2) n.points.push_back({Num(data[i]), Num(data[i + 1])});
            // Two points make a stroke, but a filled area needs three.
            const size_t minPoints = (n.kind == ShapeNode::Kind::Curve || n.kind == ShapeNode::Kind::Line) ? 2 : 3;
            if (n.points.size() < minPoints) Fail(cmd + " needs at least " + std::to_string(minPoints) + " points");
        } else if (!data.empty()) {
            Fail(cmd + " takes no ':' list");
        }
        stack_.back()->push_back(std::move(n));
    }

    // Reads commands such as "M 0 0 L 4 0 Z", split at blanks. The letter must be repeated for
    // each segment, because after its points are read the next word has to be a command again.
    void ParsePath(const std::vector<std::string>& data, ShapeNode& n) {
        size_t i = 0;
        // Shares the index i with the loop below, so each call moves past the two numbers it
        // reads.
        auto point = [&]() -> Vec2 {
            if (i + 1 >= data.size()) Fail("path ends inside a command");
            Vec2 p{Num(data[i]), Num(data[i + 1])};
            i += 2;
            return p;
        };
        while (i < data.size()) {
            const std::string& w = data[i++];
            if (w.size() != 1) Fail("path command expected, got '" + w + "'");
            PathOp op{w[0], {}};
            switch (op.op) {
                case 'M': case 'L': op.points = {point()}; break;
                // Calls inside braces run from left to right, so the points are stored in the
                // order they were written.
                case 'Q': op.points = {point(), point()}; break;
                case 'C': op.points = {point(), point(), point()}; break;
                case 'Z': break;
                default: Fail(std::string("unknown path command '") + op.op + "'");
            }
            // Starting with M guarantees a current point, which the renderer needs to turn Q into
            // a cubic curve.
            if (n.path.empty() && op.op != 'M') Fail("path must start with M");
            n.path.push_back(std::move(op));
        }
        if (n.path.empty()) Fail("empty path");
    }

    std::string file_;
    int line_ = 0;
    ParseResult result_;
    // Child lists of the open groups, outermost first. The entries point into result_, so they
    // hold only until Run moves the result out.
    std::vector<std::vector<ShapeNode>*> stack_;
};

}  // namespace

// Checks the path folder by folder and returns the first problem found. The test for '..' comes
// before the letter test so that it gets its own message.
std::string SpritePathProblem(const std::string& path) {
    if (path.empty()) return "empty sprite path";
    if (path.size() > kMaxSpritePath) return "sprite path longer than " + std::to_string(kMaxSpritePath) + " characters";
    if (path[0] == '/') return "sprite path '" + path + "' must be relative to the output folder";
    std::istringstream parts(path);
    std::string part;
    size_t count = 0;
    while (std::getline(parts, part, '/')) {
        ++count;
        if (part == "..") return "sprite path '" + path + "' must not climb out with '..'";
        if (part.empty() || part == ".") return "sprite path '" + path + "' has an empty folder name";
        std::string plain = part;
        // Each "$tone" becomes a plain 't' before the letter test, so "hand_$tone" is checked as
        // "hand_t" and a '$' elsewhere is still refused. Each replacement shortens the word, so
        // the loop ends.
        for (size_t at = plain.find("$tone"); at != std::string::npos; at = plain.find("$tone")) plain.replace(at, 5, 1, 't');
        if (!NameWord(plain)) return "sprite path '" + path + "' may hold only letters, digits, '_', '-', '/' and $tone";
    }
    // getline yields no empty last part for "a/", so a trailing slash needs its own test.
    if (path.back() == '/' || count == 0) return "sprite path '" + path + "' has an empty folder name";
    return {};
}

ParseResult ParseShapes(const std::string& text, const std::string& fileName) {
    return Parser(fileName).Run(text);
}

}  // namespace artgen
