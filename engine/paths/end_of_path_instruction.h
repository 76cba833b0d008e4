// What a query at a distance beyond either end of a path does: wrap round
// (`Loop`), run back and forth (`Reverse`) or hold at the end (`Stop`).
#pragma once

namespace Vestrel::Engine {

enum class EndOfPathInstruction { Loop, Reverse, Stop };

}  // namespace Vestrel::Engine
