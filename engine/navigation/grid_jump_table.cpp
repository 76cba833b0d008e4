#include "engine/navigation/grid_jump_table.h"

#include <algorithm>

namespace Vestrel::Engine {

namespace {

// The directions in table order: the four straight ones, then the diagonals.
constexpr int StepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int StepZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};

}  // namespace

int GridJumpTable::Direction(int dx, int dz) {
    if (dz == 0) return dx > 0 ? 0 : 1;
    if (dx == 0) return dz > 0 ? 2 : 3;
    return 4 + (dx < 0 ? 2 : 0) + (dz < 0 ? 1 : 0);
}

void GridJumpTable::Prepare(const GridGraph& graph) {
    if (_scanSerial != 0 && _scanSerial == graph.ScanSerial()) return;
    _scanSerial = graph.ScanSerial();
    _width = graph.ScannedWidth();
    const int depth = graph.ScannedDepth();
    _stride = static_cast<std::size_t>(_width) + 2;
    _size = _stride * (static_cast<std::size_t>(depth) + 2);
    // Every node's entries are written below; those of the border are read
    // only beside blocked flags, which decide the entry by themselves.
    _steps.resize(8 * _size);
    _bordered.assign(_size, 0);
    const std::uint8_t* walkable = graph.Walkable().data();
    for (int z = 0; z < depth; ++z) {
        std::copy_n(walkable + static_cast<std::size_t>(z) * static_cast<std::size_t>(_width), _width,
                    _bordered.begin() + static_cast<std::ptrdiff_t>(Bordered({0, z})));
    }
    // The diagonals read the straight entries of the node they step onto.
    for (int direction = 0; direction < 8; ++direction) Fill(direction, depth);
}

namespace {

// Fills one direction's entries. Each node's entry follows from that of the
// node one step on, so the rows are visited against the direction (and, along
// a row, the nodes too). Every read stays inside the border, so each entry is
// worked out without a branch.
template <int Dx, int Dz>
void FillDirection(std::int32_t* steps, const std::int32_t* alongX, const std::int32_t* alongZ, const std::uint8_t* open,
                   int width, int depth) {
    constexpr bool Diagonal = Dx != 0 && Dz != 0;
    const std::ptrdiff_t stride = width + 2;
    // One step on; and, for a straight scan, one step to the side.
    const std::ptrdiff_t step = Dz * stride + Dx;
    const std::ptrdiff_t side = Dx != 0 ? stride : 1;
    for (int row = 0; row < depth; ++row) {
        const int z = Dz > 0 ? depth - 1 - row : row;
        const std::ptrdiff_t rowStart = (z + 1) * stride + 1;
        for (int column = 0; column < width; ++column) {
            const std::ptrdiff_t here = rowStart + (Dx > 0 ? width - 1 - column : column);
            const std::ptrdiff_t next = here + step;
            const bool blocked = open[next] == 0 || (Diagonal && (open[here + Dx] == 0 || open[here + Dz * stride] == 0));
            // The node stepped onto has a forced neighbour, or a straight
            // scan from it stops.
            const bool stops = Diagonal ? alongX[next] > 0 || alongZ[next] > 0
                                        : (open[next + side] != 0 && open[next + side - step] == 0) ||
                                              (open[next - side] != 0 && open[next - side - step] == 0);
            const std::int32_t after = steps[next];
            const std::int32_t onward = after > 0 ? after + 1 : after - 1;
            steps[here] = blocked ? -1 : stops ? 1 : onward;
        }
    }
}

}  // namespace

void GridJumpTable::Fill(int direction, int depth) {
    std::int32_t* steps = _steps.data() + static_cast<std::size_t>(direction) * _size;
    const std::int32_t* alongX = _steps.data() + static_cast<std::size_t>(Direction(StepX[direction], 0)) * _size;
    const std::int32_t* alongZ = _steps.data() + static_cast<std::size_t>(Direction(0, StepZ[direction])) * _size;
    using Filler = void (*)(std::int32_t*, const std::int32_t*, const std::int32_t*, const std::uint8_t*, int, int);
    static constexpr Filler Fillers[8] = {FillDirection<1, 0>, FillDirection<-1, 0>, FillDirection<0, 1>, FillDirection<0, -1>,
                                          FillDirection<1, 1>, FillDirection<1, -1>, FillDirection<-1, 1>, FillDirection<-1, -1>};
    Fillers[direction](steps, alongX, alongZ, _bordered.data(), _width, depth);
}

std::int32_t GridJumpTable::GoalStep(GridCell from, int dx, int dz, GridCell goal) const {
    // Steps along each axis to the goal's column and row.
    const std::int32_t alongX = (goal.x - from.x) * dx;
    const std::int32_t alongZ = (goal.z - from.z) * dz;
    const std::int32_t reach = Reach(At(from, Direction(dx, dz)));
    if (dz == 0) return goal.z == from.z && alongX >= 1 && alongX <= reach ? alongX : 0;
    if (dx == 0) return goal.x == from.x && alongZ >= 1 && alongZ <= reach ? alongZ : 0;
    if (alongX == alongZ) return alongX >= 1 && alongX <= reach ? alongX : 0;
    // Off the diagonal: the diagonal meets the goal's row (or column) first,
    // and a straight scan from there must reach the goal.
    const bool rowFirst = alongZ < alongX;
    const std::int32_t step = rowFirst ? alongZ : alongX;
    if (step < 1 || step > reach) return 0;
    const GridCell turn{from.x + step * dx, from.z + step * dz};
    const std::int32_t rest = rowFirst ? alongX - alongZ : alongZ - alongX;
    return rest <= Reach(At(turn, rowFirst ? Direction(dx, 0) : Direction(0, dz))) ? step : 0;
}

bool GridJumpTable::Jump(GridCell from, int dx, int dz, GridCell goal, GridCell& found) const {
    const std::int32_t stop = At(from, Direction(dx, dz));
    const std::int32_t atGoal = GoalStep(from, dx, dz, goal);
    const std::int32_t steps = atGoal != 0 && (stop < 0 || atGoal < stop) ? atGoal : stop > 0 ? stop : 0;
    if (steps == 0) return false;
    found = {from.x + steps * dx, from.z + steps * dz};
    return true;
}

}  // namespace Vestrel::Engine
