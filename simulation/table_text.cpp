/*
 * Writes one point as a text line, its reals turned to hexadecimal first.
 */
#include "simulation/table_text.hpp"

#include "simulation/extended.hpp"

#include <cstdio>

namespace keilfeld {

void FormatWavePointLine(int K, int P, const TWavePoint& point, char (&line)[WavePointLineSize])
{
    char x[32], y[32], vx[32], vy[32];
    FormatHexadecimal(point.X, x);
    FormatHexadecimal(point.Y, y);
    FormatHexadecimal(point.VX, vx);
    FormatHexadecimal(point.VY, vy);
    // As line is an array reference, sizeof gives 200, and longer text would be cut.
    std::snprintf(line, sizeof line, "wavefront %d %d %s %s %s %s %d %d %d\n", K, P, x, y, vx, vy, point.ScreenX,
                  point.ScreenY, point.Ticks);
}

}  // namespace keilfeld
