// menugen OUT.json: builds the menu scene. Exits 1 when the file cannot be
// written, 2 on wrong usage.
#include "tools/menugen/MenuScene.h"
#include "tools/missiongen/SceneFile.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menugen OUT.json\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    if (!missiongen::writeSceneFile(menugen::menuScene(), out, "menugen", 1)) return 1;
    std::printf("menugen: %s written\n", out.c_str());
    return 0;
}
