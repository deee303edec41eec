// Placeholder host; replaced by the host program.
#include "driver/entry.hpp"
int main() { return ZIVURE(4); }
