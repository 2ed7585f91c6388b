// adscenegen OUT.json: writes the advert test scene. Exits 1 when the file cannot be written,
// 2 on wrong usage.
#include "tools/adscenegen/AdTestScene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: adscenegen OUT.json\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed run never leaves half a scene.
    const std::filesystem::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << adscenegen::adTestScene().dump(1) << '\n';
        if (!file) {
            std::fprintf(stderr, "adscenegen: cannot write %s\n", partial.string().c_str());
            return 1;
        }
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "adscenegen: cannot write %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
