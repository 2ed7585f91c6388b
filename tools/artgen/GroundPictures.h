#pragma once

#include "tools/artgen/Canvas.h"

#include <cstdint>

namespace artgen {

/// Value noise that wraps every `period` lattice cells, so a picture made of it tiles without a
/// seam. `x` and `y` are in cells; the result lies in 0..1.
float tiledNoise(float x, float y, int period, std::uint32_t seed);

/// Several octaves of tiledNoise, each twice as fine and half as strong; `period` is the coarsest
/// octave's period in cells and every octave still wraps at the same place.
float tiledFbm(float x, float y, int period, int octaves, std::uint32_t seed);

/// The ground pictures the levels tile over their terrain, `size` pixels square, every one
/// seamless on all four edges: short grass with tufts, rippled sand, wind-packed snow, asphalt
/// with gravel and cracks, and dry dusk earth.
Picture grassGround(int size);
Picture sandGround(int size);
Picture snowGround(int size);
Picture asphaltGround(int size);
Picture earthGround(int size);

} // namespace artgen
