#pragma once

namespace app {
class Program;
}

namespace reports {

// Makes the reports callable by name, as the menu and the course data call
// them: ArmaTexto and ArmaListado (work log), ArmaResumenT and ArmaResumen
// (activity summary), ArmaEvaluaT and ArmaEvalua (evaluations),
// ArmaResumenes (written summaries), ArmaTextos (exercise texts),
// TituloCu(nCurso), and the data validation form
// ContraForma with the `oDlgV1` it names.
//
// A further report: gather its rows into a struct (as work_log.h does),
// build its text with a ReportText (report_text.h: head, cells, group
// headings), hand it to writeReport (report_output.h), which writes the
// report file and opens the viewer of its form, and register it here.
void registerFunctions(app::Program& p);

} // namespace reports
