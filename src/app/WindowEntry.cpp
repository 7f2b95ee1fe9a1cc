// The window module's one entry, which WindowModule looks up by name.
#include "app/WindowModule.h"
#include "app/WindowRunner.h"

extern "C" int HushedHallsRunWindow(const app::CommandLine& options) {
    return app::RunWindow(options);
}
