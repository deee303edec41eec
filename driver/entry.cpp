#include "driver/entry.hpp"

extern "C" __attribute__((visibility("default"))) int ZIVURE(int call_mode) {
    if (call_mode != 4) return 1;
    return 0;
}
