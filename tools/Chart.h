// Pictures le-levels draws for people making levels: a chart of par and rope count over
// every level, and contact sheets tiled from the levels' screenshots.
#pragma once

#include <string>
#include <vector>

#include "content/LevelData.h"

namespace tools {

/// Par (bars) and rope count (dots) of every level, chapters marked every ten levels and
/// zero-gravity levels ticked under their bar. Writes a PNG; false with `error` set when it cannot.
bool DrawCourseChart(const std::vector<content::LevelData>& levels, const std::string& path, std::string* error);

/// Tiles shots/levelNN.png of levels `from` to `to` (from 1), six across and five down, each
/// labelled with its number and par, into PREFIX1.png, PREFIX2.png, ...; false with `error`
/// set when a screenshot is missing or a sheet cannot be written.
bool DrawContactSheets(const std::vector<content::LevelData>& levels, const std::string& shots, int from, int to,
                       const std::string& prefix, std::string* error);

}  // namespace tools
