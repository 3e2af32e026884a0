// Prints each image's length, peak and loudness as the render checks measure them, for the
// song bank's README:   build/linux/tests/songbank/songbank_levels
#include "images.h"
#include "render_meter.h"

#include <algorithm>
#include <cstdio>

int main() {
    double low = 99, high = -99;
    std::printf("| image | seconds | peak dBFS | loudness LUFS | side/mid dB | libxmp LUFS |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int image = 1; image <= 28; ++image) {
        const int n = image == 28 ? 0 : image;
        const auto bytes = images::read(n);
        const meter::Render r = meter::renderOpenmpt(bytes, meter::engineGainDb, 600);
        const meter::Render x = meter::renderXmp(bytes, 600);
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n",
                    n ? std::to_string(n).c_str() : "Java", r.seconds, meter::toDb(r.peak),
                    r.loudness, r.sideToMid, x.loudness);
        low = std::min(low, r.loudness);
        high = std::max(high, r.loudness);
    }
    std::printf("\nloudness from %.1f to %.1f LUFS: a spread of %.1f dB\n", low, high, high - low);
    return 0;
}
