#pragma once

namespace app {

class Program;

// A plain window in the course window's place: it says who entered in which
// course (and whether as supervisor) and, when closed with its button or its
// close box, goes back to the login. True.
bool showEntry(Program& p);

} // namespace app
