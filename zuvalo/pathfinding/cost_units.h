#pragma once
// When a grid search can count its costs in whole units. Grid point i lies at resolution x i,
// computed in single precision; when every such product is exact, every difference of two
// coordinates is exact, and so are the squared distances and every sum of them the search forms:
// each one is resolution² times a whole number. A route's cost comes from a path without
// repeated nodes, at most two units a step, and the estimate is at most the grid's squared
// diagonal in units, which bounds the whole numbers.

struct ZuCostUnits {
    double unit = 0;   // resolution², in double precision
    int keyCount = 0;  // every total cost is unit x k for some k below this; 0 when costs are not whole units
};

// keyCount stays 0 as well where the bound is too far beyond the number of nodes to be worth a
// list per cost.
ZuCostUnits wholeCostUnits(float resolution, int gridWidth, int gridHeight);
