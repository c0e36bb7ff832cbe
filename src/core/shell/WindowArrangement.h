#pragma once

#include <optional>
#include <vector>

namespace kvt {

// What a child window of the main frame is, as far as the Window menu cares.
enum class TChildKind { Other, Discovery, Calibration };

// The Window menu's arithmetic, free of widgets. Children are given in the
// frame's child order; indices in the results refer to that list. Every
// operation needs at least two children and never touches the discovery
// window's size or position.
namespace WindowArrangement {

inline constexpr int kCascadeStep = 25;
inline constexpr int kTileHeightReserve = 66;
inline constexpr int kTileWidthReserve = 20;

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize &) const = default;
};

struct TChildBounds {
    int Index = 0;
    int Left = 0;
    int Top = 0;
    // Absent: the child keeps its size.
    std::optional<TSize> Size;
    bool operator==(const TChildBounds &) const = default;
};

struct TArrangement {
    // Children to bring to normal size and to the front, in this order.
    std::vector<int> Restore;
    std::vector<TChildBounds> Bounds;
    // The discovery window was active: put it behind the others.
    bool SendDiscoveryBack = false;
};

// Child i (discovery window counted) goes to (i*25+25, i*25+25); all but the
// calibration window get the device window's design size when it is known.
TArrangement Cascade(const std::vector<TChildKind> &children, int activeIndex,
                     std::optional<TSize> deviceDesignSize);

// The children other than the discovery window, stacked top to bottom across
// the frame: width frameWidth-20, rows of (frameHeight-66)/rows each.
TArrangement TileHorizontally(const std::vector<TChildKind> &children, int activeIndex, int frameWidth,
                              int frameHeight);

// The children Minimize All and Arrange act on.
std::vector<int> AllButDiscovery(const std::vector<TChildKind> &children);

} // namespace WindowArrangement
} // namespace kvt
