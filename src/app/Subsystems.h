#pragma once
// Registers the windows and tables of every subsystem of the main program.
namespace app {
void registerAll();
}
