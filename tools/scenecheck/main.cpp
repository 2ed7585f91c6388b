// scenecheck FILE...: reads each scene file as the game would and prints every problem found.
// Exits 0 when all files are sound, 1 when any has errors, 2 on wrong usage.
#include "app/host/GameHost.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDescription.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scenecheck FILE...\n");
        return 2;
    }
    app::registerAllComponents(engine::Registry::global());

    int broken = 0;
    for (int i = 1; i < argc; ++i) {
        const engine::SceneParseResult result = engine::SceneDescription::readFile(argv[i]);
        for (const std::string& w : result.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
        if (result.errors.empty()) {
            std::printf("%s: ok, %zu objects, %zu components\n", argv[i], result.description->objectCount(),
                        result.description->componentCount());
            continue;
        }
        ++broken;
        for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    }
    return broken == 0 ? 0 : 1;
}
