#include "output/outputs.h"

#include "output/cut/kit.h"
#include "output/dxf/outlines.h"
#include "output/scale_plan/scale_plan.h"
#include "output/solid/stl.h"

#include <algorithm>
#include <array>

namespace trenquil {
namespace {

WriteResult pdf(const QString& path, const OutputRequest& r)
{
    return writePdf(path, r.model, r.settings);
}

WriteResult svg(const QString& path, const OutputRequest& r)
{
    return writeSvg(path, r.model, r.settings);
}

WriteResult png(const QString& path, const OutputRequest& r)
{
    return writePng(path, r.image);
}

WriteResult fullSize(const QString& path, const OutputRequest& r)
{
    return r.layout ? writeFullSizePdf(path, r.model, r.settings, *r.layout, r.progress)
                    : writeFullSizePdf(path, r.model, r.settings, r.progress);
}

WriteResult dxf(const QString& path, const OutputRequest& r)
{
    return writeDxf(path, r.model);
}

WriteResult cut(const QString& path, const OutputRequest& r)
{
    return writeCutFolder(path, r.model, r.settings, r.progress);
}

WriteResult solid(const QString& path, const OutputRequest& r)
{
    return writeStl(path, r.model);
}

constexpr QKeyCombination none{};

// clang-format off
const std::array<OutputFormat, 7> formats{{
    {"Guardar como PDF…", "--pdf", "pdf", QKeyCombination(Qt::CTRL, Qt::Key_E),
     "la planta a escala 1:20 en PDF",
     {"The plan view at 1:20 in PDF.", "La planta a escala 1:20 en PDF."},
     {"Save the plan as PDF.", "Guarda el plano en PDF."}, false, false, true, &pdf},
    {"Guardar como SVG…", "--svg", "svg", QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_E),
     "la planta a escala 1:20 en SVG",
     {"The plan view at 1:20 in SVG.", "La planta a escala 1:20 en SVG."},
     {"Save the plan as SVG.", "Guarda el plano en SVG."}, false, false, true, &svg},
    {"Guardar como PNG…", nullptr, "png", none,
     "la imagen de la ventana en PNG",
     {"The window's picture in PNG.", "La imagen de la ventana en PNG."},
     {"Save the picture as PNG.", "Guarda la imagen en PNG."}, false, false, false, &png},
    {"Plano a tamaño real (1:1)…", "--real", "pdf", QKeyCombination(Qt::CTRL, Qt::Key_R),
     "el plano a tamaño real (1:1) en PDF, repartido en hojas",
     {"The full-size (1:1) plan in PDF, over as many sheets as it takes.",
      "El plano a tamaño real (1:1) en PDF, repartido en las hojas que ocupe."},
     {"Write the full-size (1:1) plan.", "Escribe el plano a tamaño real (1:1)."}, true,
     true, true, &fullSize},
    {"Guardar contornos DXF (1:1)…", "--dxf", "dxf", QKeyCombination(Qt::CTRL, Qt::Key_D),
     "los contornos a tamaño real en DXF",
     {"The full-size outlines in DXF.", "Los contornos a tamaño real en DXF."},
     {"Save the outlines as DXF.", "Guarda los contornos en DXF."}, true, false, true, &dxf},
    {"Piezas para cortar…", "--corte", "", QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_D),
     "piezas en hojas: DXF y SVG, materiales.csv, plantillas.pdf",
     {"The parts nested on balsa and plywood sheets for cutting: a DXF and an SVG a sheet, materiales.csv and the sheets at 1:1 in plantillas.pdf, in the folder, with .trenquil-piezas, the list of what was written. The folder may be new, empty or an earlier kit's (a link to one is followed and stays); only the files of the list, unchanged, are replaced, and anything else in it, someone else's folder or one the user may not write is refused before the nesting starts. The folder is swapped whole: its name holds the old kit or the new one at every instant, and a second run into it meanwhile is refused.",
      "Las piezas encajadas en hojas de balsa y contrachapado para cortar: un DXF y un SVG por hoja, materiales.csv y las hojas a 1:1 en plantillas.pdf, en la carpeta, con .trenquil-piezas, la lista de lo escrito. La carpeta puede ser nueva, vacía o de unas piezas anteriores (un enlace a una se sigue y queda); solo se reemplazan los ficheros de la lista, sin cambios, y cualquier otra cosa en ella, una carpeta de otro usuario o una sin permiso de escritura se rechazan antes de encajar las piezas. La carpeta se cambia entera: con su nombre están siempre las piezas anteriores o las nuevas, y otra ejecución en ella mientras tanto se rechaza."},
     {"Write the parts to cut, nested on sheets, into a folder.",
      "Escribe las piezas para cortar, encajadas en hojas, en una carpeta."},
     true, false, true, &cut, true},
    {"Modelo 3D (STL)…", "--3d", "stl", QKeyCombination(Qt::CTRL, Qt::Key_M),
     "el avión montado en 3D, en STL binario (mm)",
     {"The assembled aeroplane in 3D as a binary STL in millimetres: every part extruded by its thickness, every strip along its length, each where it goes, with the dihedral and the incidence; each triangle's attribute bytes hold its part's number, from 1, and each part is a closed mesh.",
      "El avión montado en 3D, en STL binario en milímetros: cada pieza con su espesor, cada listón a lo largo, cada una en su sitio, con el diedro y la incidencia; los dos bytes de atributo de cada triángulo llevan el número de su pieza, desde 1, y cada pieza es una malla cerrada."},
     {"Write the assembled aeroplane as a 3D model (STL).",
      "Escribe el avión montado como modelo 3D (STL)."},
     true, false, true, &solid},
}};
// clang-format on

} // namespace

std::span<const OutputFormat> outputFormats()
{
    return formats;
}

const OutputFormat* outputOfOption(const QString& option)
{
    const auto found = std::find_if(formats.begin(), formats.end(), [&](const OutputFormat& f) {
        return f.option && option == QLatin1String(f.option);
    });
    return found == formats.end() ? nullptr : &*found;
}

} // namespace trenquil
