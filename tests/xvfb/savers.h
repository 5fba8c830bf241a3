// What the tests of the savers on a real screen share, under X and under weston: the two programs, and where
// their figures may be on a screen of a given size.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"
#include "programs.h"

namespace xvfb {

using Saver = support::Program;
using support::kKunura;
using support::kTovara;

inline bool Lit(uint32_t pixel) { return pixel != 0; }

// Where TOVARA's figures may be on a width × height screen: 48 pixels high, centred on one, three, five,
// seven and nine tenths of the height; lanes 0, 2 and 4 come in from the left, 1 and 3 from the right.
struct Band {
    int from, to;  // rows (TOVARA) or columns (KUNURA)
    bool forward;  // to the right (TOVARA) or downward (KUNURA)
};

inline std::vector<Band> TovaraLanes(int height) {
    std::vector<Band> lanes;
    for (int lane = 0; lane < 5; ++lane) {
        const int centre = (2 * lane + 1) * height / 10;
        lanes.push_back({centre - 24, centre + 24, lane % 2 == 0});
    }
    return lanes;
}

// KUNURA's: 32 pixels wide, centred in `count` equal columns; the first, third, ... move down from the top.
inline std::vector<Band> KunuraColumns(int width, int count) {
    std::vector<Band> columns;
    for (int c = 0; c < count; ++c) {
        const int centre = (2 * c + 1) * width / (2 * count);
        columns.push_back({centre - 16, centre + 16, c % 2 == 0});
    }
    return columns;
}

// The lit extent across the band (along x for lanes, along y for columns) of each band, and whether every
// lit pixel of the picture (x0, y0, w, h) lies in a band.
struct Extent {
    int low = INT32_MAX, high = -1;
};

inline bool Bands(const Picture& p, int x0, int y0, int w, int h, const std::vector<Band>& bands, bool rows,
                  std::vector<Extent>& extents, std::string& stray) {
    extents.assign(bands.size(), Extent{});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Lit(p.At(x0 + x, y0 + y))) continue;
            const int across = rows ? y : x, along = rows ? x : y;
            bool in = false;
            for (size_t b = 0; b < bands.size(); ++b) {
                if (across >= bands[b].from && across < bands[b].to) {
                    extents[b].low = std::min(extents[b].low, along);
                    extents[b].high = std::max(extents[b].high, along);
                    in = true;
                }
            }
            if (!in && stray.empty()) stray = std::to_string(x) + "," + std::to_string(y);
        }
    }
    return stray.empty();
}

// Why the pictures (x0, y0, w, h) of `first` and `later` do not show every figure in its band, on the side it
// comes in from, and moving the right way between the two; empty when they do.
inline std::string LayoutProblem(const Picture& first, const Picture& later, int x0, int y0, int w, int h,
                                 const std::vector<Band>& bands, bool rows) {
    std::vector<Extent> a, b;
    std::string stray;
    if (!Bands(first, x0, y0, w, h, bands, rows, a, stray)) return "a lit pixel outside the bands at " + stray;
    if (!Bands(later, x0, y0, w, h, bands, rows, b, stray)) return "later, a lit pixel outside the bands at " + stray;
    const int length = rows ? w : h;
    for (size_t i = 0; i < bands.size(); ++i) {
        const std::string band = "band " + std::to_string(i);
        if (a[i].high < 0) return "no figure in " + band;
        if (b[i].high < 0) return "no figure in " + band + " later";
        if (bands[i].forward) {
            if (a[i].high >= length / 2) return band + " does not come in from the start";
            if (b[i].high <= a[i].high) return band + " does not move on";
        } else {
            if (a[i].low <= length / 2) return band + " does not come in from the end";
            if (b[i].low >= a[i].low) return band + " does not move on";
        }
    }
    return "";
}

inline void ExpectLayout(const Picture& first, const Picture& later, int x0, int y0, int w, int h,
                         const std::vector<Band>& bands, bool rows, const char* what) {
    EXPECT_EQ(LayoutProblem(first, later, x0, y0, w, h, bands, rows), "") << what;
}

}  // namespace xvfb
