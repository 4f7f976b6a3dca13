#pragma once

#include <QString>

#include <optional>

namespace trenquil {

/// What the program was asked on its command line: a headless job, done here, or the windows
/// with perhaps a design to open.
struct CommandLine {
    /// The exit status of a job done without windows.
    std::optional<int> status;
    /// The design to open in the window.
    QString designToOpen;
};

/// Reads the arguments: --help, --version, --calcular [--json], --pdf, --svg, --real and --dxf
/// with --papel run headless (no display needed) and end with their status; otherwise the
/// windows start, with the design named, if any.
CommandLine runCommandLine(int argc, char** argv);

} // namespace trenquil
