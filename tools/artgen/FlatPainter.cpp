/*
 * Paints flat-style shapes with cairo: a fill with optional shade and highlight bands, then an
 * outline of constant pixel width. Shapes come as callbacks, so PaintFlat can emit the same path
 * several times, shifted or not.
 */
#include "tools/artgen/FlatPainter.hpp"

namespace artgen {

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The offset is applied after the current matrix, so it is in device pixels at any scale. The path
// stays in place when the matrix is restored, since cairo stores it in device space.
void EmitShifted(cairo_t* cr, const PathFn& path, double dx, double dy) {
    cairo_matrix_t m, t, r;
    cairo_get_matrix(cr, &m);
    cairo_matrix_init_translate(&t, dx, dy);
    cairo_matrix_multiply(&r, &m, &t);
    cairo_set_matrix(cr, &r);
    cairo_new_path(cr);
    path(cr);
    cairo_set_matrix(cr, &m);
}

void StrokeDevice(cairo_t* cr, double widthPx, const Color& color, bool roundCaps) {
    cairo_save(cr);
    // The path is already built, so resetting the matrix changes only the pen.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, widthPx);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    SetColor(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintFlat(cairo_t* cr, const PathFn& path, const FlatStyle& st) {
    const bool grouped = st.alpha < 0.999;
    cairo_save(cr);
    // Fill and outline overlap, so they are drawn opaque in a group and faded together.
    if (grouped) cairo_push_group(cr);
    cairo_save(cr);
    EmitShifted(cr, path, 0, 0);
    if (st.highlight > 0 || st.shade > 0) {
        cairo_clip(cr);
        if (st.shade > 0) {
            SetColor(cr, st.shadeColor.value_or(st.fill.Shade()));
            cairo_paint(cr);
            // Clips intersect. Moving the shape up and left leaves the shade colour showing along
            // the lower right edge; the highlight does the opposite.
            EmitShifted(cr, path, -st.shade, -st.shade);
            cairo_clip(cr);
        }
        if (st.highlight > 0) {
            SetColor(cr, st.highlightColor.value_or(st.fill.Highlight()));
            cairo_paint(cr);
            EmitShifted(cr, path, st.highlight, st.highlight);
            cairo_clip(cr);
        }
        SetColor(cr, st.fill);
        cairo_paint(cr);
    } else {
        SetColor(cr, st.fill);
        cairo_fill(cr);
    }
    // Drops the clips, which would cut off the outer half of the outline.
    cairo_restore(cr);
    if (st.outline) {
        EmitShifted(cr, path, 0, 0);
        StrokeDevice(cr, st.outlineWidth, *st.outline);
    }
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, st.alpha);
    }
    cairo_restore(cr);
}

void AddPolygon(cairo_t* cr, const Polygon& p) {
    if (p.empty()) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
}

void AddPolyline(cairo_t* cr, const std::vector<Vec2>& p) {
    if (p.empty()) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
}

void PaintSoftShadow(cairo_t* cr, Vec2 centre, double rx, double ry, double alpha) {
    // A zero scale would put the context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.2, 0.12, 0.15, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.2, 0.12, 0.15, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.2, 0.12, 0.15, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace artgen
