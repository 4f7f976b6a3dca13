// Writes a design file with the desktop's own writer, for the browser check to open in the
// page: the decimal comma's separators, AreaIntro and MotorIntro as given, area mode, a normal
// model with normal moments and the aspect ratio given.
//
// desktop_design FILE AREA MOTOR ASPECT_RATIO

#include "document/design_file.h"

#include <QGuiApplication>

#include <cstdio>

using namespace trenquil;

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 5) {
        std::fputs("desktop_design FILE AREA MOTOR ASPECT_RATIO\n", stderr);
        return 1;
    }
    Design design;
    design.numbers = NumberFormat::decimalComma();
    design.text(Field::AreaIntro) = QString::fromUtf8(argv[2]);
    design.text(Field::MotorIntro) = QString::fromUtf8(argv[3]);
    design.isSelected(Option::OpcionArea) = true;
    design.isSelected(Option::OpcionNormal) = true;
    design.isSelected(Option::MomentoNormal) = true;
    design.aspectRatio = QString::fromUtf8(argv[4]).toInt();
    const QString problem =
        writeDesign(QString::fromUtf8(argv[1]), design, "Trenquil 1.0").problem();
    if (!problem.isEmpty()) {
        std::fputs(problem.toUtf8().constData(), stderr);
        return 1;
    }
    return 0;
}
