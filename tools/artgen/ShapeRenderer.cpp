/*
 * Draws a parsed ShapeDoc with cairo and returns named pictures. RenderShapes picks the variants,
 * one per skin tone or a single one, builds a colour map and a canvas for each, and lets a
 * Renderer walk the node tree. Fills and strokes look up their colours in that map while drawing.
 * Problems are collected in the caller's error list, and any new one discards all pictures of the
 * document. BuildPalette prepares the shared colours and tones that RenderShapes takes as input.
 */
#include "tools/artgen/ShapeRenderer.hpp"

#include <numbers>

#include "tools/artgen/FlatPainter.hpp"

namespace artgen {
namespace {

// Ends the drawing of one node. Draw catches it and adds the file and line, so code that throws
// gives only the reason.
struct NodeError {
    std::string message;
};

// Draws one variant of a document. It owns its colour map, which can differ for each tone, but
// only refers to the document and the error list, so both must outlive it.
class Renderer {
public:
    Renderer(const ShapeDoc& doc, std::map<std::string, Color> colours, std::vector<std::string>& errors)
        : doc_(doc), colours_(std::move(colours)), errors_(errors) {}

    // Draws in list order, so later nodes cover earlier ones. A failed node is reported and the
    // next one is still tried, which brings out further errors in the same run.
    void Draw(cairo_t* cr, const std::vector<ShapeNode>& nodes) {
        for (const auto& n : nodes) {
            try {
                Node(cr, n);
            } catch (const NodeError& e) {
                errors_.push_back(doc_.file + ":" + std::to_string(n.line) + ": " + e.message);
            }
        }
    }

private:
    Color Resolve(const ColorRef& ref) const {
        // The map's keys have no '$', so the sign is cut off before the lookup.
        if (!ref.empty() && ref[0] == '$') {
            const auto it = colours_.find(ref.substr(1));
            if (it == colours_.end()) throw NodeError{"unknown colour " + ref};
            return it->second;
        }
        if (auto c = Color::FromHex(ref)) return *c;
        throw NodeError{"bad colour " + ref};
    }

    template <typename T>
    static std::optional<T> Pick(const std::optional<T>& own, const std::optional<T>& fallback) {
        return own ? own : fallback;
    }

    // Each value comes from the shape, then the document's defaults, then a fixed fallback, except
    // that alpha is read from the shape alone. A shape without a fill from either source is an
    // error.
    FlatStyle Style(const ShapeNode& n) const {
        const ShapeOptions& d = doc_.defaults;
        const ShapeOptions& o = n.options;
        const auto fill = Pick(o.fill, d.fill);
        if (!fill) throw NodeError{"shape has no fill"};
        FlatStyle st;
        st.fill = Resolve(*fill);
        const std::string outline = Pick(o.outline, d.outline).value_or("auto");
        // Needs st.fill to be resolved first, because the automatic outline is derived from it.
        // For "none" no outline is assigned at all.
        if (outline == "auto") st.outline = st.fill.Outline();
        else if (outline != "none") st.outline = Resolve(outline);
        st.outlineWidth = Pick(o.ow, d.ow).value_or(3.0);
        st.highlight = Pick(o.hl, d.hl).value_or(0.0);
        st.shade = Pick(o.sh, d.sh).value_or(0.0);
        if (const auto l = Pick(o.light, d.light)) st.highlightColor = Resolve(*l);
        if (const auto k = Pick(o.dark, d.dark)) st.shadeColor = Resolve(*k);
        st.alpha = o.alpha.value_or(1.0);
        return st;
    }

    void Stroke(cairo_t* cr, const ShapeNode& n, const std::vector<Vec2>& pts) {
        if (!n.options.colour) throw NodeError{"stroke has no colour"};
        Color c = Resolve(*n.options.colour);
        // Multiplies the alpha written in the colour: an alpha of 0.5 in the colour and alpha=0.5
        // on the node give 0.25.
        c.a *= n.options.alpha.value_or(1.0);
        cairo_new_path(cr);
        AddPolyline(cr, pts);
        StrokeDevice(cr, n.options.width.value_or(3.0), c);
    }

    void Node(cairo_t* cr, const ShapeNode& n) {
        const auto& v = n.numbers;
        switch (n.kind) {
            case ShapeNode::Kind::Group: {
                // Cairo applies the last transform to points first: scale, then rotate, then
                // translate. With translate=2,0 rotate=90 scale=2,1 the point (1,0) becomes (2,0),
                // then (0,2), then (2,2).
                auto inner = [&](cairo_t* c) {
                    cairo_translate(c, n.translate.x, n.translate.y);
                    cairo_rotate(c, n.rotate * std::numbers::pi / 180);
                    cairo_scale(c, n.scale.x, n.scale.y);
                    Draw(c, n.children);
                };
                // The matching restore is always reached when a child has a bad colour or size,
                // since the nested Draw catches that error itself.
                cairo_save(cr);
                inner(cr);
                cairo_restore(cr);
                if (n.mirrorAxis) {
                    cairo_save(cr);
                    // Together the three calls map x to 2 * axis - x, so with the axis at 1 a
                    // point at 3 lands at -1. They come before the group's own transform, so the
                    // axis is measured in the parent's space.
                    cairo_translate(cr, *n.mirrorAxis, 0);
                    cairo_scale(cr, -1, 1);
                    cairo_translate(cr, -*n.mirrorAxis, 0);
                    inner(cr);
                    cairo_restore(cr);
                }
                return;
            }
            case ShapeNode::Kind::Curve: Stroke(cr, n, SmoothOpen(n.points, 14)); return;
            case ShapeNode::Kind::Line: Stroke(cr, n, n.points); return;
            case ShapeNode::Kind::Shadow: PaintSoftShadow(cr, {v[0], v[1]}, v[2], v[3], v[4]); return;
            default: break;
        }
        // The closures below copy what they use, because the variables in each case block are gone
        // by the time PaintFlat runs the path.
        PathFn path;
        const double rot = n.options.rotation.value_or(0.0) * std::numbers::pi / 180;
        switch (n.kind) {
            case ShapeNode::Kind::Ellipse:
            case ShapeNode::Kind::Circle: {
                // A circle has only three numbers, so v[3] may be read only for an ellipse.
                const double cx = v[0], cy = v[1], rx = v[2], ry = n.kind == ShapeNode::Kind::Circle ? v[2] : v[3];
                // A zero radius would make the scale below impossible to invert and put the cairo
                // context into an error state.
                if (rx <= 0 || ry <= 0) throw NodeError{"radius must be positive"};
                path = [=](cairo_t* c) {
                    // Cairo transforms points as they are added, so a unit circle drawn under this
                    // matrix becomes the turned ellipse. Putting the old matrix back keeps the
                    // stretch from affecting whatever is drawn next, such as line widths.
                    cairo_matrix_t m;
                    cairo_get_matrix(c, &m);
                    cairo_translate(c, cx, cy);
                    cairo_rotate(c, rot);
                    cairo_scale(c, rx, ry);
                    cairo_arc(c, 0, 0, 1, 0, 2 * std::numbers::pi);
                    cairo_close_path(c);
                    cairo_set_matrix(c, &m);
                };
                break;
            }
            case ShapeNode::Kind::Ring: {
                const double cx = v[0], cy = v[1], outer = v[2], inner = v[3];
                if (inner <= 0 || outer <= inner) throw NodeError{"ring needs outer > inner > 0"};
                path = [=](cairo_t* c) {
                    cairo_new_sub_path(c);
                    cairo_arc(c, cx, cy, outer, 0, 2 * std::numbers::pi);
                    cairo_close_path(c);
                    cairo_new_sub_path(c);
                    // The inner circle runs the opposite way, so the two windings cancel inside it
                    // and the hole stays empty under cairo's default fill rule.
                    cairo_arc_negative(c, cx, cy, inner, 2 * std::numbers::pi, 0);
                    cairo_close_path(c);
                };
                break;
            }
            case ShapeNode::Kind::Rect: {
                const double x = v[0], y = v[1], w = v[2], h = v[3];
                if (w <= 0 || h <= 0) throw NodeError{"rect size must be positive"};
                // Limits the corner radius to half the shorter side so that the arcs cannot
                // overlap: a 4 by 2 rectangle with r=3 gets 1. Zero or less gives square corners.
                const double r = std::min({n.options.radius.value_or(0.0), w / 2, h / 2});
                path = [=](cairo_t* c) {
                    if (r <= 0) {
                        cairo_rectangle(c, x, y, w, h);
                        return;
                    }
                    const double pi = std::numbers::pi;
                    cairo_new_sub_path(c);
                    // Each arc is a quarter turn around one corner's centre. Cairo joins the end
                    // of one arc to the start of the next with a straight line, which forms the
                    // sides.
                    cairo_arc(c, x + w - r, y + r, r, -pi / 2, 0);
                    cairo_arc(c, x + w - r, y + h - r, r, 0, pi / 2);
                    cairo_arc(c, x + r, y + h - r, r, pi / 2, pi);
                    cairo_arc(c, x + r, y + r, r, pi, 3 * pi / 2);
                    cairo_close_path(c);
                };
                break;
            }
            case ShapeNode::Kind::Blob: {
                // Smoothed once here, so running the path again reuses the same points.
                const Polygon p = SmoothClosed(n.points, 16);
                path = [p](cairo_t* c) { AddPolygon(c, p); };
                break;
            }
            case ShapeNode::Kind::Poly: {
                const Polygon p = n.points;
                path = [p](cairo_t* c) { AddPolygon(c, p); };
                break;
            }
            case ShapeNode::Kind::Path: {
                const auto ops = n.path;
                path = [ops](cairo_t* c) {
                    for (const auto& op : ops) {
                        const auto& p = op.points;
                        switch (op.op) {
                            case 'M': cairo_move_to(c, p[0].x, p[0].y); break;
                            case 'L': cairo_line_to(c, p[0].x, p[0].y); break;
                            case 'C': cairo_curve_to(c, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y); break;
                            case 'Q': {
                                double x0, y0;
                                // Cairo has only cubic curves, so both control points are set two
                                // thirds of the way towards the quadratic one. From (0,0) with
                                // control (3,3) and end (6,0) they become (2,2) and (4,2).
                                cairo_get_current_point(c, &x0, &y0);
                                const Vec2 a{x0, y0};
                                const Vec2 c1 = a + (p[0] - a) * (2.0 / 3), c2 = p[1] + (p[0] - p[1]) * (2.0 / 3);
                                cairo_curve_to(c, c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
                                break;
                            }
                            case 'Z': cairo_close_path(c); break;
                            default: break;
                        }
                    }
                };
                break;
            }
            default: return;
        }
        // Style runs before PaintFlat, so a missing fill or unknown colour stops the shape before
        // any of it is painted.
        PaintFlat(cr, path, Style(n));
    }

    const ShapeDoc& doc_;
    std::map<std::string, Color> colours_;
    std::vector<std::string>& errors_;
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the marker is not
    // expanded again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

// Accepts only literal colours: a "$name" passes the parser but is an error here. A repeated
// colour name keeps its last value, while tones are kept in file order, repeats included.
Palette BuildPalette(const ShapeDoc& doc, std::vector<std::string>& errors) {
    Palette p;
    for (const auto& [name, ref] : doc.colours) {
        if (auto c = Color::FromHex(ref)) p.colours[name] = *c;
        else errors.push_back(doc.file + ": colour " + name + " must be written #rrggbb");
    }
    for (const auto& [name, ref] : doc.tones) {
        if (auto c = Color::FromHex(ref)) p.tones.emplace_back(name, *c);
        else errors.push_back(doc.file + ": tone " + name + " must be written #rrggbb");
    }
    return p;
}

std::vector<NamedPicture> RenderShapes(const ShapeDoc& doc, const Palette& palette, double ppu,
                                       std::vector<std::string>& errors) {
    std::vector<NamedPicture> out;
    if (doc.sprite.empty()) {
        errors.push_back(doc.file + ": no 'sprite' line, nothing drawn");
        return out;
    }
    if (!doc.pixels) {
        int w = 0, h = 0;
        // Only the yes or no is used. The size is tested here so that the message can point to the
        // 'units' line.
        if (!Canvas::UnitsSize(doc.region[0], doc.region[1], doc.region[2], doc.region[3], ppu, w, h)) {
            errors.push_back(doc.file + ":" + std::to_string(doc.sizeLine) + ": the units region is over " +
                             std::to_string(kMaxCanvasSide) + " px a side; nothing drawn");
            return out;
        }
    }
    // The list may already hold messages from other work, so only growth from this point counts
    // against this document.
    const size_t errorsBefore = errors.size();
    std::vector<std::pair<std::string, std::optional<Color>>> variants;
    if (doc.perTone) {
        if (palette.tones.empty()) errors.push_back(doc.file + ": asks for tones but the palette has none");
        for (const auto& [name, c] : palette.tones) variants.emplace_back(name, c);
    } else {
        // One unnamed variant with no skin colour keeps the loop below the same for both cases.
        variants.emplace_back("", std::nullopt);
    }
    for (const auto& [tone, skin] : variants) {
        std::map<std::string, Color> colours = palette.colours;
        // Local colours override palette ones of the same name. They are resolved in file order,
        // so a "$name" can refer to the palette or to a local colour defined above it.
        for (const auto& [name, ref] : doc.colours) {
            if (auto c = Color::FromHex(ref)) colours[name] = *c;
            else if (ref.size() > 1 && ref[0] == '$' && colours.count(ref.substr(1))) colours[name] = colours[ref.substr(1)];
            else errors.push_back(doc.file + ": colour " + name + " is not a known colour");
        }
        // Set last, so the tone wins over a palette or local colour called "skin".
        if (skin) colours["skin"] = *skin;
        Canvas canvas = doc.pixels ? Canvas::ForPixels(doc.width, doc.height)
                                   : Canvas::ForUnits(doc.region[0], doc.region[1], doc.region[2], doc.region[3], ppu);
        if (!canvas.Ok()) {
            errors.push_back(doc.file + ": cannot make a drawing surface");
            continue;
        }
        Renderer(doc, std::move(colours), errors).Draw(canvas.Cr(), doc.nodes);
        // A cairo context keeps its first error and ignores later drawing, so one check after all
        // the nodes is enough.
        if (cairo_status(canvas.Cr()) != CAIRO_STATUS_SUCCESS)
            errors.push_back(doc.file + ": drawing failed: " + cairo_status_to_string(cairo_status(canvas.Cr())));
        NamedPicture np;
        np.path = Replace(doc.sprite, "$tone", tone);
        np.picture = canvas.Finish(doc.pivot.value_or(Vec2{}), doc.trim);
        // Overwrites the pivot after Finish, so 0.5 is the middle of the picture as it stands
        // after any trimming.
        if (!doc.pivot) {
            np.picture.pivotX = 0.5;
            np.picture.pivotY = 0.5;
        }
        out.push_back(std::move(np));
    }
    if (!doc.sizes.empty()) {
        // The sized copies replace the full pictures: "icon" with sizes 16 and 32 gives "icon_16"
        // and "icon_32". With three tones that makes six pictures.
        std::vector<NamedPicture> sized;
        for (const auto& np : out)
            for (const int size : doc.sizes)
                sized.push_back({np.path + "_" + std::to_string(size), Scaled(np.picture, size, size)});
        out = std::move(sized);
    }
    // Half a picture in the game is worse than a build that stops and says why.
    if (errors.size() != errorsBefore) {
        errors.push_back(doc.file + ": has errors, nothing drawn");
        out.clear();
    }
    return out;
}

}  // namespace artgen
