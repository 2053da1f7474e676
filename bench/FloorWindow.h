#pragma once

// The floor the app's start-up and memory are measured against: a minimal Qt Quick window in the
// Material style with one label. It prints "first frame after N ms" (since it was called) and exits.
int floorWindow(int argc, char** argv);
