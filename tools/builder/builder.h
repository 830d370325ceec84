#pragma once

#include "builder/records.h"

#include <QString>

namespace builder {

// Writes a complete installation folder at `output` from the readable sources
// in `sources` (the demo folder, laid out as its README says):
//   tables/<table>.json        records of the 24 tables (the others are written empty)
//   cursos/<suffix>/<table>.json  a course package: cursos, ejercici, condicio, evalua2
//   help/                      copied into the installation's top folder (the help files)
//   files/                     copied into the installation as it stands (.txt files with CR LF)
// and adds the control folder, the marker file and the folder of reading texts.
// `output` must not exist or be an empty folder: nothing already there is
// overwritten. The installation is written beside it and moved into place only
// when complete, so a failure leaves no half-written installation. Throws Error.
void buildInstallation(const QString& sources, const QString& output);

} // namespace builder
