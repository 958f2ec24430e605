#pragma once

#include "controls/GridModel.h"

// Holds a grid in bulk update (no signals, one reset() at the end) for a scope, also when
// the scope is left by an exception. UI thread.
class GridUpdate {
public:
    explicit GridUpdate(GridModel& grid) : m_grid(grid) { m_grid.beginUpdate(); }
    ~GridUpdate() { m_grid.endUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    GridModel& m_grid;
};
