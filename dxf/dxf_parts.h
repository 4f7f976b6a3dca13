#pragma once

#include "dxf/dxf_document.h"
#include "plan/construction.h"
#include "plan/parts.h"

#include <string_view>
#include <vector>

namespace trenquil {

/// The layers of the outlines' drawing: one a layer of the kinds table, in its order.
std::vector<DxfLayer> partLayers();

/// The outlines' entities: every part of `list` in millimetres, each outline and mark on its
/// kind's layer (a closed outline a closed polyline), the planform's parts one under another,
/// `missing` (UTF-8, what a sketch that stopped part-way lacks; empty for none) and the rules
/// in notes under them, the other parts as many times as they are cut. DXF's y points up, so
/// the leading edges are the upper sides.
void writePartEntities(DL_Dxf& dxf, DL_WriterA& dw, const PartsList& list, std::string_view missing,
                       const Construction& construction);

} // namespace trenquil
