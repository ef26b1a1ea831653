#pragma once
// The task the tests of bad task files change one thing of: 7 pages of
// 1 KB (70 rows, 10 a page), 3 frames, row 12 a data access to page 2,
// row 21 a jump to page 4 offset 500, row 31 a jump to page 0 offset 0,
// the rest simple.
#include "analysis/TaskFile.h"

inline Task TaskFixture(StrategyId strategy)
{
    Task t;
    t.virtualPages = 7;
    t.pageSizeKb = 1;
    t.physicalFrames = 3;
    t.jumps = 2;
    t.dataAccesses = 1;
    t.strategy = strategy;
    for (int j = 0; j < 70; ++j) {
        ProgramRow r;
        r.page = j / 10;
        r.offset = (j % 10) * 100;
        t.listing.push_back(r);
    }
    t.listing[11].kind = ProgramRow::Kind::Data;
    t.listing[11].refPage = 2;
    t.listing[20].kind = ProgramRow::Kind::Jump;
    t.listing[20].refPage = 4;
    t.listing[20].refOffset = 500;
    t.listing[30].kind = ProgramRow::Kind::Jump;
    return t;
}
