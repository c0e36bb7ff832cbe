/*
 * Computes the Window menu's layouts as plain index lists and bounds. AllButDiscovery picks the
 * children to act on, and Cascade and TileHorizontally place exactly those children. Both also
 * flag whether the active discovery window should go behind the others. Both return an empty
 * arrangement when AllButDiscovery finds nothing, as with fewer than two children.
 */
#include "WindowArrangement.h"

#include <algorithm>
#include <cmath>

namespace kvt::WindowArrangement {

namespace {

bool isDiscoveryActive(const std::vector<TChildKind> &children, int activeIndex)
{
    return activeIndex >= 0 && activeIndex < int(children.size())
           && children[std::size_t(activeIndex)] == TChildKind::Discovery;
}

} // namespace

std::vector<int> AllButDiscovery(const std::vector<TChildKind> &children)
{
    std::vector<int> result;
    // A single child, even a non-discovery one, is left alone: the result is empty.
    if (children.size() < 2)
        return result;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] != TChildKind::Discovery)
            result.push_back(int(i));
    }
    return result;
}

TArrangement Cascade(const std::vector<TChildKind> &children, int activeIndex,
                     std::optional<TSize> deviceDesignSize)
{
    TArrangement result;
    result.Restore = AllButDiscovery(children);
    if (result.Restore.empty())
        return result;
    for (int i : result.Restore) {
        // The offset uses the child's index in the full list, so the discovery window leaves a
        // gap: with children [Discovery, Other, Other], the two others go to 50 and 75.
        const int offset = i * kCascadeStep + kCascadeStep;
        TChildBounds bounds{i, offset, offset, std::nullopt};
        if (children[std::size_t(i)] != TChildKind::Calibration)
            bounds.Size = deviceDesignSize;
        result.Bounds.push_back(bounds);
    }
    result.SendDiscoveryBack = isDiscoveryActive(children, activeIndex);
    return result;
}

TArrangement TileHorizontally(const std::vector<TChildKind> &children, int activeIndex, int frameWidth,
                              int frameHeight)
{
    TArrangement result;
    result.Restore = AllButDiscovery(children);
    if (result.Restore.empty())
        return result;
    // One row per tiled child; with the discovery window in the frame that is
    // the number of children minus one. Ties round to the even number.
    const double rows = double(result.Restore.size());
    // Example: a frameHeight of 600 with three tiled children gives (600-66)/3 = 178 per row, at
    // tops 0, 178 and 356. A frame shorter than the reserve gives rows of height 0.
    const int rowHeight = std::max(0, int(std::nearbyint((frameHeight - kTileHeightReserve) / rows)));
    const int width = std::max(0, frameWidth - kTileWidthReserve);
    int k = 0;
    for (int i : result.Restore) {
        result.Bounds.push_back({i, 0, k * rowHeight, TSize{width, rowHeight}});
        ++k;
    }
    result.SendDiscoveryBack = isDiscoveryActive(children, activeIndex);
    return result;
}

} // namespace kvt::WindowArrangement
