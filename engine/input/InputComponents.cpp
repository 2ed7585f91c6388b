/*
 * Registers nothing, because the passed registry is left untouched.
 */
#include "engine/input/InputComponents.h"

namespace engine {

void registerInputComponents(Registry&) {}

} // namespace engine
