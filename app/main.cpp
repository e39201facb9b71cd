/*
 * Hands the command line to run_tapland and returns its result as the exit status.
 */
#include "app/game_app.hpp"

int main(int argc, char** argv) { return tapland::run_tapland(argc, argv); }
