#pragma once

namespace app {
class Program;
}

namespace drills {

// Makes the drills' steps callable by name from call texts: V6(cArchivo,
// nVelocidad), the reading-speed test, with both arguments required and a
// reference speed above 0; AbreEjercicios with its nineteen arguments, all
// optional, the drill window.
void registerFunctions(app::Program& p);

} // namespace drills
