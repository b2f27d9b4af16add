#include <gtest/gtest.h>

#include <vector>

#include "model/column_widths.h"

using Widths = std::vector<int>;

TEST(ColumnWidths, FitSqueezesBetweenMinimumAndDesired)
{
    struct Case {
        const char* name;
        Widths min, desired;
        int bw, avail;
        Widths fitted;
        int widenTo;
    } cases[] = {
        // minSum 102, desSum 402: 50 + 50 * 200 / 301 and 50 + 250 * 200 / 301
        { "squeezed", { 50, 50 }, { 100, 300 }, 1, 302, { 83, 216 }, 0 },
        { "room enough", { 50, 50 }, { 100, 300 }, 1, 500, { 100, 300 }, 402 },
        { "exactly the desired sum", { 50, 50 }, { 100, 300 }, 1, 402, { 100, 300 }, 402 },
        { "minimums do not fit", { 50, 50 }, { 100, 300 }, 1, 90, { 100, 300 }, 102 },
        { "exactly the minimum sum", { 50, 50 }, { 100, 300 }, 1, 102, { 100, 300 }, 102 },
        { "wider border counts twice", { 10 }, { 110 }, 5, 70, { 10 + 100 * 50 / 101 }, 0 },
        { "no columns", {}, {}, 1, 100, {}, 2 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Widths desired = c.desired;
        EXPECT_EQ(FitColumnWidths(c.min, desired, c.bw, c.avail), c.widenTo);
        EXPECT_EQ(desired, c.fitted);
    }
}

TEST(ColumnWidths, FinalWidthsByColumnSettings)
{
    struct Case {
        const char* name;
        Widths values, types, desired;
        int eff;
        Widths final;
    } cases[] = {
        { "automatic table keeps its widths", { -1, -1 }, { -1, -1 }, { 120, 45 }, -1, { 120, 45 } },
        { "stretched to the table width", { -1, -1 }, { -1, -1 }, { 100, 100 }, 400, { 200, 200 } },
        // eff < total: the shares of the desired widths, 66 % of 150 each
        { "shrunk to the table width", { -1, -1 }, { -1, -1 }, { 100, 100 }, 150, { 99, 99 } },
        // a pixel column counts with its value: 50 of 150 is 33 %, 100 of 150 is 66 %
        { "pixel column in proportion", { 50, -1 }, { 1, -1 }, { 70, 100 }, 300, { 99, 198 } },
        // the percent column takes 30 % of 200; the rest: total (140 - 40) * 2, 50 % of 200
        { "percent column", { 30, -1 }, { 2, -1 }, { 40, 100 }, 200, { 60, 100 } },
        // 30 pixels is no percentage: 30 of 130 is 23 % and 100 of 130 is 76 % of 200
        { "pixel value is no percentage", { 30, -1 }, { 1, -1 }, { 40, 100 }, 200, { 46, 152 } },
        // a table of 0 pixels: no width to share out
        { "zero table width", { -1, -1 }, { -1, -1 }, { 80, 20 }, 0, { 80, 20 } },
        // a percent column in a table without width would get 30 * -1 / 100 = 0
        { "percent column without table width", { 30, -1 }, { 2, -1 }, { 80, 40 }, -1, { 80, 40 } },
        // total (60 - 60) * 2 = 0: the other column has no share and keeps its width
        { "percent column takes the whole total", { 50, -1 }, { 2, -1 }, { 60, 0 }, 300, { 150, 0 } },
        // eff < total: total becomes 50, then (50 - 100) * 2 < 0: no negative widths
        { "negative total", { 20, -1 }, { 2, -1 }, { 100, 30 }, 50, { 10, 30 } },
        // a percentage and a pixel width as large as a page can write are held to 32767
        { "values beyond any surface", { INT32_MAX, INT32_MAX }, { 2, 1 }, { 10, 10 }, 1000, { 327670, 0 } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Widths desired = c.desired;
        FinalColumnWidths(c.values, c.types, desired, c.eff);
        EXPECT_EQ(desired, c.final);
    }
}

// Every percent column doubles the total: with forty of them it would pass any integer, and the
// other columns then get no share (as the exact arithmetic gives them), never a wrapped one.
TEST(ColumnWidths, ManyPercentColumnsDoNotOverflow)
{
    Widths values(41, 2), types(41, CW_PERCENT), desired(41, 30);
    values.back() = -1;
    types.back() = CW_NONE;
    FinalColumnWidths(values, types, desired, 600);
    EXPECT_EQ(desired.front(), 12);
    EXPECT_EQ(desired.back(), 0);

    Widths minimum = { INT32_MAX / 2, INT32_MAX / 2 }, wanted = { INT32_MAX / 2, INT32_MAX / 2 };
    EXPECT_EQ(FitColumnWidths(minimum, wanted, 1, 600), INT32_MAX) << "widens as far as it can";
}
