#pragma once
// Geometry shared by the art generator and the scene builder. All lengths are world units
// (100 px each). "Head space" has its origin at the customer's head centre, x right, y up;
// every customer layer and hair piece is drawn in it and its sprite pivot is that origin,
// so the scene puts all of them at kHeadCentre and they line up.
// No includes on purpose: both a build tool and the game read this.

namespace salon::art {

struct Vec2 {
    float x{};
    float y{};
};

// Axis-aligned rectangle by centre and size.
struct Box {
    float cx{};
    float cy{};
    float w{};
    float h{};
    constexpr float Left() const { return cx - w * 0.5f; }
    constexpr float Right() const { return cx + w * 0.5f; }
    constexpr float Bottom() const { return cy - h * 0.5f; }
    constexpr float Top() const { return cy + h * 0.5f; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top();
    }
};

inline constexpr float kPixelsPerUnit = 100.0f;
inline constexpr float kScreenWidth = 7.2f;    // world x in [-3.6, 3.6]
inline constexpr float kScreenHeight = 12.0f;  // world y in [-6, 6]

// ---- Customer -------------------------------------------------------------------------
// World position of the head centre; the head, face, body, chair, back hair and all hair
// pieces are placed here.
inline constexpr Vec2 kHeadCentre{0.0f, 1.2f};
// Half sizes of the head oval (skull and face, without ears): 2.24 wide, ears add 0.14
// each side, so the head reads as about a third of the screen width.
inline constexpr float kHeadRadiusX = 1.12f;
inline constexpr float kHeadRadiusY = 1.28f;
// Landmarks in head space that the lengths are measured against.
inline constexpr float kEyeCentreY = -0.18f;   // eyes at x = +-kEyeCentreX
inline constexpr float kEyeCentreX = 0.46f;
inline constexpr float kEyeTopY = 0.06f;       // a fringe never reaches below this
inline constexpr float kEarTopY = 0.12f;
inline constexpr float kChinY = -1.28f;
inline constexpr float kShoulderY = -2.2f;     // top of the shoulders

// Suggested drawing order, back to front (sorting order within the customer layer).
// chair, backhair_L3/R3, body, head, face, L3/R3, L2/R2, L1/R1.

// ---- Hair pieces ----------------------------------------------------------------------
inline constexpr int kSlotCount = 6;    // 1 = L1, 2 = L2, 3 = L3, 4 = R1, 5 = R2, 6 = R3
inline constexpr int kLengthCount = 4;  // 1 = SN, 2 = N, 3 = V, 4 = D
inline constexpr int kStyles[] = {1, 2, 3, 4, 5, 6, 7};
// File names and prefixes live in game/hair/HairPaths.hpp.

// Lowest point (head space y) of the side (L2/R2) and outer (L3/R3) pieces for each length:
// above the ears, chin, shoulders, chest.
inline constexpr float kTipY[kLengthCount] = {0.2f, -1.3f, -2.4f, -3.5f};
// Lowest point of the fringe (L1/R1) for each length: higher forehead to just over the
// brows; always above kEyeTopY so the eyes stay visible.
inline constexpr float kFringeTipY[kLengthCount] = {0.86f, 0.62f, 0.4f, 0.2f};

// Tap/selection box of each piece (head space; index [slot - 1][length - 1]): the area the
// piece covers at that length in any style (measured from the art with `artgen --measure`;
// a test keeps them in step).
inline constexpr Box kSelectBox[kSlotCount][kLengthCount] = {
    // L1: crown and fringe, left half of the top
    {{-0.470f, 1.080f, 1.70f, 1.16f}, {-0.500f, 0.965f, 1.76f, 1.41f},
     {-0.485f, 0.850f, 1.75f, 1.62f}, {-0.485f, 0.750f, 1.73f, 1.82f}},
    // L2: side lock beside the face
    {{-1.050f, 0.625f, 1.02f, 1.17f}, {-1.080f, -0.115f, 1.12f, 2.67f},
     {-1.070f, -0.675f, 1.12f, 3.77f}, {-1.075f, -1.225f, 1.11f, 4.87f}},
    // L3: long outer lock
    {{-1.330f, 0.740f, 1.28f, 1.44f}, {-1.340f, -0.010f, 1.32f, 2.94f},
     {-1.375f, -0.560f, 1.41f, 4.04f}, {-1.345f, -1.100f, 1.37f, 5.14f}},
    // R1: crown and fringe, right half
    {{0.465f, 1.080f, 1.71f, 1.16f}, {0.475f, 0.965f, 1.71f, 1.41f},
     {0.500f, 0.850f, 1.80f, 1.62f}, {0.500f, 0.750f, 1.78f, 1.82f}},
    // R2
    {{1.085f, 0.625f, 1.11f, 1.17f}, {1.070f, -0.115f, 1.12f, 2.67f},
     {1.055f, -0.675f, 1.09f, 3.77f}, {1.040f, -1.225f, 1.10f, 4.87f}},
    // R3
    {{1.325f, 0.740f, 1.27f, 1.44f}, {1.330f, -0.010f, 1.34f, 2.94f},
     {1.325f, -0.560f, 1.37f, 4.04f}, {1.315f, -1.100f, 1.37f, 5.14f}},
};

// Where the falling lock of each side and length starts (head space; index [side][length - 1],
// side 0 = L, 1 = R): the middle of the part of the outer lock that a cut from that length
// takes away. The lock sprite (fx/lock_<side>_<prefix>) has its pivot at its centre.
inline constexpr Vec2 kLockStart[2][kLengthCount] = {
    {{-1.48f, 0.45f}, {-1.55f, -0.55f}, {-1.6f, -1.85f}, {-1.62f, -2.95f}},
    {{1.48f, 0.45f}, {1.55f, -0.55f}, {1.6f, -1.85f}, {1.62f, -2.95f}},
};
// Length of the strand in each falling lock sprite (units); the sprite itself is about
// 0.25 taller for its rounded ends and outline.
inline constexpr float kLockHeight[kLengthCount] = {0.55f, 0.8f, 1.05f, 1.3f};

// ---- Tools and tray -------------------------------------------------------------------
// Tool tray: bottom strip, full width (ui/tray.png is 720 x 160, pivot at its centre).
inline constexpr Box kTray{0.0f, -5.2f, 7.2f, 1.6f};
// Tray icon (ui/icon_scissors.png, pivot at its centre): where it rests in the tray and
// its size; the round tile is the touch target.
inline constexpr Vec2 kTrayIconCentre{0.0f, -5.2f};
inline constexpr float kTrayIconSize = 1.1f;
// Scissors (tools/scissors.png): blades point up, about this tall and wide. The pivot is
// the cutting point where the open blades meet, so the scene moves that point onto a lock.
inline constexpr float kScissorsHeight = 1.69f;  // image, with its shadow
inline constexpr float kScissorsWidth = 1.12f;
// Cutting point measured from the image's bottom-left corner, normalized (same as the
// pivot written for it in sprites.meta).
inline constexpr Vec2 kScissorsPivot{0.491f, 0.515f};
// Radius around the cutting point that counts as touching a lock.
inline constexpr float kScissorsCutRadius = 0.3f;
// Backdrop (salon/backdrop.png): the full 720 x 1200 screen, pivot at its centre, placed
// at the world origin.
inline constexpr Vec2 kBackdropCentre{0.0f, 0.0f};

static_assert(kTrayIconSize >= 0.96f, "tray icon must stay a full-finger target");
static_assert(kFringeTipY[kLengthCount - 1] > kEyeTopY, "fringe must not cover the eyes");

}  // namespace salon::art
