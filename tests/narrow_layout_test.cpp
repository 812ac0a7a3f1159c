// The narrow arrangement's tables agree with themselves and with the wide
// board: every control placed once, within its grid, nothing on top of
// anything but the two buttons the drill never shows together, the keys where
// the wide keypad has them, and sizes no smaller than a phone needs.

#include "layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

using face::Cell;
using face::Id;

struct Named {
    const char* name;
    int columns;
    std::span<const Cell> cells;
};

const Named kGrids[] = {
    {"upright", face::kUpright.columns, face::kUpright.cells},
    {"turned", face::kTurned.columns, face::kTurned.cells},
    {"keypad", face::kNarrowKeypad.columns, face::kNarrowKeypad.cells},
};

bool IsKey(Id id) {
    return face::Of(id).kind == face::Kind::Key;
}

bool Overlap(const Cell& a, const Cell& b) {
    return a.row < b.row + b.rows && b.row < a.row + a.rows && a.column < b.column + b.columns &&
           b.column < a.column + a.columns;
}

TEST(NarrowLayout, EveryControlPlacedOnceInItsGrid) {
    for (const Named& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        const bool keypad = std::string(grid.name) == "keypad";
        for (const face::Control& control : face::kControls) {
            if (IsKey(control.id) != keypad) {
                continue;
            }
            const auto count = std::count_if(grid.cells.begin(), grid.cells.end(),
                                             [&](const Cell& c) { return c.id == control.id; });
            EXPECT_EQ(count, 1) << control.name;
        }
        for (const Cell& cell : grid.cells) {
            const std::string name(face::Of(cell.id).name);
            EXPECT_EQ(IsKey(cell.id), keypad) << name;
            EXPECT_GE(cell.row, 1) << name;
            EXPECT_GE(cell.column, 1) << name;
            EXPECT_GE(cell.rows, 1) << name;
            EXPECT_GE(cell.columns, 1) << name;
            EXPECT_LE(cell.column + cell.columns - 1, grid.columns) << name;
        }
    }
}

TEST(NarrowLayout, NothingOnTopOfAnythingButButtonsNeverShownTogether) {
    for (const Named& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        for (std::size_t i = 0; i < grid.cells.size(); ++i) {
            for (std::size_t j = i + 1; j < grid.cells.size(); ++j) {
                const Cell& a = grid.cells[i];
                const Cell& b = grid.cells[j];
                const bool turnAbout = (a.id == face::kNewSeries && b.id == face::kValidate) ||
                                       (a.id == face::kValidate && b.id == face::kNewSeries);
                if (turnAbout) {
                    EXPECT_TRUE(a.row == b.row && a.column == b.column && a.rows == b.rows &&
                                a.columns == b.columns);
                } else {
                    EXPECT_FALSE(Overlap(a, b))
                        << face::Of(a.id).name << " and " << face::Of(b.id).name;
                }
            }
        }
    }
}

// Read in rows, the keys stand as on the wide keypad, whose keys are on a
// pitch of 24 pixels from 16.
TEST(NarrowLayout, KeysWhereTheWideKeypadHasThem) {
    constexpr int pitch = 24;
    constexpr int first = 16;
    for (const Cell& cell : face::kNarrowKeypad.cells) {
        const face::Rect& wide = face::Of(cell.id).place;
        SCOPED_TRACE(std::string(face::Of(cell.id).name));
        EXPECT_EQ(cell.row, (wide.top - first) / pitch + 1);
        EXPECT_EQ(cell.column, (wide.left - first) / pitch + 1);
        EXPECT_EQ(cell.columns, (wide.width + pitch / 2) / pitch);
        EXPECT_EQ(cell.rows, (wide.height + pitch / 2) / pitch);
    }
}

// Where the fractions are, the boxes above and below their bar, the "=" between.
TEST(NarrowLayout, EachFractionAColumnOfBoxBarBox) {
    for (const Named& grid : kGrids) {
        if (std::string(grid.name) == "keypad") {
            continue;
        }
        SCOPED_TRACE(grid.name);
        const auto at = [&](Id id) {
            return *std::find_if(grid.cells.begin(), grid.cells.end(),
                                 [&](const Cell& c) { return c.id == id; });
        };
        const Id fractions[2][3] = {{Id::Edit1, Id::Label1, Id::Edit2},
                                    {Id::Edit3, Id::Label2, Id::Edit4}};
        for (const auto& fraction : fractions) {
            const Cell top = at(fraction[0]);
            for (int i = 1; i < 3; ++i) {
                const Cell below = at(fraction[i]);
                EXPECT_EQ(below.row, top.row + i);
                EXPECT_EQ(below.column, top.column);
                EXPECT_EQ(below.columns, top.columns);
            }
        }
        const Cell left = at(Id::Edit1);
        const Cell equals = at(Id::Label3);
        const Cell right = at(Id::Edit3);
        EXPECT_EQ(equals.row, left.row);
        EXPECT_EQ(equals.rows, 3);
        EXPECT_GE(equals.column, left.column + left.columns);
        EXPECT_GE(right.column, equals.column + equals.columns);
    }
}

// A fingertip's target, letters of 14 pixels, numbers of 24, never smaller
// than the wide board's own.
TEST(NarrowLayout, SizesAtLeastWhatAPhoneNeeds) {
    EXPECT_GE(face::kNarrowTarget, 44);
    EXPECT_GE(face::kNarrowNormalPixels, std::max(14, face::kNormalPixels));
    EXPECT_GE(face::kNarrowLargePixels, std::max(24, face::kLargePixels));
}

} // namespace
