#include "plan/bill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace trenquil {

Bill billOf(const CutLayout& layout, const std::vector<CutPiece>& pieces, const PartsList& list)
{
    Bill bill;
    for (const CutSheet& sheet : layout.sheets) {
        const auto same = [&](const Bill::Sheets& s) {
            return s.material == sheet.material && s.thickness == sheet.thickness &&
                   s.width == sheet.width && s.length == sheet.length;
        };
        if (const auto found = std::find_if(bill.sheets.begin(), bill.sheets.end(), same);
            found != bill.sheets.end())
            ++found->count;
        else
            bill.sheets.push_back({sheet.material, sheet.thickness, sheet.width, sheet.length,
                                   sheet.widths, sheet.lengths, 1});
    }
    // The strips, each kind by its section and the length of its pieces, to the tenth of a
    // millimetre.
    if (list.build) {
        const StockSizes& z = list.build->sizes;
        std::map<std::pair<int, double>, int> strips;
        for (const StripPiece& strip : list.build->strips)
            ++strips[{int(strip.of), std::round(strip.length() * 10) / 10}];
        for (const auto& [key, count] : strips) {
            const auto of = StripPiece::Of(key.first);
            Bill::Strips s;
            s.length = key.second;
            if (of == StripPiece::Of::Spar) {
                // A spar has a cap top and bottom.
                s = {"Tapa de larguero", z.sparWidth, z.sparHeight, 2 * count, key.second};
            } else if (of == StripPiece::Of::LeadingEdge) {
                s = {"Borde de ataque", z.leadingEdge, z.leadingEdgeDepth, count, key.second};
            } else {
                s = {"Borde de salida", z.trailingEdge, z.trailingEdgeDepth, count, key.second};
            }
            bill.strips.push_back(s);
        }
        // The caps over the ribs, each to the next whole millimetre: cut to fit on the rib.
        std::map<double, int> caps;
        for (const CapStrip& cap : list.build->covering.caps)
            ++caps[std::ceil(cap.length - 1e-9)];
        for (const auto& [length, count] : caps)
            bill.strips.push_back({"Tapa de costilla", z.capWidth, z.sheet, count, length});
        if (list.build->elevatorJoinerWire > 0)
            bill.wires.push_back({"Unión del timón de profundidad, en U", "cuerda de piano",
                                  list.build->elevatorJoinerWire,
                                  std::round(list.build->elevatorJoinerLength), 1});
    }
    // Each piece by its name and what it is cut from: the copies told apart by a number at the
    // end of their names ("Costilla 3 izq.") count as one part, a copy cut in pieces
    // ("Costilla 1 izq., delante de la unión") once, and each length of a piece cut in lengths
    // ("Cortafuegos, tramo 2 de 4") as a part of its own.
    std::map<std::tuple<std::string, double, std::string>, std::size_t> at;
    std::set<std::tuple<std::string, double, std::string>> copies;
    for (const CutPiece& piece : pieces) {
        const std::size_t number = piece.name.find_first_of("0123456789");
        const std::string copy = number == std::string::npos
                                     ? piece.name
                                     : piece.name.substr(0, piece.name.find(", ", number));
        if (!copies.insert({piece.material, piece.thickness, copy}).second && copy != piece.name)
            continue;
        std::string part = copy;
        if (copy.find(", tramo ") == std::string::npos) {
            for (const char* side : {" izq.", " der."})
                if (part.ends_with(side))
                    part.resize(part.size() - std::string_view(side).size());
            const std::size_t digits = part.find_last_not_of("0123456789");
            if (digits != std::string::npos && digits + 1 < part.size() && part[digits] == ' ')
                part.resize(digits);
            else
                part = copy;
        }
        const auto key = std::tuple(piece.material, piece.thickness, part);
        if (const auto found = at.find(key); found != at.end()) {
            ++bill.pieces[found->second].count;
            continue;
        }
        at[key] = bill.pieces.size();
        bill.pieces.push_back({piece.material, piece.thickness, part, 1});
    }
    return bill;
}

} // namespace trenquil
