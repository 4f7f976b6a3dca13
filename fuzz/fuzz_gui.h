#pragma once

// The writers' targets: one application for the whole run, as the writers need a font database.
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace trenquil::fuzz {

inline void guiApplication()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "trenquil_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

} // namespace trenquil::fuzz
