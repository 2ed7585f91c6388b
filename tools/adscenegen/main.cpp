// adscenegen OUT.json: writes the advert test scene. Exits 1 when the file cannot be written,
// 2 on wrong usage.
#include "tools/adscenegen/AdTestScene.h"
#include "tools/missiongen/SceneFile.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: adscenegen OUT.json\n");
        return 2;
    }
    return missiongen::writeSceneFile(adscenegen::adTestScene(), argv[1], "adscenegen", 1) ? 0 : 1;
}
