#pragma once

// The map of the 1:1 sheets, on portrait pages: how the tiling lays it out and the painter
// draws it.
namespace trenquil {

constexpr double mapMargin = 10;
constexpr double mapTop = 22;
constexpr double mapCaption = 7;
constexpr double mapGap = 4;
// The smallest place of a sheet on the map that its page number fits in.
constexpr double mapCellWidth = 7;
constexpr double mapCellHeight = 4;

} // namespace trenquil
